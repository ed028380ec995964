// The run's Ergebniscode in the status line, beside its seed: the few characters that repeat the run's
// tally exactly, for the class's view on the teacher's screen. It is taken anew whenever the program
// stands (a pause, one game per key, the end) and when "Code kopieren" is pressed, never while the games
// run, so that the line neither flickers nor keeps a screen reader talking.
'use strict';
(function () {
  const state = window.wolkenhainer;
  const page = window.wolkenhainerPage;
  const run = document.getElementById('run');
  const box = document.getElementById('code');
  const shown = document.getElementById('run-code');
  const button = document.getElementById('copy-code');

  // '' at the title, before the first game shown and with no run. With the title left and no game shown
  // yet (the silent games of PRECALC), the page looks again a few times, until the first game has come.
  let looks = 0;
  let lookTimer = null;
  function update() {
    const hasRun = state.phase === 'running' || state.phase === 'ended';
    const code = hasRun ? page.call('WebResultCode', true) || '' : '';
    if (shown.textContent !== code) {
      shown.textContent = code;
      // The button says the code a sighted pupil sees beside it.
      button.setAttribute('aria-label', 'Code kopieren: ' + code);
    }
    box.hidden = code === '';
    clearTimeout(lookTimer);
    lookTimer = code === '' && !run.hidden && state.phase === 'running' && --looks > 0 ? setTimeout(update, 250) : null;
    return code;
  }

  page.resultCode = update;
  button.addEventListener('click', () => {
    const code = update();
    page.onScreen();
    if (code !== '') page.copyText(code, 'Der Ergebniscode ' + code + ' ist kopiert. Auf dem Bildschirm.');
  });
  document.addEventListener('wolkenhainer:stands', update);
  // The seed's line appears once the title is left, and goes with a new run (it is set again after every
  // key, which is no reason to look).
  let runShown = !run.hidden;
  new MutationObserver(() => {
    if (run.hidden === runShown) {
      runShown = !run.hidden;
      looks = 40;
      update();
    }
  }).observe(run, { attributes: true, attributeFilter: ['hidden'] });
})();

// The lesson's data in the page: the table of the games so far as a CSV file, the report of the run so
// far in a tab of its own, both while the program runs and after it has ended; the worksheet for the
// address's words and seed; and the run's seed, once
// the title is left, with a button that copies the link repeating the run. The table and the report are
// made by the program's own code, as the native binary makes them.
'use strict';
(function () {
  const state = window.wolkenhainer;
  const page = window.wolkenhainerPage;
  const run = document.getElementById('run');
  const runSeed = document.getElementById('run-seed');
  const tableButton = document.getElementById('save-table');
  const reportButton = document.getElementById('open-report');
  const worksheetButton = document.getElementById('open-worksheet');

  function hasRun() { return state.phase === 'running' || state.phase === 'ended'; }

  tableButton.addEventListener('click', () => {
    if (hasRun()) {
      // The text's decoder drops the byte order mark the table begins with; the file gets it back, so
      // that Excel reads the umlauts as UTF-8.
      const table = state.table().replace(/^\uFEFF?/, '\uFEFF');
      page.saveFile(new Blob([table], { type: 'text/csv;charset=utf-8' }),
        'wolkenhainer-tabelle-' + page.timeStamp() + '.csv');
    }
    page.onScreen();
    if (hasRun()) page.say('Die Tabelle der Spiele ist gespeichert. Auf dem Bildschirm.');
  });

  // The report opens in a tab of its own; where the browser allows none, it is saved as a file.
  reportButton.addEventListener('click', () => {
    if (hasRun()) {
      const blob = new Blob([state.report()], { type: 'text/html;charset=utf-8' });
      const address = URL.createObjectURL(blob);
      if (window.open(address, '_blank') === null) {
        page.saveFile(blob, 'wolkenhainer-auswertung-' + page.timeStamp() + '.html');
      }
      setTimeout(() => URL.revokeObjectURL(address), 60000);
    }
    page.onScreen();
    if (hasRun()) page.say('Die Auswertung des Laufs ist geöffnet. Auf dem Bildschirm.');
  });

  // The worksheet is the address's, whether or not a run has begun.
  worksheetButton.addEventListener('click', () => {
    const sheet = state.worksheet();
    if (sheet !== '') {
      const blob = new Blob([sheet], { type: 'text/html;charset=utf-8' });
      const address = URL.createObjectURL(blob);
      if (window.open(address, '_blank') === null) {
        page.saveFile(blob, 'wolkenhainer-arbeitsblatt-' + page.timeStamp() + '.html');
      }
      setTimeout(() => URL.revokeObjectURL(address), 60000);
      page.say('Das Arbeitsblatt ist geöffnet.');
    }
    canvas.focus({ preventScroll: true });
  });

  function repeatLink() {
    const repeat = state.repeatQuery();
    const address = window.location.href.split(/[?#]/)[0];
    return repeat === '' ? address : address + '?' + repeat;
  }
  page.runLink = repeatLink;
  document.getElementById('copy-run-link').addEventListener('click', () => {
    page.onScreen();
    page.copyText(repeatLink(), 'Der Link zu diesem Lauf ist kopiert. Auf dem Bildschirm.');
  });

  // The seed is known once the title is left, by a key or a tap; a new run (Neu starten) may bring a new
  // one. The page looks after each key and tap, a few times until the seed has come, and at every change
  // of the run's phase, so that a page waiting for a key is not woken for it.
  function update() {
    tableButton.disabled = !hasRun();
    reportButton.disabled = !hasRun();
    worksheetButton.disabled = !hasRun() && state.phase !== 'held';
    const seed = hasRun() ? state.runSeed() : '';
    if (runSeed.textContent !== seed) runSeed.textContent = seed;
    run.hidden = seed === '';
    return seed !== '';
  }
  let looks = 0;
  let lookTimer = null;
  function lookForSeed() {
    lookTimer = null;
    if (!update() && state.phase === 'running' && --looks > 0) lookTimer = setTimeout(lookForSeed, 250);
  }
  function lookSoon() {
    looks = 20;
    if (lookTimer === null) lookTimer = setTimeout(lookForSeed, 100);
  }
  document.addEventListener('keydown', lookSoon, true);
  document.addEventListener('click', lookSoon, true);

  let phase = state.phase;
  Object.defineProperty(state, 'phase', {
    get: () => phase,
    // Once more after the run has started: a new run's machine replaces the last one's seed.
    set: (value) => { phase = value; update(); setTimeout(update, 0); },
    enumerable: true,
  });
  update();
})();

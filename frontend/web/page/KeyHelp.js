// The keyboard help: every key of the program and of the page, a table each (a row a key), in a dialog
// opened by its button or by Ctrl+Shift+H (on the screen the program's own key table hands it over;
// elsewhere on the page it is taken here). Tab and Shift+Tab stay inside it (a modal dialog of the
// browser's own lets them go on to its toolbar); Esc or its button closes it, and the focus goes back to
// where it was.
'use strict';
(function () {
  const page = window.wolkenhainerPage;
  const help = document.getElementById('help');
  const button = document.getElementById('help-button');
  let returnTo = null;

  // Browsers without the dialog element's own ways (Safari before 15.4) show it as an open element, and
  // its Esc is taken here.
  const closeHelp = () => {
    if (help.close) help.close();
    else if (help.hasAttribute('open')) {
      help.removeAttribute('open');
      help.dispatchEvent(new Event('close'));
    }
  };
  help.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !help.showModal) closeHelp();
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const stops = [...help.querySelectorAll('a[href], button')];
    const at = stops.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) : (at + 1) % stops.length;
    event.preventDefault();
    stops[next].focus();
  });

  function openHelp() {
    if (help.hasAttribute('open')) return;
    returnTo = document.activeElement;
    if (help.showModal) help.showModal();
    else help.setAttribute('open', '');
    // Its button, last in the dialog, takes the focus, and the help is still read from its beginning.
    document.getElementById('close-help').focus({ preventScroll: true });
    help.scrollTop = 0;
    // Said from inside the dialog, since the rest of the page is out of reach while it is open; some
    // screen readers say nothing of a focus that leaves the screen.
    document.getElementById('help-said').textContent = 'Tastenhilfe offen; Esc schließt sie.';
  }
  page.openHelp = openHelp;
  button.addEventListener('click', openHelp);
  document.getElementById('close-help').addEventListener('click', closeHelp);
  help.addEventListener('close', () => {
    document.getElementById('help-said').textContent = '';
    if (returnTo && document.contains(returnTo)) returnTo.focus({ preventScroll: true });
    returnTo = null;
  });
  // The text view is hidden from sight; its link leads a screen reader there.
  document.getElementById('help-text-view').addEventListener('click', (event) => {
    event.preventDefault();
    returnTo = null;
    closeHelp();
    document.getElementById('text-view').focus({ preventScroll: true });
  });
  document.addEventListener('keydown', (event) => {
    if (event.target === document.getElementById('screen')) return;
    if (event.ctrlKey && event.shiftKey && !event.altKey && !event.metaKey && event.code === 'KeyH') {
      event.preventDefault();
      openHelp();
    }
  });
})();

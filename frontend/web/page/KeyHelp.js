// The keyboard help: every key of the program and of the page, in a dialog opened by its button or by
// Alt+Shift+H (on the screen the program's own key table hands it over; elsewhere on the page it is
// taken here). Esc or its button closes it, and the focus goes back to where it was.
'use strict';
(function () {
  const page = window.wolkenhainerPage;
  const help = document.getElementById('help');
  const button = document.getElementById('help-button');
  let returnTo = null;

  function openHelp() {
    if (help.open) return;
    returnTo = document.activeElement;
    help.showModal();
    document.getElementById('close-help').focus();
    // Said from inside the dialog, since the rest of the page is out of reach while it is open; some
    // screen readers say nothing of a focus that leaves the screen.
    document.getElementById('help-said').textContent = 'Tastenhilfe offen; Esc schließt sie.';
  }
  page.openHelp = openHelp;
  button.addEventListener('click', openHelp);
  document.getElementById('close-help').addEventListener('click', () => help.close());
  help.addEventListener('close', () => {
    document.getElementById('help-said').textContent = '';
    if (returnTo && document.contains(returnTo)) returnTo.focus({ preventScroll: true });
    returnTo = null;
  });
  // The text view is hidden from sight; its link leads a screen reader there.
  document.getElementById('help-text-view').addEventListener('click', (event) => {
    event.preventDefault();
    returnTo = null;
    help.close();
    document.getElementById('text-view').focus({ preventScroll: true });
  });
  document.addEventListener('keydown', (event) => {
    if (event.target === document.getElementById('screen')) return;
    if (event.altKey && event.shiftKey && !event.ctrlKey && !event.metaKey && event.code === 'KeyH') {
      event.preventDefault();
      openHelp();
    }
  });
})();

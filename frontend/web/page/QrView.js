// A link or a code as a QR code, big enough for a camera at the back of a classroom: the run's link
// (the status line), the form's link (Optionen) and the class's link (the class's view), and the run's
// Ergebniscode with the pupil's name before it ("Anna: CODE", the class file's own line). The picture is
// the program's own (the reports' QR code, lesson/shared/QrCode.h). It is a dialog over the page: Esc or
// "Zurück" closes it, and the focus goes back to the button that opened it.
'use strict';
(function () {
  const state = window.wolkenhainer;
  const page = window.wolkenhainerPage;
  const view = document.getElementById('qr-view');
  const title = document.getElementById('qr-title');
  const nameLine = document.getElementById('qr-name-line');
  const nameField = document.getElementById('qr-name');
  const picture = document.getElementById('qr-picture');
  const shownText = document.getElementById('qr-text');
  const fileNote = document.getElementById('qr-file-note');
  const closeButton = document.getElementById('qr-close');

  // What tests read: the text the QR code shown carries, '' while none is shown.
  state.qrText = '';

  // The pupil's name stays on the device for the next lesson, and nowhere else.
  const nameKey = 'wolkenhainer.name';
  function storedName() {
    try { return window.localStorage.getItem(nameKey) || ''; } catch (error) { return ''; }
  }
  function storeName(name) {
    try { window.localStorage.setItem(nameKey, name); } catch (error) { /* a browser that keeps nothing */ }
  }

  let shown = null;  // { heading, text: () => the text to show }
  let returnTo = null;

  function draw() {
    const text = shown.text();
    const svg = page.call('WebQrCodeSvg', true, text, shown.heading + ': ' + text);
    picture.innerHTML = svg || '';
    shownText.textContent = svg === null ? 'Das Programm wird noch geladen; bitte gleich noch einmal.' : text;
    state.qrText = svg ? text : '';
  }

  function open(heading, text, options) {
    if (view.hasAttribute('open')) return;
    shown = { heading: heading, text: text };
    returnTo = document.activeElement;
    title.textContent = heading;
    nameLine.hidden = !options.named;
    fileNote.hidden = !(options.link && window.location.protocol === 'file:');
    if (options.named) nameField.value = storedName();
    draw();
    if (view.showModal) view.showModal();
    else view.setAttribute('open', '');
    // The name's field takes the focus only while it is empty: on a tablet a focused field brings up the
    // keyboard over the code.
    (options.named && nameField.value === '' ? nameField : closeButton).focus();
  }
  // Browsers without the dialog element's own ways (Safari before 15.4) show it as an open element, and
  // its Esc is taken here.
  function close() {
    if (view.close) view.close();
    else if (view.hasAttribute('open')) {
      view.removeAttribute('open');
      view.dispatchEvent(new Event('close'));
    }
  }
  view.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !view.showModal) close();
  });
  view.addEventListener('close', () => {
    picture.replaceChildren();
    state.qrText = '';
    if (returnTo && document.contains(returnTo)) returnTo.focus({ preventScroll: true });
    returnTo = null;
  });
  closeButton.addEventListener('click', close);

  // The line a class's camera takes: the name, a colon and the code, or the code alone.
  nameField.addEventListener('input', () => {
    storeName(nameField.value.trim());
    draw();
  });
  function codeLine() {
    const code = page.resultCode();
    const name = nameField.value.trim();
    return name === '' ? code : name + ': ' + code;
  }

  document.getElementById('show-run-link').addEventListener('click', () =>
    open('Link zu diesem Lauf', page.runLink, { link: true }));
  document.getElementById('show-code').addEventListener('click', () => {
    if (page.resultCode() !== '') open('Ergebniscode', codeLine, { named: true });
  });
  document.getElementById('show-link').addEventListener('click', () =>
    open('Link für diesen Lauf', page.formLink, { link: true }));
  document.getElementById('class-show-link').addEventListener('click', () =>
    open('Link für die Klasse', page.classLink, { link: true }));
})();

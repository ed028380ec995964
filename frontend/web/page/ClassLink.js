// The class's link in the class's view: the page's own address with the words (and the machine) of the
// address it was opened with, and no seed, so that every pupil's run takes its own from the clock.
'use strict';
(function () {
  const page = window.wolkenhainerPage;
  const field = document.getElementById('class-link');

  function classLink() {
    const given = new URLSearchParams(window.location.search);
    const parameters = new URLSearchParams();
    for (const name of ['words', 'machine']) if (given.get(name)) parameters.set(name, given.get(name));
    const address = window.location.href.split(/[?#]/)[0];
    const search = parameters.toString();
    return search === '' ? address : address + '?' + search;
  }
  page.classLink = classLink;
  field.value = classLink();
  document.getElementById('class-copy-link').addEventListener('click', () =>
    page.copyText(classLink(), 'Der Link für die Klasse ist kopiert.'));
})();

// The options form begins with the run the page was opened with: its words, seed, machine and pace of
// speech, so that changing one of them (a new seed, another view) keeps the others, and an address that
// was refused stands in the form to be mended. Words the form has no field for are left out.
'use strict';
(function () {
  const form = document.getElementById('options');
  const given = new URLSearchParams(window.location.search);

  // A list takes a value only where it offers it, so that an unknown one leaves the default shown.
  function set(name, value) {
    const field = form.elements[name];
    if (!field || value === null || value === '') return;
    if (field.tagName === 'SELECT' && ![...field.options].some((option) => option.value === value)) return;
    field.value = value;
  }

  // The program reads its words without regard to case, a number as the word after its keyword.
  const words = (given.get('words') || '').trim().split(/\s+/);
  for (let i = 0; i < words.length; i++) {
    const word = words[i].toUpperCase();
    if (['SCOPE', 'WAIT', 'PAGE', 'SMOOTH'].includes(word)) {
      form.elements[word].checked = true;
    } else if (['STAT', 'EINSATZ', 'PRECALC', 'DELAY'].includes(word) && i + 1 < words.length) {
      set(word, words[++i]);
    }
  }
  for (const name of ['seed', 'machine', 'speech']) set(name, given.get(name));
})();

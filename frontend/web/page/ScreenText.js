// The screen as a text for a screen reader's browse mode, beside the picture and hidden from sight: the
// header's five figures as terms and values, the panel as a table, the last lines of the log as a list,
// the trace's course as a sentence. It follows the screen whenever the program stands (a pause, one game
// a key, the end), at most once a second and always once after the last stand; it is made anew on
// request (Ctrl+Shift+V) and every few seconds while the games run, never more often, so that a pupil
// reading it is not disturbed.
'use strict';
(function () {
  const page = window.wolkenhainerPage;
  const state = document.getElementById('text-view-state');
  const header = document.getElementById('text-view-header');
  const panel = document.getElementById('text-view-panel');
  const log = document.getElementById('text-view-log');
  const trace = document.getElementById('text-view-trace');
  const RunningEvery = 5000;
  let shown = '';
  let madeAt = -Infinity;

  function element(name, text) {
    const made = document.createElement(name);
    made.textContent = text;
    return made;
  }

  // The program's items, one a line: a letter for the kind, then the fields apart by tabs.
  function show(view) {
    if (view === shown) return;
    shown = view;
    const items = view.split('\n').filter((line) => line !== '').map((line) => line.split('\t'));
    const of = (kind) => items.filter((item) => item[0] === kind);
    const words = of('S').concat(of('X'));
    state.textContent = words.length > 0 ? words[0][1] : '';
    header.replaceChildren(...of('H').flatMap((item) => [element('dt', item[1]), element('dd', item[2])]));
    const heads = of('P');
    panel.hidden = heads.length === 0;
    if (heads.length > 0) {
      panel.caption.textContent = heads[0][1];
      const columns = panel.tHead.rows[0].cells;
      columns[0].textContent = heads[0][2];
      columns[1].textContent = heads[0][3];
      panel.tBodies[0].replaceChildren(...of('R').map((item) => {
        const row = document.createElement('tr');
        const kind = element('th', item[1]);
        kind.scope = 'row';
        row.append(kind, element('td', item[2]));
        return row;
      }));
    }
    log.replaceChildren(...of('L').map((item) => element('li', item[1])));
    const course = of('T');
    trace.hidden = course.length === 0;
    trace.textContent = course.length > 0 ? course[0][1] : '';
  }

  function update() {
    madeAt = performance.now();
    show(page.textView());
  }
  // For the benchmark: the text made anew and laid out even where nothing changed.
  page.updateTextView = () => {
    shown = '';
    update();
  };
  // One game a key stands at every game: the text follows a second after the last stand at most, and
  // it is made at the moment it is, from the screen as it stands then.
  const LeastGap = 1000;
  let trailing = null;
  document.addEventListener('wolkenhainer:stands', () => {
    const since = performance.now() - madeAt;
    if (since >= LeastGap) update();
    else if (trailing === null) trailing = setTimeout(() => { trailing = null; update(); }, LeastGap - since);
  });
  document.addEventListener('wolkenhainer-look', (event) => {
    if (!event.detail.waiting && performance.now() - madeAt >= RunningEvery) update();
  });
  document.addEventListener('wolkenhainer-readout', update);
})();

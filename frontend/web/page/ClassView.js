// The class's view: the pupils' Ergebniscodes (one a line, "Anna: ..." for a name) and the program's own
// tables (CSV, chosen or dropped onto the page), each replayed and pooled by the program's own code, as
// the native --class does; what cannot be pooled is named above the class's report, and the rest is
// pooled. "Klasse" in the bar opens it over the running program, which goes on as it was; "?klasse" in
// the address opens it first and starts the program, at its title, only when the view is closed.
'use strict';
(function () {
  const state = window.wolkenhainer;
  const page = window.wolkenhainerPage;
  const canvas = document.getElementById('screen');
  const view = document.getElementById('class-view');
  const barButton = document.getElementById('class-button');
  const field = document.getElementById('class-codes');
  const fileInput = document.getElementById('class-files');
  const tableList = document.getElementById('class-tables');
  const poolButton = document.getElementById('class-pool');
  const reportButton = document.getElementById('class-open-report');
  const tableButton = document.getElementById('class-save-table');
  const problemsBox = document.getElementById('class-problems');
  const preview = document.getElementById('class-report');
  const progress = document.getElementById('class-progress');
  const progressText = document.getElementById('class-progress-text');

  // What tests and measurements read: how many poolings are done, and what the last one cost in the
  // program (ms).
  state.classPools = 0;
  state.classPoolMillis = null;

  const tables = [];  // { name, text } in the order they came; a second file of a name replaces the first
  let report = '';    // the class's report of the last pooling, '' when nothing could be pooled

  function open() {
    view.hidden = false;
    document.body.classList.add('class-open');
    barButton.setAttribute('aria-expanded', 'true');
    page.say('Die Ansicht der Klasse ist offen; Esc führt zurück zum Spiel.');
    field.focus();
  }
  function close() {
    view.hidden = true;
    document.body.classList.remove('class-open');
    barButton.setAttribute('aria-expanded', 'false');
    if (state.phase === 'held') {
      page.startRun();
    } else {
      canvas.focus({ preventScroll: true });
    }
  }
  barButton.addEventListener('click', () => (view.hidden ? open() : close()));
  // Esc inside the report's preview closes the view as well: the preview runs no script of its own, and
  // is of the page's origin so that the page hears its keys. Tab into it lands at its heading, its start,
  // not at its first link (below the table of the runs).
  preview.addEventListener('load', () => {
    const inside = preview.contentDocument;
    const heading = inside && inside.querySelector('h1');
    if (heading) heading.tabIndex = 0;
    if (inside) inside.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        close();
      }
    });
  });
  document.getElementById('class-close').addEventListener('click', close);
  view.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      close();
    } else if (event.key === 'Enter' && event.ctrlKey && event.target === field) {
      event.preventDefault();
      pool();
    }
  });

  // The address's "klasse": the view first, the program's run held back until it is closed. (The program
  // has read the address by now and refused it if it had anything it could not use.)
  const wanted = new URLSearchParams(window.location.search).has('klasse');
  page.holdsRun = () => {
    if (wanted) open();
    return wanted;
  };

  function showTables() {
    tableList.replaceChildren(...tables.map((table) => {
      const item = document.createElement('li');
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.textContent = 'Entfernen';
      remove.setAttribute('aria-label', table.name + ' entfernen');
      remove.addEventListener('click', () => {
        tables.splice(tables.indexOf(table), 1);
        showTables();
        pool();
        (tableList.querySelector('button') || fileInput).focus();
      });
      item.append(table.name, remove);
      return item;
    }));
    tableList.hidden = tables.length === 0;
  }

  // The program names a table larger than it takes (64 MiB); more of one is never read.
  const mostTableBytes = 64 * 1024 * 1024;
  async function addFiles(files) {
    for (const file of files) {
      const text = await file.slice(0, mostTableBytes + 1).text();
      const known = tables.findIndex((table) => table.name === file.name);
      if (known >= 0) tables.splice(known, 1);
      tables.push({ name: file.name, text: text });
    }
    showTables();
    pool();
  }
  fileInput.addEventListener('change', () => {
    const files = [...fileInput.files];
    fileInput.value = '';
    addFiles(files);
  });

  // Files dragged over the page are taken when dropped, the view opened for them where it was closed
  // (rather than the browser leaving the page, and the run, for the file); the open view shows that it
  // takes them.
  const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');
  for (const name of ['dragenter', 'dragover']) {
    document.addEventListener(name, (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      view.classList.add('dropping');
    });
  }
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) view.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    view.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (view.hidden) open();
    addFiles([...event.dataTransfer.files]);
  });

  // The problems go into the view's alert, which a screen reader says at once; the rest is pooled.
  function showProblems(heading, lines) {
    // An alert with nothing in it is still read ("Benachrichtigung"): the box is hidden while empty.
    problemsBox.hidden = heading === '';
    if (heading === '') {
      problemsBox.replaceChildren();
      return;
    }
    const said = document.createElement('p');
    said.textContent = heading;
    const list = document.createElement('ul');
    list.append(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
    problemsBox.replaceChildren(said, ...(lines.length > 0 ? [list] : []));
  }

  // What a sighted pupil sees first of the report, for a screen reader: the runs, the games and the
  // class's average, from the class's row of its table ("";Klasse;12.345;0;"-123,00";"-0,01";...).
  function classFigures() {
    const lines = page.call('WebClassTable', true).split('\r\n').filter((line) => line !== '');
    const fields = lines[lines.length - 1].split(';').map((field) => field.replace(/^"|"$/g, ''));
    const runs = lines.length - 2;
    return (runs === 1 ? '1 Lauf, ' : runs + ' Läufe, ') + fields[2] + ' Spiele, Durchschnitt ' +
      fields[5].replace(/^-/, 'minus ') + ' DM.';
  }

  // A pooling: the lines and the tables checked at once, then the runs' replays played a slice at a time
  // (a run may claim four billion games, which take the page's one thread seconds), each slice about a
  // hundredth of a second, so that the page answers its keys, its camera and the program between them.
  // A new pooling replaces one under way and keeps its replays; "Abbrechen" pools the runs whole by then.
  let pooling = 0;      // the number of the pooling under way, 0 when none is
  let poolings = 0;
  let sliceGames = 1 << 20;
  let programMillis = 0;
  const sliceMillis = 10;
  const slices = new MessageChannel();  // a turn of its own at once, not a timer's clamped one
  slices.port1.onmessage = (event) => replaySlice(event.data);
  const german = new Intl.NumberFormat('de-DE', { maximumFractionDigits: 1 });

  // Starts a pooling; what cannot be pooled, one line each (null while the program is still loaded).
  function pool() {
    if (page.call('WebClassClear', false) === null) {
      showProblems('Das Programm wird noch geladen; bitte gleich noch einmal.', []);
      return null;
    }
    const started = performance.now();
    page.call('WebClassAddLines', false, field.value);
    for (const table of tables) page.call('WebClassAddTable', false, table.name, table.text);
    const problems = page.call('WebClassProblems', true).split('\n').filter((line) => line !== '');
    programMillis = performance.now() - started;
    reportButton.disabled = true;
    tableButton.disabled = true;
    poolings += 1;
    pooling = poolings;
    replaySlice(pooling);
    return problems;
  }

  function replaySlice(number) {
    if (number !== pooling) return;
    const started = performance.now();
    const whole = page.call('WebClassReplay', false, sliceGames) === 1;
    const took = performance.now() - started;
    programMillis += took;
    if (took < sliceMillis / 2) sliceGames *= 2;
    else if (took > sliceMillis * 2) sliceGames = Math.max(1 << 14, Math.floor(sliceGames / 2));
    if (whole) {
      finish();
      return;
    }
    const [runsWhole, runs, played, games] = page.call('WebClassProgress', true).split(' ').map(Number);
    if (progress.hidden) {
      progress.hidden = false;
      page.say('Die Läufe werden nachgespielt; Abbrechen hält an.');
    }
    progressText.textContent = 'Die Läufe werden nachgespielt: ' + runsWhole + ' von ' + runs + ', ' +
      german.format(Math.floor(played / games * 1000) / 10) + ' % der Spiele.';
    slices.port2.postMessage(number);
  }

  function finish() {
    pooling = 0;
    const started = performance.now();
    const problems = page.call('WebClassProblems', true).split('\n').filter((line) => line !== '');
    report = page.call('WebClassReport', true);
    state.classPoolMillis = programMillis + performance.now() - started;
    if (progress.contains(document.activeElement)) poolButton.focus();
    progress.hidden = true;

    field.setAttribute('aria-invalid', problems.some((line) => line.startsWith('Zeile ')) ? 'true' : 'false');
    if (report === '' && problems.length === 0) {
      showProblems('Noch keine Ergebniscodes und keine Tabellen.', []);
    } else if (report === '') {
      showProblems('Kein Lauf ließ sich zusammenfassen:', problems);
    } else if (problems.length > 0) {
      showProblems('Nicht in der Auswertung (die übrigen Läufe sind es):', problems);
    } else {
      showProblems('', []);
    }
    preview.hidden = report === '';
    preview.srcdoc = report;
    reportButton.disabled = report === '';
    tableButton.disabled = report === '';
    if (report !== '') page.say('Die Läufe der Klasse sind zusammengefasst: ' + classFigures() + ' Die Auswertung steht unten.');
    state.classPools += 1;
  }
  document.getElementById('class-cancel').addEventListener('click', () => {
    if (pooling === 0) return;
    page.call('WebClassStopReplay', false);
    finish();
  });

  // A line the camera read: added to the field and pooled, or taken out again where the class refuses it.
  // Why it was refused, '' when it was taken.
  page.classLines = () => field.value.split('\n').map((line) => line.trim());
  page.classTake = (line) => {
    const before = field.value;
    const head = before === '' || before.endsWith('\n') ? before : before + '\n';
    field.value = head + line + '\n';
    // Its problem is named as the program names a line: "Zeile 7 (Anna): ...".
    const colon = line.lastIndexOf(':');
    const label = colon >= 0 ? line.slice(0, colon).trim() : '';
    const where = 'Zeile ' + head.split('\n').length + (label === '' ? '' : ' (' + label + ')') + ': ';
    const problems = pool();
    if (problems === null) {
      field.value = before;
      return 'das Programm wird noch geladen';
    }
    const own = problems.find((problem) => problem.startsWith(where));
    if (own === undefined) return '';
    field.value = before;
    pool();
    return own.slice(where.length);
  };
  poolButton.addEventListener('click', () => pool());

  // The report opens in a tab of its own, as a run's does; where the browser allows none, it is saved.
  reportButton.addEventListener('click', () => {
    if (report === '') return;
    const blob = new Blob([report], { type: 'text/html;charset=utf-8' });
    const address = URL.createObjectURL(blob);
    if (window.open(address, '_blank') === null) {
      page.saveFile(blob, 'wolkenhainer-klassenauswertung-' + page.timeStamp() + '.html');
    }
    setTimeout(() => URL.revokeObjectURL(address), 60000);
    page.say('Die Klassenauswertung ist geöffnet.');
  });
  tableButton.addEventListener('click', () => {
    if (report === '') return;
    // As the run's table: the byte order mark the text's decoder dropped goes back in, for Excel.
    const table = page.call('WebClassTable', true).replace(/^\uFEFF?/, '\uFEFF');
    page.saveFile(new Blob([table], { type: 'text/csv;charset=utf-8' }), 'wolkenhainer-klasse-' + page.timeStamp() + '.csv');
    page.say('Die Tabelle der Klasse ist gespeichert.');
  });
})();

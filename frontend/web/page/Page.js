// The page around the program: the canvas it draws into, its keys and on-screen keys, the buttons, and
// the form that builds a link for a run. The program itself is the WebAssembly module above.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  // Desynchronized from the page's own painting, the canvas is handed to the browser's compositor as the
  // script leaves it, without the copy and the paint that each of its 60 changes a second cost otherwise
  // (a third of the page's processor time in Chromium without a graphics processor); a frame's rectangles
  // are all put within one task, so the browser shows them together.
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const stage = document.getElementById('stage');
  const message = document.getElementById('message');
  const status = document.getElementById('status');
  const speech = document.getElementById('speech');
  const screenHelp = document.getElementById('screen-help');
  const restart = document.getElementById('restart');
  const touchKeys = document.getElementById('touch-keys');
  const options = document.getElementById('options');
  const optionsButton = document.getElementById('options-button');
  const link = document.getElementById('link');
  const query = window.location.search;

  // What tests and measurements read from the page.
  const state = {
    phase: 'loading',    // loading, held (the class's view, opened by the address, holds the run back), running,
                         // ended, refused, failed
    begun: false,        // the page's script has run through and begun to load the program
    headless: false,
    exitCode: null,
    frames: 0,           // frames drawn into the canvas
    firstFrameAt: null,  // performance.now() of the first frame drawn
    lastFrameAt: null,   // and of the last
    lastKeyAt: null,     // performance.now() of the last key event that reached the program
    firstFrameAfterKey: null,  // and of the first frame drawn after it
    frameTimes: [],      // performance.now() of the last hundred frames
    frameCosts: [],      // what the last thousand frames drawn cost, the program's part and the page's, in µs
    errors: '',          // what the program wrote to its standard error
    files: {},           // a headless run's files (dump=, font=, shot=) as base64
    rows: '',            // a headless run's rows left on the screen
    progress: { virtualMillis: 0, game: 0 },  // how far a headless run has come, as it last said
    stopped: false,      // a headless run ended by Esc or the stop button
    spoken: [],          // what the live region said: [performance.now(), text], the last hundred
    readOuts: [],        // what the read-out said: [performance.now(), text, the rows it read], the last ten
    // The rows on the screen now (or at the end of the last run), as a headless run prints them.
    screenRows: () => (program === null ? '' : call('WebScreenRows', true)),
    // Until when (performance.now()) the last game's text is spoken at a screen reader's usual pace.
    speakingUntil: () => (program === null ? 0 : call('WebSpeakingUntil', false)),
    // The lesson's data of the current or last run so far: the table (CSV), the report (HTML), the seed
    // ('' until the title is left) and the address's part that repeats the run.
    table: () => (program === null ? '' : call('WebTable', true)),
    report: () => (program === null ? '' : call('WebReport', true, window.location.href.split(/[?#]/)[0])),
    runSeed: () => (program === null ? '' : call('WebRunSeed', true)),
    repeatQuery: () => (program === null ? '' : call('WebRepeatQuery', true, query)),
    // The worksheet for the address's words and seed, its link the page's own address with them.
    worksheet: () => (program === null ? '' : call('WebWorksheet', true, query, window.location.href.split(/[?#]/)[0])),
  };
  window.wolkenhainer = state;
  // What the page's later scripts share with this one. They hear of the program standing (waiting for a
  // key, or ended) by the document's event "wolkenhainer:stands". A later script may hold the run back
  // (holdsRun, asked once the address has been accepted) and start it later (startRun).
  window.wolkenhainerPage = { say: (text) => say(text), copyText: (text, done) => copyText(text, done),
    onScreen: () => onScreen(),
    timeStamp: () => timeStamp(), saveFile: (blob, name) => saveFile(blob, name),
    call: (name, returnsText, ...args) => (program === null ? null : call(name, returnsText, ...args)),
    holdsRun: () => false, startRun: () => { if (state.phase === 'held') runLive(); },
    // The screen as a text to browse (the program's TextView), and the help, which a later script opens.
    textView: () => (program === null ? '' : call('WebTextView', true)), openHelp: null,
    // The links and the code a QR code shows (QrView.js), set by the scripts that make them.
    formLink: () => linkOfForm(), runLink: null, resultCode: null, classLink: null };
  const stands = () => document.dispatchEvent(new Event('wolkenhainer:stands'));

  let program = null;
  let running = false;

  // Calls one of the program's entry points at once. (emscripten's ccall would take any call made while
  // the program waits for a sleeping run's end, and hand back a promise instead of the answer.)
  function call(name, returnsText, ...args) {
    const allocated = [];
    const values = args.map((arg) => {
      if (typeof arg !== 'string') return arg;
      const size = program.lengthBytesUTF8(arg) + 1;
      const pointer = program._malloc(size);
      program.stringToUTF8(arg, pointer, size);
      allocated.push(pointer);
      return pointer;
    });
    try {
      const result = program['_' + name](...values);
      return returnsText ? program.UTF8ToString(result) : result;
    } finally {
      allocated.forEach((pointer) => program._free(pointer));
    }
  }

  const touchScreen = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  touchKeys.hidden = !touchScreen;

  // The picture in the 4:3 shape of the monitor, as large as the stage allows with room for the focus
  // ring around it, on whole device dots. Shown smaller than its own dots either way, it is smoothed, so
  // that no dot row or column of the text is dropped; from one device dot a dot up, every dot is sharp.
  const focusRoom = 10;
  function fitCanvas() {
    const width = stage.clientWidth - focusRoom;
    const height = stage.clientHeight - focusRoom;
    let shownHeight = Math.min(height, width * 3 / 4);
    let shownWidth = shownHeight * 4 / 3;
    const ratio = window.devicePixelRatio || 1;
    shownWidth = Math.floor(shownWidth * ratio) / ratio;
    shownHeight = Math.floor(shownHeight * ratio) / ratio;
    canvas.style.width = shownWidth + 'px';
    canvas.style.height = shownHeight + 'px';
    canvas.classList.toggle('smaller', shownWidth * ratio < canvas.width || shownHeight * ratio < canvas.height);
    // Centred, it may lie half a device dot off the grid, and would be blurred even where it is sharp.
    canvas.style.left = canvas.style.top = '';
    const box = canvas.getBoundingClientRect();
    canvas.style.left = Math.round(box.left * ratio) / ratio - box.left + 'px';
    canvas.style.top = Math.round(box.top * ratio) / ratio - box.top + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  // The stage also changes when the bar below it takes another line (the run's seed shown, a button
  // appearing), not only with the window.
  if (window.ResizeObserver) new ResizeObserver(fitCanvas).observe(stage);

  // The program's picture lies in its memory as RGBA dots; the canvas takes the rectangles that changed
  // straight from there. (Memory that grows is a new buffer: the view of it is made anew then.)
  let image = null;
  function showFrame(heap, at, width, height, rects, micros) {
    const started = performance.now();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      fitCanvas();
    }
    if (image === null || image.data.buffer !== heap.buffer || image.data.byteOffset !== at || image.width !== width) {
      image = new ImageData(new Uint8ClampedArray(heap.buffer, at, width * height * 4), width, height);
    }
    // Rows of the same columns one below the other go as one rectangle.
    for (let i = 0; i < rects.length;) {
      const x = rects[i];
      const y = rects[i + 1];
      const w = rects[i + 2];
      let h = rects[i + 3];
      for (i += 4; i < rects.length && rects[i] === x && rects[i + 2] === w && rects[i + 1] === y + h; i += 4) h += rects[i + 3];
      context.putImageData(image, 0, 0, x, y, w, h);
    }
    state.frameCosts.push(micros + (performance.now() - started) * 1000);
    if (state.frameCosts.length > 1000) state.frameCosts.shift();
    state.frames += 1;
    state.lastFrameAt = performance.now();
    if (state.lastKeyAt !== null && state.firstFrameAfterKey === null) state.firstFrameAfterKey = state.lastFrameAt;
    state.frameTimes.push(state.lastFrameAt);
    if (state.frameTimes.length > 100) state.frameTimes.shift();
    if (state.firstFrameAt === null) state.firstFrameAt = state.lastFrameAt;
    lookSoon();
  }

  // The status line: the page's answers to its buttons, and its one hint.
  // In fullscreen the bar with the status line is hidden, and the answers go to the screen's live region.
  function say(text) {
    // The same words again are a change the screen reader hears: a blank after them makes them new.
    status.textContent = status.textContent === text ? text + '\u00a0' : text;
    if (document.fullscreenElement || document.webkitFullscreenElement) speak(text);
  }

  function refuse(text) {
    message.textContent = text;
    message.hidden = false;
    state.phase = 'refused';
    say('Das Programm wurde nicht gestartet.');
    openOptions();
  }

  // Modifier bits as the program's key table reads them.
  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0) |
      (event.getModifierState && event.getModifierState('NumLock') ? 16 : 0);
  }

  const Action = { None: 0, Key: 1, Break: 2, Screenshot: 3, Fullscreen: 4, LeaveScreen: 5, ReadOut: 6, Help: 7 };

  function wakeProgram() {
    if (program !== null && program.wakeHost) Promise.resolve().then(() => program.wakeHost && program.wakeHost());
  }

  function press(code, key, modifiers) {
    if (program === null) return Action.None;
    const action = call('WebKeyDown', false, code, key, modifiers);
    if (action === Action.Key || action === Action.Break) {
      state.lastKeyAt = performance.now();
      state.firstFrameAfterKey = null;
      wakeProgram();
      lookSoon();
    }
    return action;
  }

  canvas.addEventListener('keydown', (event) => {
    if (state.headless && event.key === 'Escape') {
      event.preventDefault();
      stopHeadless();
      return;
    }
    const action = press(event.code, event.key, modifierBits(event));
    if (action === Action.None) return;
    if (action === Action.LeaveScreen) {
      event.preventDefault();
      leaveScreen();
      return;
    }
    if (action === Action.ReadOut || action === Action.Help) {
      event.preventDefault();
      if (action === Action.ReadOut) readOut();
      else if (window.wolkenhainerPage.openHelp) window.wolkenhainerPage.openHelp();
      return;
    }
    // The program's keys (Tab, Space, F-keys, ...) are not the browser's while the screen has focus.
    event.preventDefault();
    if (event.repeat) return;
    if (action === Action.Screenshot) saveScreenshot();
    if (action === Action.Fullscreen) toggleFullscreen();
  });

  // Ctrl+M: from the screen to the first of the page's controls; Tab goes on from there. In fullscreen,
  // where the bar is hidden, it leaves fullscreen first.
  function leaveScreen() {
    const toFirst = () => {
      const first = [...document.querySelectorAll('#touch-keys button, #bar button')].find((b) => b.offsetParent !== null && !b.disabled);
      if (!first) return;
      first.focus();
      // Some screen readers take the screen for a document of its own and say nothing of a focus that
      // leaves it: the page says where the focus went.
      say('Bei den Schaltflächen: ' + (first.getAttribute('aria-label') || first.textContent.trim()) +
        '. Umschalt+Tab führt zurück zum Bildschirm.');
    };
    if (document.fullscreenElement) document.exitFullscreen().then(toFirst, toFirst);
    else toFirst();
  }
  // The page's own keys on the screen, as the screen's description and the status line name them.
  function pageKeysText() {
    return 'Strg+Umschalt+V liest den Bildschirm vor, Strg+Umschalt+H öffnet die Tastenhilfe, Strg+M ' +
      (document.fullscreenElement ? 'beendet das Vollbild und führt zu den Schaltflächen.' : 'führt zu den Schaltflächen.');
  }
  const hintText = document.getElementById('hint').textContent;
  let hinted = false;
  // Coming onto the screen is said, for the screen readers that say nothing of a focus from the page; a
  // button that answers and gives the focus back says it in its answer (onScreen), which comes first.
  let answerComing = false;
  // Orca takes the screen (an application with content) for a document of its own: it switches to its
  // focus mode there at load, but a focus that comes back to it from the page, after Orca has switched to
  // browse mode elsewhere, moves its locus without a word and leaves it in browse mode, where digits are
  // its own keys. A focus on an application inside another it follows as a web application's, and
  // switches to focus mode. So once the focus has left the screen, the screen goes into a frame that is an
  // application too; from the start, the frame would be read as the page's first document at load, and
  // an attribute given later is not followed, while the screen moved into it is a new element to Orca.
  canvas.addEventListener('blur', () => {
    if (canvas.parentElement.id === 'screen-frame') return;
    const frame = document.createElement('div');
    frame.id = 'screen-frame';
    frame.setAttribute('role', 'application');
    frame.setAttribute('aria-label', 'Das Programm');
    canvas.before(frame);
    frame.append(canvas);
  });
  canvas.addEventListener('focus', () => {
    if (!running || answerComing) return;
    const text = 'Auf dem Bildschirm.';
    speak(speech.textContent === text ? text + '\u00a0' : text);
  });
  function onScreen() {
    answerComing = true;
    canvas.focus({ preventScroll: true });
    answerComing = false;
  }
  // The screen's description: its keys in the program's mode now, then the page's.
  let described = '';
  function describe(programPart) {
    const text = (programPart || 'Das Programm wird geladen.') + ' ' + pageKeysText();
    if (text !== described) screenHelp.textContent = described = text;
  }
  document.addEventListener('fullscreenchange', () => {
    say(document.fullscreenElement ? 'Vollbild an. ' + pageKeysText() : 'Vollbild aus.');
    describe(program === null ? '' : call('WebDescription', true));
  });

  // What a screen reader is told of the screen, from the program's own reading of its cells, handing
  // over only what is new. The page looks a quarter of a second after a frame or a key, and goes on
  // looking while the program runs; a program waiting for a key with its picture standing costs no look.
  // The summaries of free running are for a pupil listening at the screen, not typing in the form.
  let lookTimer = null;
  function speak(text) {
    speech.textContent = text;
    state.spoken.push([performance.now(), text]);
    if (state.spoken.length > 100) state.spoken.shift();
  }
  function narrate() {
    if (program === null || state.headless) return;
    const text = call('WebNarration', true, document.activeElement === canvas ? 1 : 0);
    describe(call('WebDescription', true));
    if (text !== '') {
      // The hint (which stands in the bar) is said once, behind the first words of the screen (the title)
      // in the same text, so that it never comes first.
      speak(hinted ? text : text + ' ' + hintText);
      hinted = true;
    }
    document.dispatchEvent(new CustomEvent('wolkenhainer-look', { detail: { waiting: call('WebWaitsForKey', false) === 1 } }));
  }
  function look() {
    lookTimer = null;
    narrate();
    if (!running) return;
    if (call('WebWaitsForKey', false) === 0) lookSoon();
    else stands();
  }
  // Ctrl+Shift+V: the whole screen now, for the live region; the program is not woken.
  function readOut() {
    if (program === null || state.headless) return;
    const text = call('WebReadOut', true);
    if (text === '') return;
    // The same words again are a change the screen reader hears: a blank after them makes them new.
    speak(speech.textContent === text ? text + '\u00a0' : text);
    state.readOuts.push([performance.now(), text, state.screenRows()]);
    if (state.readOuts.length > 10) state.readOuts.shift();
    document.dispatchEvent(new CustomEvent('wolkenhainer-readout'));
  }
  window.wolkenhainerPage.readOut = readOut;
  function lookSoon() {
    if (lookTimer === null && running && !state.headless) lookTimer = setTimeout(look, 250);
  }

  // On-screen keys: the same key events as a keyboard's. A tap on the picture is Enter, which leaves
  // the title and the pauses and does nothing while the games run.
  touchKeys.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button === null) return;
    press(button.dataset.code, button.dataset.key, 0);
    canvas.focus({ preventScroll: true });
  });
  stage.addEventListener('click', (event) => {
    if (event.target === stage) canvas.focus({ preventScroll: true });
  });
  canvas.addEventListener('click', () => {
    canvas.focus({ preventScroll: true });
    if (touchScreen) press('Enter', 'Enter', 0);
  });

  // Safari before iPadOS 16.4, as on many a school's iPad, knows the fullscreen only by its prefixed names;
  // a browser with neither (an iPhone's) is told so, as one that refuses.
  const root = document.documentElement;
  const noFullscreen = () => say('Vollbild ist hier nicht möglich.');
  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen(); else document.webkitExitFullscreen();
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(noFullscreen);
    } else if (root.webkitRequestFullscreen) {
      document.addEventListener('webkitfullscreenerror', noFullscreen);  // once: the same listener again is none
      root.webkitRequestFullscreen();
    } else {
      Promise.resolve().then(noFullscreen);  // after what the screen's focus says, which the button gives back
    }
  }

  function timeStamp() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
      two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds());
  }

  function saveFile(blob, name) {
    const anchor = document.createElement('a');
    anchor.href = URL.createObjectURL(blob);
    anchor.download = name;
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
    setTimeout(() => URL.revokeObjectURL(anchor.href), 10000);
  }

  // The picture as the program draws it (720 x 400, or 640 x 400 while the trace is shown).
  function saveScreenshot() {
    canvas.toBlob((blob) => {
      if (blob === null) return;
      saveFile(blob, 'wolkenhainer-' + timeStamp() + '.png');
      say('Bildschirmfoto gespeichert.');
    }, 'image/png');
  }

  function copyText(text, done) {
    const fallback = () => {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      const copied = document.execCommand('copy');
      area.remove();
      say(copied ? done : 'Kopieren ist hier nicht möglich.');
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(() => say(done), fallback);
    } else {
      fallback();
    }
  }

  document.getElementById('fullscreen').addEventListener('click', () => { toggleFullscreen(); canvas.focus(); });
  document.getElementById('screenshot').addEventListener('click', () => { saveScreenshot(); canvas.focus(); });
  document.getElementById('copy').addEventListener('click', () => {
    onScreen();
    if (program !== null) copyText(state.screenRows(), 'Der Text des Bildschirms ist kopiert. Auf dem Bildschirm.');
  });
  restart.addEventListener('click', () => { if (!running) runLive(); });

  // The form: a link with the program's words, the seed and the machine.
  function linkOfForm() {
    const data = new FormData(options);
    const words = [];
    for (const name of ['SCOPE', 'WAIT', 'PAGE', 'SMOOTH']) if (data.get(name)) words.push(name);
    for (const name of ['STAT', 'EINSATZ', 'PRECALC', 'DELAY']) {
      const value = String(data.get(name) || '').trim();
      if (value !== '') words.push(name, value);
    }
    const parameters = new URLSearchParams();
    if (words.length > 0) parameters.set('words', words.join(' '));
    const seed = String(data.get('seed') || '').trim();
    if (seed !== '') parameters.set('seed', seed);
    const machine = String(data.get('machine') || '');
    if (machine !== '') parameters.set('machine', machine);
    const pace = String(data.get('speech') || '');
    if (pace !== '') parameters.set('speech', pace);
    const address = window.location.href.split(/[?#]/)[0];
    const search = parameters.toString();
    return search === '' ? address : address + '?' + search;
  }
  // The form stands above the bar, which it never covers, however many lines the bar takes.
  function placeOptions() {
    if (!options.hidden) options.style.bottom = (document.getElementById('bar').offsetHeight + 4) + 'px';
  }
  window.addEventListener('resize', placeOptions);
  if (window.ResizeObserver) new ResizeObserver(placeOptions).observe(document.getElementById('bar'));
  function openOptions() {
    options.hidden = false;
    optionsButton.setAttribute('aria-expanded', 'true');
    link.value = linkOfForm();
    placeOptions();
  }
  // Closed, it gives the focus back to its button.
  function closeOptions() {
    options.hidden = true;
    optionsButton.setAttribute('aria-expanded', 'false');
    optionsButton.focus({ preventScroll: true });
  }
  options.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      closeOptions();
    }
  });
  // Opened by its button, the form takes the focus at its first field, next in the order of the keyboard.
  optionsButton.addEventListener('click', () => {
    if (!options.hidden) {
      closeOptions();
      return;
    }
    openOptions();
    options.querySelector('input, select').focus();
  });
  document.getElementById('close-options').addEventListener('click', closeOptions);
  options.addEventListener('input', () => { link.value = linkOfForm(); });
  // Return on a box or a list sends no form (as it would by the browser's own rule): keys pressed while a
  // screen reader still reads the page aloud at load go where that reading is. Return in a field, and the
  // Starten button, still send it.
  options.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.matches('input[type=checkbox], select')) event.preventDefault();
  });
  options.addEventListener('submit', (event) => {
    event.preventDefault();
    window.location.href = linkOfForm();
  });
  document.getElementById('copy-link').addEventListener('click', () => copyText(linkOfForm(), 'Der Link ist kopiert.'));

  function runLive() {
    running = true;
    state.phase = 'running';
    state.exitCode = null;
    restart.hidden = true;
    status.textContent = '';
    canvas.focus({ preventScroll: true });
    program.ccall('WebRun', 'number', ['string'], [query], { async: true }).then((code) => {
      running = false;
      clearTimeout(lookTimer);
      lookTimer = null;
      narrate();
      state.exitCode = code;
      state.phase = 'ended';
      restart.hidden = false;
      say(code === 0 ? 'Das Programm ist beendet.' : code === 255 ? 'Das Programm wurde mit Strg+C abgebrochen.'
        : 'Das Programm ist beendet (Code ' + code + ').');
      restart.focus({ preventScroll: true });
      stands();
    });
  }

  // A headless run: virtual time, keys from the script; its files and rows are kept for the tests. It
  // gives the browser its turn every so often and says how far it has come; Esc or the stop button ends
  // it where it is, keeping its rows and files.
  const stop = document.getElementById('stop');
  let stopAsked = false;
  let progressSaid = -Infinity;
  function progressText(virtualMillis, game) {
    const seconds = (virtualMillis / 1000).toLocaleString('de-DE', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
    return 'virtuelle Zeit ' + seconds + ' s, Spiel ' + game;
  }
  function headlessProgress(virtualMillis, game) {
    state.progress = { virtualMillis: virtualMillis, game: game };
    // The status line is read out by screen readers: a new text twice a second at most.
    const now = performance.now();
    if (now - progressSaid < 500) return;
    progressSaid = now;
    say('Lauf ohne Bildschirm: ' + progressText(virtualMillis, game) + '. Esc hält ihn an.');
  }
  function stopHeadless() {
    if (!running || stopAsked) return;
    stopAsked = true;
    call('WebStopRun', false);
    wakeProgram();
  }
  stop.addEventListener('click', () => { stopHeadless(); canvas.focus({ preventScroll: true }); });

  function runHeadless() {
    state.headless = true;
    running = true;
    state.phase = 'running';
    stop.hidden = false;
    say('Lauf ohne Bildschirm. Esc hält ihn an.');
    const folder = '/run';
    program.FS.mkdir(folder);
    program.FS.chdir(folder);
    Promise.resolve(program.ccall('WebRun', 'number', ['string'], [query], { async: true })).then((code) => {
      running = false;
      stop.hidden = true;
      for (const name of program.FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const bytes = program.FS.readFile(folder + '/' + name);
        let binary = '';
        for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        state.files[name] = btoa(binary);
      }
      state.rows = state.screenRows();
      state.stopped = stopAsked;
      state.exitCode = code;
      state.phase = 'ended';
      if (stopAsked) {
        const at = state.progress;
        say('Lauf ohne Bildschirm angehalten: ' + progressText(at.virtualMillis, at.game) + ' (Exit-Code ' + code + ').');
      } else {
        say('Lauf ohne Bildschirm beendet (Exit-Code ' + code + ').');
      }
      stands();
    });
  }

  // A start that fails says on the page what is missing and what to do.
  function fail(text, error) {
    message.textContent = text + (error === undefined ? '' : ' (Meldung des Browsers: ' + error + ')');
    message.hidden = false;
    state.phase = 'failed';
    say('Das Programm konnte nicht gestartet werden.');
  }
  function failToStart(error) {
    // emscripten's abort wraps the browser's own words.
    const text = String((error && error.message) || error).replace(/^Aborted\((.*)\)\. Build with .*$/s, '$1');
    state.errors += text + '\n';
    if (error && error.name === 'DamagedProgram') {
      fail('Das Programm der Seite ist unvollständig oder beschädigt. Bitte die Datei neu herunterladen oder ' +
        'kopieren (vom Webspace: die Seite neu laden).', text);
    } else if (error && error.name === 'ProgramNotLoaded') {
      fail('Das Programm der Seite ließ sich nicht laden: ' + text + '. Bitte die Seite neu laden; fehlt die ' +
        'Datei auf dem Webspace, sie mit den anderen Dateien der Web-App dorthin kopieren.');
    } else if (/CompileError|LinkError/.test(text)) {
      fail('Dieser Browser kann das Programm der Seite nicht übersetzen: Die Datei ist beschädigt, oder dem ' +
        'Browser fehlt ein Teil von WebAssembly. Bitte die Datei neu herunterladen oder kopieren und die Seite ' +
        'in einem aktuellen Browser öffnen.', text);
    } else if (/RangeError|memory/i.test(text)) {
      fail('Dem Browser fehlt der Speicher für das Programm (es braucht 32 MiB). Bitte andere Tabs und Apps ' +
        'schließen und die Seite neu laden.', text);
    } else {
      fail('Das Programm ließ sich nicht starten: Im Skript der Seite ist ein Fehler aufgetreten. Bitte die ' +
        'Seite neu laden; hilft das nicht, sie in einem anderen, aktuellen Browser öffnen.', text);
    }
  }

  fitCanvas();
  canvas.focus({ preventScroll: true });
  if (typeof WebAssembly !== 'object') {
    fail('Dieser Browser kann das Programm nicht ausführen: Ihm fehlt WebAssembly, oder es ist abgeschaltet ' +
      '(so im Blockierungsmodus des iPads). Bitte die Seite in einem aktuellen Browser öffnen oder ihr ' +
      'WebAssembly erlauben.');
    return;
  }
  // The program, its script and its WebAssembly, packed (Gunzip.js): inside the single file as base64, in
  // the web app as files of their own beside the page (named after their contents, so that a new build is
  // new files), which the service worker keeps with the page. Both are fetched at once.
  function unpacked(id) {
    const packed = document.getElementById(id);
    const source = packed.dataset.src;
    const notLoaded = (why) => Object.assign(new Error(why), { name: 'ProgramNotLoaded' });
    const bytes = source === undefined ? Promise.resolve().then(() => {
      const text = atob(packed.textContent);
      const data = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) data[i] = text.charCodeAt(i);
      return data;
    }) : fetch(source).then((response) => {
      if (!response.ok) throw notLoaded('Der Webspace schickte die Datei ' + source + ' nicht (HTTP ' + response.status + ')');
      return response.arrayBuffer();
    }, () => { throw notLoaded('Die Verbindung zum Webspace brach ab'); }).then((buffer) => new Uint8Array(buffer));
    packed.remove();
    return bytes.then((data) => window.wolkenhainerGunzip(data, Number(packed.dataset.bytes)));
  }
  const settings = {
    showFrame: showFrame,
    headlessProgress: headlessProgress,
    print: () => {},
    printErr: (text) => { state.errors += text + '\n'; },
  };
  state.begun = true;
  // Settled once the program runs or its start has failed (the web app's service worker waits for it).
  window.wolkenhainerPage.started = Promise.all([unpacked('program-script'), unpacked('program-code')]).then(([script, code]) => {
    // emscripten's script, run as a script of the page would be (its factory a global of the page's).
    (0, eval)(new TextDecoder().decode(script));
    settings.wasmBinary = code;
    return WolkenhainerProgram(settings);
  }).then((module) => {
    program = module;
    const problem = call('WebCheckAddress', true, query);
    if (problem !== '') {
      refuse(problem);
    } else if (call('WebIsHeadless', false, query) === 1) {
      runHeadless();
    } else if (window.wolkenhainerPage.holdsRun()) {
      state.phase = 'held';
    } else {
      runLive();
    }
  }).catch(failToStart);
})();

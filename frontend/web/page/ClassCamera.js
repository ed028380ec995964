// The class's camera: the pupils hold up their codes as QR codes ("Anna: CODE", the class field's own
// line) and the view reads them one after another, each taken into the field and pooled at once, or
// refused by name; nothing leaves the device. The QR decoder is the page's own (ZXing's QR reader, bundled
// in as ZXingQR), as no browser of a classroom's (Chromium on Linux and Windows, Firefox, Safari on an
// iPad) reads barcodes itself.
'use strict';
(function () {
  const state = window.wolkenhainer;
  const page = window.wolkenhainerPage;
  const view = document.getElementById('class-view');
  const button = document.getElementById('class-camera');
  const switchButton = document.getElementById('class-camera-switch');
  const picture = document.getElementById('class-camera-picture');
  const problemBox = document.getElementById('class-camera-problem');
  const saidBox = document.getElementById('class-camera-said');

  // What tests and measurements read: the pictures looked at and the milliseconds the last look took,
  // the QR codes read (each once while it is held up), and what was said of each, in turn.
  state.cameraLooks = 0;
  state.cameraLookMillis = null;
  state.cameraCodes = 0;
  state.cameraSaid = [];

  let stream = null;
  let devices = [];        // the cameras, once one is open
  let deviceId = null;     // the one open
  let timer = 0;
  const lookEvery = 100;   // ms between two looks, a picture of a code held up is seen within a tenth of a second
  const largestSide = 800; // the picture is looked at in at most this many dots a side: enough for a code
  let packed = new Int32Array(0);

  // The text of the QR code in a picture's RGBA dots, null where none is read. ZXing's hybrid binarizer
  // takes its threshold block by block, which copes with light that falls unevenly on a screen; trying
  // harder costs little on pictures of one code.
  let zxing = null;
  let reader = null;
  let hints = null;
  function decode(dots, width, height) {
    if (zxing === null) {
      zxing = window.ZXingQR;
      reader = new zxing.QRCodeReader();
      hints = new Map([[zxing.DecodeHintType.TRY_HARDER, true]]);
    }
    if (packed.length !== width * height) packed = new Int32Array(width * height);
    for (let i = 0, j = 0; i < packed.length; i += 1, j += 4) packed[i] = dots[j] << 16 | dots[j + 1] << 8 | dots[j + 2];
    const picture = new zxing.BinaryBitmap(new zxing.HybridBinarizer(new zxing.RGBLuminanceSource(packed, width, height)));
    try {
      return reader.decode(picture, hints).getText();
    } catch (nothing) {
      return null;  // ZXing says "no code here" by throwing
    }
  }

  // A picture (the camera's, or any the browser can draw) read at half its size first, where four dots
  // averaged into one take out most of a camera's noise at a quarter of the cost, then as large as it
  // comes up to largestSide dots a side: of tilted, blurred codes with noise, the halved picture reads
  // nearly all, the whole one some that are small in the picture.
  const grabs = [0, 1].map(() => {
    const canvas = document.createElement('canvas');
    return { canvas: canvas, context: canvas.getContext('2d', { willReadFrequently: true }) };
  });
  function readPicture(source, width, height) {
    const scales = [0.5, Math.min(1, largestSide / Math.max(width, height))];
    for (let n = 0; n < scales.length; n += 1) {
      const w = Math.max(1, Math.round(width * scales[n]));
      const h = Math.max(1, Math.round(height * scales[n]));
      const { canvas, context } = grabs[n];
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      context.drawImage(source, 0, 0, w, h);
      const text = decode(context.getImageData(0, 0, w, h).data, w, h);
      if (text !== null) return text;
    }
    return null;
  }
  // For tests in every engine: the text of the QR code in a picture.
  page.readQr = (picture) => readPicture(picture, picture.naturalWidth, picture.naturalHeight);

  function tell(text, refused) {
    const said = document.createElement('p');
    said.textContent = text;
    if (refused) said.className = 'refused';
    saidBox.append(said);
    while (saidBox.childElementCount > 5) saidBox.firstElementChild.remove();
    state.cameraSaid.push(text);
  }

  // Why the camera cannot be had, and what to do, in the words a teacher needs in front of a class.
  const typing = ' Die Codes lassen sich weiter eintippen oder einfügen.';
  function whyNot(error) {
    if (!window.isSecureContext) {
      return 'Die Kamera geht nur auf einer sicheren Seite: über https://, auf diesem Gerät (localhost) oder ' +
        'als Datei geöffnet. Öffnen Sie die Seite so.' + typing;
    }
    if (error === null) return 'Dieser Browser gibt Seiten keine Kamera. Nehmen Sie einen anderen Browser.' + typing;
    switch (error.name) {
      case 'NotAllowedError':
      case 'SecurityError':
        return 'Die Kamera ist dieser Seite nicht erlaubt. Erlauben Sie sie in den Einstellungen des Browsers ' +
          'für diese Seite (meist beim Schloss oder Symbol vor der Adresse) und drücken Sie noch einmal „Kamera“.' + typing;
      case 'NotFoundError':
      case 'OverconstrainedError':
        return 'Keine Kamera gefunden. Schließen Sie eine an oder nehmen Sie ein Gerät mit Kamera und drücken ' +
          'Sie noch einmal „Kamera“.' + typing;
      case 'NotReadableError':
      case 'AbortError':
        return 'Die Kamera ist belegt oder gestört: Schließen Sie Programme, die sie benutzen, und drücken Sie ' +
          'noch einmal „Kamera“.' + typing;
      default:
        return 'Die Kamera ließ sich nicht öffnen (' + error.name + ').' + typing;
    }
  }

  async function start(wanted) {
    problemBox.replaceChildren();
    if (!window.isSecureContext || !navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      problemBox.textContent = whyNot(null);
      return;
    }
    // The camera at the back first (a tablet held towards the pupils' screens), else the one there is.
    const video = wanted ? { deviceId: { exact: wanted } } : { facingMode: { ideal: 'environment' } };
    video.width = { ideal: 1280 };
    video.height = { ideal: 720 };
    let opened;
    try {
      opened = await navigator.mediaDevices.getUserMedia({ video: video, audio: false });
    } catch (error) {
      problemBox.textContent = whyNot(error);
      return;
    }
    if (view.hidden) {  // closed while the browser asked
      opened.getTracks().forEach((track) => track.stop());
      return;
    }
    stop();
    stream = opened;
    const track = stream.getVideoTracks()[0];
    deviceId = track.getSettings().deviceId || null;
    picture.srcObject = stream;
    picture.hidden = false;
    button.setAttribute('aria-pressed', 'true');
    try {
      await picture.play();
    } catch (error) {
      // A picture that cannot play is still looked at as its frames come.
    }
    devices = (await navigator.mediaDevices.enumerateDevices()).filter((device) => device.kind === 'videoinput');
    switchButton.hidden = devices.length < 2;
    page.say('Die Kamera ist an; halten Sie die QR-Codes der Läufe einen nach dem anderen davor.');
    look();
  }

  function stop() {
    clearTimeout(timer);
    timer = 0;
    if (stream !== null) stream.getTracks().forEach((track) => track.stop());
    stream = null;
    picture.srcObject = null;
    picture.hidden = true;
    switchButton.hidden = true;
    button.setAttribute('aria-pressed', 'false');
  }

  button.addEventListener('click', () => {
    if (stream === null) {
      start(null);
    } else {
      stop();
      page.say('Die Kamera ist aus.');
    }
  });
  switchButton.addEventListener('click', () => {
    if (devices.length < 2) return;
    const at = devices.findIndex((device) => device.deviceId === deviceId);
    start(devices[(at + 1) % devices.length].deviceId);
  });
  // The view closed, the camera is let go (its light goes off).
  new MutationObserver(() => { if (view.hidden) stop(); }).observe(view, { attributes: true, attributeFilter: ['hidden'] });

  function look() {
    timer = 0;
    if (stream === null) return;
    if (picture.readyState >= 2 && picture.videoWidth > 0 && picture.videoHeight > 0) {
      const started = performance.now();
      const found = readPicture(picture, picture.videoWidth, picture.videoHeight);
      state.cameraLooks += 1;
      state.cameraLookMillis = performance.now() - started;
      if (found !== null && found !== '') read(found);
    }
    timer = setTimeout(look, lookEvery);
  }

  // The same code seen again while it is held up is the same code: said once.
  let lastText = '';
  let lastSeen = -Infinity;
  const heldFor = 3000;
  function read(text) {
    const now = performance.now();
    const again = text === lastText && now - lastSeen < heldFor;
    lastText = text;
    lastSeen = now;
    if (again) return;
    state.cameraCodes += 1;
    const line = text.trim();
    const colon = line.lastIndexOf(':');
    const name = colon >= 0 ? line.slice(0, colon).trim() : '';
    const code = (colon >= 0 ? line.slice(colon + 1) : line).trim();
    // A code's symbols, dashes and blanks, or it is no class's line (a link, a comment as the field takes
    // one, a text of several lines).
    if (/[\r\n]/.test(line) || line.startsWith('#') || !/^[0-9A-Za-z][0-9A-Za-z -]{3,}$/.test(code)) {
      tell('Kein Ergebniscode, übergangen.', true);
      return;
    }
    const who = name || code;
    if (page.classLines().includes(line)) {
      tell(who + ': schon aufgenommen', true);
      return;
    }
    const refused = page.classTake(line);
    tell(refused === '' ? who + ': aufgenommen' : who + ': ' + refused, refused !== '');
  }
})();

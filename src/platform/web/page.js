// The page's side of the web platform, run before the program (emcc --pre-js): the program starts
// once the fonts its texts are measured in have loaded, and the browser's events reach the C++
// objects that listen to them (Module.dispatch, from WebDom.cpp).

// The page shows the window as the program draws it at start (prerender.js) before the program
// runs. A click on one of its buttons is kept, and given to the program's own button once the
// program has shown its window: none is lost, and none is answered by a window that is only drawn.
var keptClicks = [];
function keepClick(event) {
  var button = event.target.closest && event.target.closest('.prerendered > button[id]');
  if (button) {
    keptClicks.push(button.id);
    event.preventDefault();
    event.stopPropagation();
  }
}
document.addEventListener('click', keepClick, true);
function giveKeptClicks() {
  document.removeEventListener('click', keepClick, true);
  keptClicks.splice(0).forEach(function (id) {
    var button = document.getElementById(id);
    if (button && button.tagName === 'BUTTON')
      button.click();
  });
}

// Loaded from a file of its own, or inline in the single-file page, which carries the program in it.
var ownFile = document.currentScript && document.currentScript.src;

// The program file, from which the application's title comes: Molvendra.js, or the single page.
// The site names it by its content's hash as well (Molvendra.1234abcd.js), which is no part of the title.
Module['programPath'] = ownFile ? new URL(ownFile).pathname.replace(/\.[0-9a-f]{8}(\.js)$/, '$1') : location.pathname;

// A browser fetches nothing beside a page opened from a file: say so, and what to open instead,
// rather than leaving the page blank.
var fromFile = ownFile && location.protocol === 'file:';
if (fromFile) {
  Module['instantiateWasm'] = function () { return {}; };
  document.querySelectorAll('.prerendered').forEach(function (e) { e.remove(); });
  var notice = document.createElement('main');
  notice.className = 'notice';
  notice.innerHTML = '<h1>Molvendraautomat</h1><p>Von einer Datei geöffnet, kann diese Seite ihr Programm nicht '
    + 'laden: Der Browser lädt es nur von einem Webserver.</p><p>Öffnen Sie stattdessen <b>Molvendra.html</b>, '
    + 'die neben diesem Ordner liegt: Sie enthält den ganzen Automaten in einer Datei. Oder stellen Sie diesen '
    + 'Ordner auf einen Webserver.</p>';
  document.body.append(notice);
}

// The program that cannot start says so in the window's place, and offers to load the page again,
// rather than leaving a window that only looks alive. Ten seconds: the program is about 100 KB as
// the server sends it, which even a slow mobile link brings in two or three; a server that has not
// delivered it by then is not going to, and a user waits about that long before giving up on a page.
var startLimit = 10000;
var started = false;
var failed = false;
var loading = null;
function failToStart(reason) {
  if (started || failed)
    return;
  failed = true;
  clearTimeout(startTimer);
  if (loading)
    loading.abort();
  // A click kept for the program goes nowhere now: none is given to a later one.
  keptClicks.length = 0;
  document.removeEventListener('click', keepClick, true);
  // The notice is loader.js's, which every page loads first (not there where the program is run
  // under node at build time).
  if (typeof molvendraCannotStart === 'function')
    molvendraCannotStart(reason);
}
var startTimer = null;
var givenAbort = Module['onAbort'];
Module['onAbort'] = function (what) {
  failToStart('Das Programm ist beim Start abgebrochen.');
  if (givenAbort)
    givenAbort(what);
};

// The program's WebAssembly: carried in the page (the single file), or fetched beside this script,
// where a missing file, a lost connection and a server that does not answer each end in the notice
// above with their reason.
if (!fromFile && !Module['wasmBinary']) {
  startTimer = setTimeout(function () {
    failToStart('Der Server hat nach ' + startLimit / 1000 + ' Sekunden noch nicht geantwortet.');
  }, startLimit);
  Module['instantiateWasm'] = function (imports, receive) {
    loading = new AbortController();
    var file = new URL('Molvendra.wasm', ownFile || location.href).href;
    fetch(file, { credentials: 'same-origin', signal: loading.signal }).then(function (response) {
      if (!response.ok)
        throw { reason: response.status === 404
          ? 'Der Server hat das Programm nicht gefunden (Fehler 404).'
          : 'Der Server hat das Programm nicht geliefert (Fehler ' + response.status + ').' };
      var streamed = /^application\/wasm\b/.test(response.headers.get('Content-Type') || '');
      var compiled = streamed ? WebAssembly.instantiateStreaming(response, imports)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
      return compiled.catch(function (e) {
        if (e && e.name === 'AbortError')
          throw e;
        throw { reason: 'Das Programm ist beschädigt oder läuft in diesem Browser nicht.' };
      });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (e) {
      failToStart(e && e.reason ? e.reason
        : navigator.onLine === false ? 'Dieses Gerät ist nicht mit dem Netz verbunden.'
        : 'Die Verbindung zum Server ist abgebrochen.');
    });
    return {};
  };
}

// The fonts load while the program does; without them the page still starts, measuring in
// whatever the browser has.
var fontsLoaded = fromFile ? null
  : Promise.all(['16px Arial', 'bold 16px Arial'].map(function (face) { return document.fonts.load(face); }))
    .catch(function () {});

// The drawn window is in use once its texts show in their fonts: a click on it is kept from here on.
if (fontsLoaded && document.querySelector('.prerendered'))
  fontsLoaded.then(function () {
    if (document.querySelector('.prerendered'))
      performance.mark('molvendra-interactive');
  });

// The drawn window is painted before the program takes it over: a program that is ready sooner
// would otherwise hold the page's first paint back by the time it takes to start. The first frame
// is over once a task after its animation frame runs; a hidden page paints nothing to wait for.
var painted = false;
var afterPaint = [];
requestAnimationFrame(function () {
  setTimeout(function () {
    painted = true;
    afterPaint.splice(0).forEach(function (run) { run(); });
  });
});
function afterFirstPaint(run) {
  if (painted || !document.querySelector('.prerendered') || document.visibilityState === 'hidden')
    run();
  else
    afterPaint.push(run);
}

Module['onRuntimeInitialized'] = function () {
  fontsLoaded.then(function () { afterFirstPaint(startProgram); });
};

function startProgram() {
  if (failed)
    return;
  started = true;
  clearTimeout(startTimer);
  try {
    Module['start']();
  } catch (e) {
    // The event loop leaves the entry this way and keeps the program alive; a fatal error ends it.
    if (e !== 'unwind' && !(e instanceof ExitStatus))
      throw e;
  }
  giveKeptClicks();
  offline();
}

// The site's page (the one with a manifest) keeps itself for use without a network, once the
// window is up: registering earlier would compete with the program's own loading.
function offline() {
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)
      && document.querySelector('link[rel=manifest]'))
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline use: ' + e); });
}

// The focus ring shows while the keyboard is in use: from a key on, until a press of the mouse or a touch.
addEventListener('keydown', function () { document.documentElement.classList.add('keyboard'); }, true);
addEventListener('pointerdown', function () { document.documentElement.classList.remove('keyboard'); }, true);

// Hands `types` of events at `target` to the listener `id`; its answer true keeps the browser's own
// handling away.
Module['listen'] = function (target, id, types, capture) {
  types.forEach(function (type) {
    target.addEventListener(type, function (event) {
      if (Module['dispatch'](id, type, event))
        event.preventDefault();
    }, capture);
  });
};

// Size changes of `target` (the page's client area: scroll bars come and go) as the event "sized".
Module['observeSize'] = function (target, id) {
  new ResizeObserver(function () { Module['dispatch'](id, 'sized', null); }).observe(target);
};

// The decimal separator of the browser's language; empty when there is none to read.
var separators = {};
Module['decimalSymbol'] = function () {
  var language = navigator.language;
  if (!(language in separators)) {
    try {
      var part = new Intl.NumberFormat(language).formatToParts(1.5)
        .find(function (p) { return p.type === 'decimal'; });
      separators[language] = part ? part.value : '';
    } catch (e) {
      separators[language] = '';
    }
  }
  return separators[language];
};
// The browser takes a while to load a language's number formats the first time (15 to 20 ms): here,
// while the program itself is compiled, once this script has asked for it and the drawn window has
// been painted (the program, where it is ready by then, reads them as it starts).
afterFirstPaint(function () { setTimeout(Module['decimalSymbol']); });

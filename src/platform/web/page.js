// The page's side of the web platform, run before the program (emcc --pre-js): the program starts
// once the fonts its texts are measured in have loaded, and the browser's events reach the C++
// objects that listen to them (Module.dispatch, from Dom.cpp).

// The program file, from which the application's title comes.
Module['programPath'] = document.currentScript ? new URL(document.currentScript.src).pathname : '/Molvendra.js';

// The fonts load while the program does; without them the page still starts, measuring in
// whatever the browser has.
var fontsLoaded = Promise.all(['16px Arial', 'bold 16px Arial'].map(function (face) { return document.fonts.load(face); }))
  .catch(function () {});

Module['onRuntimeInitialized'] = function () {
  fontsLoaded.then(function () {
    try {
      Module['start']();
    } catch (e) {
      // The event loop leaves the entry this way and keeps the program alive; a fatal error ends it.
      if (e !== 'unwind' && !(e instanceof ExitStatus))
        throw e;
    }
  });
};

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
// The browser takes a while to load a language's number formats the first time: here, while the
// program itself is still loading.
Module['decimalSymbol']();

// Keeps the page for use without a network. Its files but the page itself carry their content's
// hash in their names (page-assets.py site): such a file never changes, and is answered from what
// was kept without asking the server. The page (and the notices) are asked of the network first,
// so that a new build is taken as soon as it is served, and given from what was kept when the
// network fails or has not answered within a few seconds.
'use strict';

// The build, and its files; both written when the site is made (page-assets.py site).
const build = 'molvendra';
const files = ['./', 'index.html', 'Molvendra.js', 'Molvendra.wasm', 'molvendra.css', 'MolvendraSans-Regular.woff2',
               'MolvendraSans-Bold.woff2', 'favicon.ico', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'icon-maskable-512.png', 'notices.html'];
// Three seconds: a server that answers at all sends the page within a fraction of one, and what
// was kept is at most one build old.
const patience = 3000;
const hashed = /\.[0-9a-f]{8}\.[a-z0-9]+$/;

// The first visit loaded the page before this worker ran: what it loaded is taken from the
// browser's cache where it may be, the page itself from the server.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(build).then((kept) => kept.addAll(files.map(
    (f) => new Request(f, { cache: hashed.test(f) ? 'default' : 'no-cache' })))).then(() => self.skipWaiting()));
});

// A new build replaces the old one whole: what older builds kept goes.
self.addEventListener('activate', (event) => event.waitUntil(
  caches.keys().then((names) => Promise.all(names.filter((n) => n !== build).map((n) => caches.delete(n))))
    .then(() => self.clients.claim())));

// The network's answer to `request`, kept once it has come whole; the event lasts until then.
function fetchAndKeep(event, request, from = request) {
  const answer = fetch(from);
  event.waitUntil(answer.then((response) => response.ok
    && caches.open(build).then((kept) => kept.put(request, response.clone()))).catch(() => {}));
  return answer;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin)
    return;
  const kept = caches.match(request, { ignoreSearch: true });
  if (hashed.test(url.pathname)) {
    event.respondWith(kept.then((answer) => answer || fetchAndKeep(event, request)));
    return;
  }
  // "no-cache": the browser's HTTP cache asks the server too, and never hands out an old page. A
  // navigation's request cannot be copied with options of its own.
  const fresh = request.mode === 'navigate' ? new Request(request.url, { cache: 'no-cache' })
                                            : new Request(request, { cache: 'no-cache' });
  const network = fetchAndKeep(event, request, fresh);
  // The network's answer, or what was kept once the network has failed or kept us waiting; with
  // nothing kept, the network's answer whenever it comes.
  event.respondWith(new Promise((resolve, reject) => {
    let timer = null;
    const fallBack = () => kept.then((answer) => (answer ? resolve(answer) : network.then(resolve, reject)));
    network.then((response) => { clearTimeout(timer); resolve(response); }, () => { clearTimeout(timer); fallBack(); });
    timer = setTimeout(fallBack, patience);
  }));
});

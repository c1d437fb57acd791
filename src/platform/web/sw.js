// Keeps the page for use without a network. Every request goes to the network first, so that a new
// build is taken as soon as it is served; what came is kept, and given when the network fails.
'use strict';

const cache = 'molvendra';
const files = ['./', 'index.html', 'Molvendra.js', 'Molvendra.wasm', 'molvendra.css', 'MolvendraSans-Regular.woff2',
               'MolvendraSans-Bold.woff2', 'favicon.ico', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'icon-maskable-512.png', 'notices.html'];

// The first visit loaded the page before this worker ran: the whole page is fetched once more.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cache).then((kept) => kept.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin)
    return;
  // "no-cache": the browser's HTTP cache asks the server too, and never hands out an old build. A
  // navigation's request cannot be copied with options of its own.
  const fresh = request.mode === 'navigate' ? new Request(request.url, { cache: 'no-cache' })
                                            : new Request(request, { cache: 'no-cache' });
  event.respondWith(fetch(fresh).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(cache).then((kept) => kept.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});

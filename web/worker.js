'use strict';
// Keeps every file of the page, so that it starts and plays with no network. The build names
// the cache after the files it holds. A new build's worker fills a cache of its own while the
// old one still serves; then it takes over for the next start of the page and deletes the old
// caches. A page already running is never reloaded, so no game is cut short.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'morbela-' + version;

self.addEventListener('install', event => {
  // Past the browser's own cache: a file it kept from an earlier build must not slip in.
  const fresh = files.map(file => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(cacheName)
    .then(cache => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(names
    .filter(name => name.startsWith('morbela-') && name !== cacheName)
    .map(name => caches.delete(name)))));
});

// From the cache first: the page starts at once, with or without a network.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then(cache => cache.match(event.request, { ignoreSearch: true, ignoreVary: true }))
    .then(kept => kept || fetch(event.request)));
});

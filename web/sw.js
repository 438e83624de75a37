// The page's service worker: keeps the page, the game and its data in a
// cache named for this build, so that the game starts without a network
// after its first load (from a phone's home screen too). The build writes
// the version below from the shipped files, so a new build installs a new
// cache and drops the old one; until it is in place the old one serves.
'use strict';

const VERSION = '@HARVESTER_WEB_VERSION@';
const CACHE = 'harvester-' + VERSION;
const FILES = ['./', 'index.html', 'shell.js', 'shell.css', 'harvester.js', 'harvester.wasm', 'harvester.data',
  'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so the new version's files come together.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('harvester-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache; a navigation with options in the
// query (?seed=7) is the same page. Anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(page ? 'index.html' : request, { ignoreSearch: page }))
    .then((hit) => hit || fetch(request)));
});

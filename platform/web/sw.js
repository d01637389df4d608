// The service worker: keeps every file of the app, so that after the first visit the page opens
// and plays with the network off. The build writes the file list and a version made from the
// files' contents in place of the two names below; a new version replaces the old cache whole.
const VERSION = '__GROVE_VERSION__';
const FILES = __GROVE_FILES__;
const CACHE = 'grove-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('grove-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The app's own files come from the cache first (the address's query, ?autoplay and the like, is
// not part of a file); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});

// The site's files kept for use without a network, and a new version of them taken as soon as the site
// has one. The page comes from the network first (revalidated, past the browser's own cache), so that a
// new version on the web space is the one shown at the next visit and is kept from then on; without a
// network, or when it gives no answer within a few seconds, the copy kept is shown. The manifest and the
// icons come from the copy kept. Every build's worker carries its build's fingerprint, so the browser sees
// a new worker with a new site: it installs it, and its copy replaces the old one.
'use strict';
const BUILD = '@BUILD@';
const SCOPE = self.registration.scope;
// Other programs on the same web space keep their caches under other names; this site's old ones go.
const PREFIX = 'wolkenhainer ' + SCOPE + ' ';
const CACHE = PREFIX + BUILD;
const PAGE = new URL('index.html', SCOPE).href;
const FILES = [@FILES@].map((name) => new URL(name, SCOPE).href);
const PATIENCE_MILLIS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((url) => new Request(url, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function withoutSearch(url) {
  const plain = new URL(url);
  plain.search = '';
  plain.hash = '';
  return plain.href;
}

// The page, whatever its address's words: from the network where it answers, else the copy kept.
async function page(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(PAGE);
  const fresh = fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' }).then(async (response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    await cache.put(PAGE, response.clone());
    return response;
  });
  if (kept === undefined) return fresh;
  const late = new Promise((resolve) => { setTimeout(() => resolve(kept), PATIENCE_MILLIS); });
  return Promise.race([fresh.catch(() => kept), late]);
}

async function keptFile(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(withoutSearch(request.url));
  return kept !== undefined ? kept : fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = withoutSearch(request.url);
  if (request.mode === 'navigate' && (url === SCOPE || url === PAGE)) {
    event.respondWith(page(request));
  } else if (FILES.includes(url)) {
    event.respondWith(keptFile(request));
  }
});

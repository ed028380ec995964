// The site's files kept for use without a network, and a new version of them taken as soon as the site
// has one. The page comes from the network first (revalidated, past the browser's own cache), so that a
// new version on the web space is the one shown at the next visit and is kept from then on; without a
// network, or when it gives no answer within a few seconds, the copy kept is shown. The program's
// WebAssembly, the manifest and the icons come from the copy kept. Every build's worker carries its
// build's fingerprint, so the browser sees a new worker with a new site: it installs it, and its copy
// replaces the old one.
'use strict';
const BUILD = '@BUILD@';
const SCOPE = self.registration.scope;
// Other programs on the same web space keep their caches under other names; this site's old ones go.
const PREFIX = 'wolkenhainer ' + SCOPE + ' ';
const CACHE = PREFIX + BUILD;
const PAGE = new URL('index.html', SCOPE).href;
// Every file kept, with its SHA-256.
const DIGESTS = new Map(Object.entries({
@FILES@}).map(([name, digest]) => [new URL(name, SCOPE).href, digest]));
const FILES = [...DIGESTS.keys()];
const PATIENCE_MILLIS = 4000;

// A file as the page was loaded with it, from the browser's own cache where it lies there, so that a first
// visit over a school's shared line fetches nothing twice (the worker starts once the program runs, after
// the page's own fetches); where that copy is not this build's (an older one, or none), from the web space
// past that cache. The page lies in the browser's cache under the address it was opened with (its words,
// or the folder's own address), which the worker's pages have. A web space that already has a newer build
// than this worker's fails the install: the newer worker follows.
async function keep(cache, url, opened) {
  const tries = opened.map((address) => [address, 'force-cache']).concat([[url, 'force-cache'], [url, 'reload']]);
  for (const [address, mode] of tries) {
    const response = await fetch(address, { cache: mode, credentials: 'same-origin' });
    if (!response.ok) continue;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if ([...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('') === DIGESTS.get(url)) {
      await cache.put(url, response);
      return;
    }
  }
  throw new Error(url + ' on the web space is not the build of this worker');
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([caches.open(CACHE), self.clients.matchAll({ type: 'window', includeUncontrolled: true })])
    .then(([cache, windows]) => {
      const opened = windows.map((client) => client.url).filter((url) => [SCOPE, PAGE].includes(withoutSearch(url)));
      return Promise.all(FILES.map((url) => keep(cache, url, url === PAGE ? opened : [])));
    })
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

// The page, whatever its address's words: from the network where it answers, else the copy kept. A new
// page from the network is not kept here: it may name another program's file, and its own worker keeps
// it with that.
async function page(request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(PAGE);
  const fresh = fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error('HTTP ' + response.status);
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

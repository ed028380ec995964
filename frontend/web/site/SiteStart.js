// Served from a web space, the page keeps itself for use without a network through its service worker,
// which also brings a new version of the site at the next visit. (A page opened from its file has none.)
// The worker is registered once the program runs: it then finds the page's files in the browser's cache
// instead of fetching them a second time, and takes nothing from the line before the title is shown.
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    const page = window.wolkenhainerPage;
    Promise.resolve(page && page.started).then(() => navigator.serviceWorker.register('service-worker.js')).catch(() => {});
  });
}

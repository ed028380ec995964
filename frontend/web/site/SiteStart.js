// Served from a web space, the page keeps itself for use without a network through its service worker,
// which also brings a new version of the site at the next visit. (A page opened from its file has none.)
'use strict';
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
}

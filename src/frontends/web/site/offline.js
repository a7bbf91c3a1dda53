// @ts-check
// Offline play and updates: the service worker keeps this build's site whole in one cache.
// When a new build's worker is ready, the open page offers to reload into it; the page never
// mixes the two.

/** @param {HTMLElement} offer the note with its Reload button @param {HTMLButtonElement} reload */
export function offerUpdates(offer, reload) {
  if (!('serviceWorker' in navigator)) return;  // a page over plain HTTP from elsewhere
  const workers = navigator.serviceWorker;
  let chosen = false;
  workers.addEventListener('controllerchange', () => {
    if (chosen) location.reload();
  });
  workers.register(new URL('service-worker.js', import.meta.url)).then((registration) => {
    // A worker waits only while an older build's controls this page.
    const offerIfWaiting = () => {
      if (registration.waiting && workers.controller) offer.hidden = false;
    };
    offerIfWaiting();
    registration.addEventListener('updatefound', () => {
      const incoming = registration.installing;
      incoming?.addEventListener('statechange', () => {
        if (incoming.state === 'installed') offerIfWaiting();
      });
    });
    reload.addEventListener('click', () => {
      chosen = true;
      if (registration.waiting) registration.waiting.postMessage('take-over');
      else location.reload();
    });
  }, () => {});  // no worker: the site plays as before, from the network
}

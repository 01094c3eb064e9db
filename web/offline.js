'use strict';
// Lets the browser keep the page for play without a network (worker.js) and offer to install
// it. The page loads this once the program has arrived, and the worker is registered when the
// page is idle: it fetches every file anew, which must not hold up the game's first start.
if ('serviceWorker' in navigator) {
  // Offline, a page the worker already serves finds no update: the next start tries again.
  const register = () => navigator.serviceWorker.register('worker.js').catch(error => {
    if (!navigator.serviceWorker.controller) console.warn('Morbela will not play offline: ' + error.message);
  });
  if (window.requestIdleCallback) requestIdleCallback(register, { timeout: 3000 });
  else setTimeout(register, 500);
}

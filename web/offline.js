'use strict';
// Lets the browser keep the page for play without a network (worker.js) and offer to install
// it. Only once the program has arrived and the page is idle: the worker fetches every file
// anew, and on a slow network or CPU that must not hold up the game's first start.
if ('serviceWorker' in navigator) {
  // Offline, a page the worker already serves finds no update: the next start tries again.
  const register = () => navigator.serviceWorker.register('worker.js').catch(error => {
    if (!navigator.serviceWorker.controller) console.warn('Morbela will not play offline: ' + error.message);
  });
  const whenIdle = () => window.requestIdleCallback
    ? requestIdleCallback(register, { timeout: 3000 }) : setTimeout(register, 500);
  const arrived = typeof program === 'undefined' ? Promise.resolve() : program;
  arrived.then(whenIdle, whenIdle);
}

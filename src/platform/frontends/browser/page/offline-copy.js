// SPDX-License-Identifier: GPL-2.0-or-later
// The site kept for offline play by its service worker (gibbetry-sw.js), and a word on the page,
// once, when this browser could not keep it: the game plays on.
import { lastingNote } from './page-note.js';

function notKept(why) {
  console.warn('Gibbetry will not be kept for offline play:', why);
  lastingNote('This browser could not keep a copy of Gibbetry for playing offline: the game plays on, but opening ' +
              'it again will need the connection.');
}

export function keepForOffline() {
  if (!('serviceWorker' in navigator)) {
    notKept('the browser offers no service worker to this page');
    return;
  }
  navigator.serviceWorker.register('gibbetry-sw.js').then((registration) => {
    const worker = registration.installing;
    if (!worker) return;  // kept already
    let installed = false;
    worker.addEventListener('statechange', () => {
      if (worker.state !== 'redundant') installed = installed || worker.state !== 'installing';
      // A copy of an older version, if any, still serves offline.
      else if (!installed && !registration.active) notKept('a file of the site could not be kept');
    });
  }, notKept);
}

// Ran to its end: the page's start looks for this mark on every module.
export const ranToItsEnd = true;

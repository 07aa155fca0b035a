// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the site for offline play. Its files are fetched whole into a cache named after this
// version of the site when the worker is installed, and every request for them is answered from
// that cache; a new deployment changes the version below (the build writes it), so the browser
// installs the new worker, which fetches the new files and drops the old cache. The page's files
// thus always come from one version together: never the game's script of one and its
// WebAssembly of another. Each cache is named after the worker's scope too, so that sites at two
// folders of one origin (/one/ and /two/) keep and drop only their own.
'use strict';

const VERSION = '@SITE_VERSION@';
const FILES = [@SITE_FILES@];
const scope = new URL(self.registration.scope);
const INDEX = new URL('index.html', scope).href;
// A scope's path has no blank (a URL writes it %20), so this prefix is no other scope's.
const OWN_CACHES = `gibbetry ${scope.pathname} `;
const CACHE = OWN_CACHES + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, which may still hold files of the version before.
    await cache.addAll(FILES.map((name) => new Request(new URL(name, scope), { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

// A cache of the workers before scopes were named (gibbetry-VERSION) is this scope's when it holds
// this scope's index page.
async function isOwnUnderTheOldName(name) {
  return /^gibbetry-[0-9a-f]{16}$/.test(name) && !!(await (await caches.open(name)).match(INDEX));
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(OWN_CACHES) ? name !== CACHE : await isOwnUnderTheOldName(name)) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.href)) return;
  // The site's folder itself, with or without a query (?seed=7), is its index page.
  const url = new URL(request.url);
  const key = url.origin + url.pathname === scope.href ? INDEX : request;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key, { ignoreSearch: true });
    // A request that asks past every cache (the page's first copy of the word list, which it
    // checks) goes to the server, and to the kept file only when the server cannot be reached.
    if (kept && request.cache === 'reload') return fetch(request).catch(() => kept);
    return kept || fetch(request);
  })());
});

// SPDX-License-Identifier: GPL-2.0-or-later
// Keeps the site for offline play. Its files are fetched whole into a cache named after this
// version of the site when the worker is installed, and every request for them is answered from
// that cache; a new deployment changes the version below (the build writes it), so the browser
// installs the new worker, which fetches the new files and drops the old cache. The page's files
// thus always come from one version together: never the game's script of one and its
// WebAssembly of another.
'use strict';

const VERSION = '@SITE_VERSION@';
const CACHE = `gibbetry-${VERSION}`;
const FILES = [@SITE_FILES@];
const scope = new URL(self.registration.scope);
const INDEX = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, which may still hold files of the version before.
    await cache.addAll(FILES.map((name) => new Request(new URL(name, scope), { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('gibbetry-') && name !== CACHE) await caches.delete(name);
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
    return kept || fetch(request);
  })());
});

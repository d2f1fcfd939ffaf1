// The page's files, kept for playing without a network, as one set per version of the page. A
// new version is fetched whole before it serves anything; a page keeps the set it was started
// from to its end, so an old page never meets a new module. The build writes the version (a hash
// of every file of the set) and the list of the files below.
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
const PREFIX = 'cirrolux-';
const CACHE = PREFIX + VERSION;
// Which set each open page was started from, kept beside the sets: a worker may be stopped and
// started again between two requests of one page.
const BOOK = `${PREFIX}pages`;
const bookEntry = (clientId) => new URL(`.pages/${encodeURIComponent(clientId)}`, self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    await dropUnused();
  })());
});

// A page that has started tells the worker, which then drops the sets no open page needs: the
// page it replaced has gone by then.
self.addEventListener('message', (event) => {
  if (event.data === 'started') event.waitUntil(dropUnused());
});

// The sets that no open page was started from go, but the newest.
async function dropUnused() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const book = await caches.open(BOOK);
  const used = new Set([CACHE]);
  for (const request of await book.keys()) {
    const clientId = decodeURIComponent(request.url.slice(request.url.lastIndexOf('/') + 1));
    if (open.has(clientId)) used.add(await (await book.match(request)).text());
    else await book.delete(request);
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== BOOK && !used.has(name)) await caches.delete(name);
  }
}

async function setOf(event) {
  const book = await caches.open(BOOK);
  if (event.request.mode === 'navigate') {
    if (event.resultingClientId) await book.put(bookEntry(event.resultingClientId), new Response(CACHE));
    return CACHE;
  }
  const entry = event.clientId ? await book.match(bookEntry(event.clientId)) : undefined;
  const name = entry ? await entry.text() : CACHE;
  return (await caches.has(name)) ? name : CACHE;
}

async function answer(event) {
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith('/') ? new URL('index.html', url).href : url.href;
  const cache = await caches.open(await setOf(event));
  return (await cache.match(key, { ignoreSearch: true })) ?? fetch(event.request);
}

// Only the set's own files are answered here. Anything else (the install icons, which the browser
// fetches when it installs the page or wants a larger icon) goes to the network as if there were
// no worker, and without a network fails as any image fails, not as the worker's error.
const scopePath = new URL(self.registration.scope).pathname;
function ofTheSet(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return false;
  if (request.mode === 'navigate') return true;
  const path = url.pathname;
  return path.startsWith(scopePath) && FILES.includes(path.slice(scopePath.length) || 'index.html');
}

self.addEventListener('fetch', (event) => {
  if (ofTheSet(event.request)) event.respondWith(answer(event));
});

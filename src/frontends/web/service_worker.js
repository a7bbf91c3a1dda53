// The site's service worker, written into the site by the build with its version and files
// (tools/finish_site.mjs). One cache holds one build whole: a page and its program always come
// from the same build, and a new build's worker takes over only once the page says so.
const kVersion = '@SITE_VERSION@';
const kFiles = ['@SITE_FILES@'];
const kCachePrefix = 'wexhollow-site-';
const kCache = kCachePrefix + kVersion;
// The site's folder, wherever the host put it.
const kScope = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  // Every file from the network (not the HTTP cache), so the cache is this build's alone.
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(
    kFiles.map((name) => new Request(new URL(name, kScope), { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks the waiting worker to take over when the player chose to reload.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The site's own files come from this build's cache, the page itself under any query
// (?seed=, ?replay=); anything else (a recording the address names) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(kScope)) return;
  const url = new URL(request.url);
  const name = url.href.slice(kScope.length).split(/[?#]/)[0];
  const isPage = request.mode === 'navigate' && (name === '' || name === 'index.html');
  if (!isPage && !kFiles.includes(name)) return;
  event.respondWith((async () => {
    const cached = await caches.match(new URL(isPage ? 'index.html' : name, kScope).href, { cacheName: kCache });
    return cached || fetch(request);
  })());
});

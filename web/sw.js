// Keeps the game's files so that, once loaded, it starts with the network off. The cache is named
// after the build, so a new build replaces the old one whole.
const CACHE = "bombo-@BUILD@";
const FILES = ["bombo.html", "board.html", "bombo.js", "bombo.wasm", "bombo.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
                .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith("bombo-") && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the cache (whatever the address's query); anything else, the
// connection check above all, goes to the network as asked.
self.addEventListener("fetch", function (e) {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf("/") + 1) || "bombo.html";
  if (!FILES.includes(name)) return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(name).then(function (hit) { return hit || fetch(e.request); });
  }));
});

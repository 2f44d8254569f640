// The page's service worker: it keeps the files of one build of the page, so that a reload
// without a network shows the window, and gives the page the program's files from its cache.
// A new build comes with a new sw.js (its build name below), which the browser finds on the
// next visit: it takes the new build's files, and drops the old ones once it is active.
"use strict";
var build = "@PROGRAM_BUILD@";
var cacheName = "matrix-class-" + build;
var files = ["./", "index.html", "device.js", "qtloader.js", "manifest.webmanifest",
             "matrix-class.svg", "icon-192.png", "icon-512.png",
             "Project1.js?build=" + build, "Project1.wasm?build=" + build];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) { return cache.addAll(files); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("matrix-class-") === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function keep(request, response) {
  if (response.ok && response.type === "basic") {
    var copy = response.clone();
    caches.open(cacheName).then(function (cache) { return cache.put(request, copy); });
  }
  return response;
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (/[?&]build=/.test(request.url)) {
    // A program file of one build never changes: the cached copy, else the server's.
    event.respondWith(caches.match(request).then(function (kept) {
      return kept || fetch(request).then(function (response) { return keep(request, response); });
    }));
    return;
  }
  // The page and its small files: the server's while it answers, asked again each time (a
  // server that sends no caching rules would have the browser keep an old page for a while),
  // so that an update shows at once; the cached copy without a network.
  var fresh = fetch(request.url, { cache: "no-cache", credentials: "same-origin" });
  event.respondWith(fresh.then(function (response) { return keep(request, response); },
    function () {
      return caches.match(request).then(function (kept) { return kept || Response.error(); });
    }));
});

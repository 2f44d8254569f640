// What the page does for the device it is on: the width of a screen narrower than the window,
// and the service worker that keeps the page's files for a visit without a network.
"use strict";
(function () {
  // The window at its place needs 880 CSS pixels. A screen narrower than that (a phone either
  // way up, a tablet upright) shows the whole page scaled to its width: the program's canvas
  // takes every touch, so the browser could neither pan nor pinch a page wider than the
  // screen, and the right part of the window would be out of reach.
  var windowWidth = 900;
  var viewport = document.getElementById("viewport");
  function fitWidth() {
    // (A desktop browser keeps to its window's width whatever the page says.)
    var narrow = window.screen && screen.width > 0 && screen.width < windowWidth;
    var wanted = narrow ? "width=" + windowWidth : "width=device-width, initial-scale=1";
    if (viewport && viewport.getAttribute("content") !== wanted)
      viewport.setAttribute("content", wanted);
  }
  fitWidth();
  window.addEventListener("resize", fitWidth);
  window.addEventListener("orientationchange", fitWidth);

  // Once the window is shown (its files are then in the browser's cache, so that the worker
  // takes them from there), the service worker keeps them: a reload with the network down
  // still shows the window, and a new build replaces them on the next visit (sw.js).
  window.addEventListener("matrix-class-shown", function () {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(function () {});
  });
})();

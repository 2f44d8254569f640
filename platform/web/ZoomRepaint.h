// The window drawn anew where the browser's zoom, the screen's pixel ratio or the page's size
// changes.
#pragma once

// Watches the page's device pixel ratio, which the browser's zoom changes too, the scale of a
// phone's view and the canvas's size, and at each change has every shown window draw itself
// whole (at a change of the ratio, after Qt's screen has taken the canvas's new size).
void WatchPageZoom();

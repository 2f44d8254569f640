// The window drawn anew where the browser's zoom or the screen's pixel ratio changes.
#pragma once

// Watches the page's device pixel ratio, which the browser's zoom changes too, and at each
// change has Qt's screen take the canvas's new size and every shown window draw itself whole.
void WatchPageZoom();

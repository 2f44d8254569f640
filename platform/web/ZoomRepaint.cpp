// The window drawn anew where the browser's zoom, the screen's pixel ratio or the page's size
// changes.
//
// Qt 6.4's web platform reads the page's device pixel ratio afresh wherever it asks for it, but
// tells no window that it changed. A window's backing store sees the new ratio only as the
// next part of the window is painted: it is then made again at the new ratio, and only that
// part is drawn into it, so the rest of the window shows whatever the new image held (after a
// click at 110 %, most of it a sheared band and dotted diagonal lines). Every shown window is
// therefore drawn whole as the ratio changes, which makes its store again with every pixel
// painted.
//
// A phone turned on its side does the same: the page, scaled to the screen's width, is scaled
// anew, and Qt's ratio is the page's times that scale (from 1.3 to 2.8 on a phone of 390 × 844
// at ratio 3); after the next tap the window was a band and dotted lines but for the control
// tapped. So every shown window is drawn whole at each change of the view's scale and of the
// canvas's size too.
#include "platform/web/ZoomRepaint.h"

#include <QApplication>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

void watchRatio();

void repaintWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

void ratioChanged(emscripten::val)
{
    using emscripten::val;
    // Qt's screen takes the canvas's size and ratio now, whichever of the browser's events
    // comes first.
    const val resizeScreens = val::module_property("qtResizeAllScreens");
    if (!resizeScreens.isUndefined())
        resizeScreens(val::undefined());
    repaintWindows();
    watchRatio();
}

void canvasResized(emscripten::val, emscripten::val)
{
    repaintWindows();
}

void viewResized(emscripten::val)
{
    repaintWindows();
}

// A media query of the present ratio stops matching at the next change of it, once. The ratio
// is written as the browser writes the number, every digit of it, so that the query matches it.
void watchRatio()
{
    using emscripten::val;
    const val window = val::global("window");
    const std::string ratio = window["devicePixelRatio"].call<std::string>("toString");
    val query = window.call<val>("matchMedia", val("(resolution: " + ratio + "dppx)"));
    val once = val::object();
    once.set("once", true);
    query.call<void>("addEventListener", val("change"),
                     val::module_property("matrixPageRatioChanged"), once);
}

// Qt's screen follows the canvas's size with an observer of its own, made before this one, and
// the scale of a phone's or a tablet's view (a pinch, a page scaled to a new width) with a
// listener of its own, added before this one, since its ratio is the page's times that scale;
// so the browser tells Qt first, and the windows are then painted at what Qt has taken.
void watchCanvasSize()
{
    using emscripten::val;
    const val viewport = val::global("window")["visualViewport"];
    if (!viewport.isUndefined())
        viewport.call<void>("addEventListener", val("resize"),
                            val::module_property("matrixPageViewResized"));
    const val observerType = val::global("ResizeObserver");
    const val canvas = val::global("document").call<val>("getElementById", std::string("qtcanvas"));
    if (observerType.isUndefined() || canvas.isNull() || canvas.isUndefined())
        return;
    val observer = observerType.new_(val::module_property("matrixPageCanvasResized"));
    observer.call<void>("observe", canvas);
}

} // namespace

EMSCRIPTEN_BINDINGS(matrixPageZoom)
{
    emscripten::function("matrixPageRatioChanged", &ratioChanged);
    emscripten::function("matrixPageCanvasResized", &canvasResized);
    emscripten::function("matrixPageViewResized", &viewResized);
}

void WatchPageZoom()
{
    watchRatio();
    watchCanvasSize();
}

// The window drawn anew where the browser's zoom or the screen's pixel ratio changes.
//
// Qt 6.4's web platform reads the page's device pixel ratio afresh wherever it asks for it, but
// tells no window that it changed. A window's backing store sees the new ratio only as the
// next part of the window is painted: it is then made again at the new ratio, and only that
// part is drawn into it, so the rest of the window shows whatever the new image held (after a
// click at 110 %, most of it a sheared band and dotted diagonal lines). Every shown window is
// therefore drawn whole as the ratio changes, which makes its store again with every pixel
// painted.
#include "platform/web/ZoomRepaint.h"

#include <QApplication>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

void watchRatio();

void ratioChanged(emscripten::val)
{
    using emscripten::val;
    // Qt's screen takes the canvas's size and ratio now, whichever of the browser's events
    // comes first.
    const val resizeScreens = val::module_property("qtResizeAllScreens");
    if (!resizeScreens.isUndefined())
        resizeScreens(val::undefined());
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
    watchRatio();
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

} // namespace

EMSCRIPTEN_BINDINGS(matrixPageZoom)
{
    emscripten::function("matrixPageRatioChanged", &ratioChanged);
}

void WatchPageZoom()
{
    watchRatio();
}

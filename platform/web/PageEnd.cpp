// The program's end in a web page. On a desktop the program ends when its window closes
// («Выход», the frame's close button); in a page Qt's message loop never returns, and the
// window would stay drawn, taking no input. So the page is told, with the event
// "matrix-class-ended", and says in the window's place that the program has ended.
#include <QCoreApplication>
#include <QGuiApplication>

#include <emscripten/val.h>

#include <string>

namespace {

void tellPageAtEnd()
{
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, [] {
        using emscripten::val;
        val::global("window").call<void>(
            "dispatchEvent", val::global("Event").new_(std::string("matrix-class-ended")));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(tellPageAtEnd)

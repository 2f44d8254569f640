// The window on an X screen of too few bits a pixel for Qt to paint on.
#include "platform/desktop/ShallowScreen.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QWidget>

#include <cstdio>

namespace {

// Holds back the paint events of a widget whose window's backing store has no paint engine.
class UnpaintedWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QBackingStore *store = static_cast<QWidget *>(watched)->window()->backingStore();
        QPaintDevice *device = store ? store->paintDevice() : nullptr;
        return device && !device->paintEngine();
    }
};

} // namespace

std::string ShallowScreenMessage(std::string_view program, int depth)
{
    const std::string name(program), bits = std::to_string(depth);
    return name + ": на экране " + bits
           + " бит на пиксель, и Qt не рисует на нём окна: окно останется пустым; дайте экрану 16 "
             "или 24 бита на пиксель.\n"
           + name + ": the screen has " + bits
           + " bits a pixel, on which Qt draws no window: the window stays blank; give the "
             "screen 16 or 24 bits a pixel.\n";
}

void GuardShallowScreen(std::string_view program)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen || screen->depth() > 8)
        return;
    std::fputs(ShallowScreenMessage(program, screen->depth()).c_str(), stderr);
    qApp->installEventFilter(new UnpaintedWindows(qApp));
}

// The wheel over the window scrolls the page where no control takes it.
//
// Qt 6.4's web platform keeps every wheel turn over a window from the browser, used or not, so
// a page larger than the browser's view did not scroll under the window: on a laptop's
// 1366 × 768 the bottom of the window stayed out of reach. A turn that no control used goes on
// to the window it is in (Qt hands it up from child to parent), and there it scrolls the page.
#include "platform/web/PageWheel.h"

#include <QWheelEvent>
#include <QWidget>

#include <utility>

TPageWheel::TPageWheel(QObject *parent, std::function<void(QPoint)> scrollPage)
    : QObject(parent), scrollPage(std::move(scrollPage))
{
}

bool TPageWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !event->spontaneous() || !watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    // A main window's, not a popup menu's or a box's, which stay where they are.
    if (!widget->isWindow() || widget->windowType() != Qt::Window)
        return false;
    const auto *wheel = static_cast<QWheelEvent *>(event);
    // The platform gives the browser's own distance, in the page's pixels; a wheel's notch
    // in eighths of a degree where it gives none (120 a notch, 15 degrees: three lines).
    QPoint delta = wheel->pixelDelta();
    if (delta.isNull())
        delta = wheel->angleDelta() * 40 / 120;
    scrollPage(-delta);
    return false;
}

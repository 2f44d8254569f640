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

std::optional<QPoint> PageScrollOf(const QObject *watched, const QWheelEvent &turn)
{
    if (!watched->isWidgetType())
        return std::nullopt;
    const auto *widget = static_cast<const QWidget *>(watched);
    if (!widget->isWindow() || widget->windowType() != Qt::Window)
        return std::nullopt;
    QPoint delta = turn.pixelDelta();
    if (delta.isNull())
        delta = turn.angleDelta() * 40 / 120;
    return -delta;
}

bool TPageWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !event->spontaneous())
        return false;
    if (const auto distance = PageScrollOf(watched, *static_cast<QWheelEvent *>(event)))
        scrollPage(*distance);
    return false;
}

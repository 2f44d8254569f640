// The form's controls scrolled inside its client area.
#include "platform/controls/ControlScroller.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

ControlScroller::ControlScroller(QWidget &form, QSize extent)
    : QObject(&form), form(form), extent(extent), horizontal(new QScrollBar(Qt::Horizontal, &form)),
      vertical(new QScrollBar(Qt::Vertical, &form))
{
    horizontal->setObjectName(QStringLiteral("HorizontalScrollBar"));
    vertical->setObjectName(QStringLiteral("VerticalScrollBar"));
    for (QScrollBar *bar : {horizontal, vertical}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(20);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollTo({horizontal->value(), vertical->value()});
        });
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { bringIntoView(now); });
    form.installEventFilter(this);
    layOut();
}

int ControlScroller::BarExtent(const QWidget &form)
{
    return form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
}

bool ControlScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &form)
        return false;
    if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange)
        layOut();
    // A wheel turned over the form, or over a control that does not scroll itself.
    if (event->type() == QEvent::Wheel && (vertical->isVisible() || horizontal->isVisible())) {
        QCoreApplication::sendEvent(vertical->isVisible() ? vertical : horizontal, event);
        return true;
    }
    return false;
}

void ControlScroller::layOut()
{
    const int bar = BarExtent(form);
    QSize view = form.size();
    bool across = extent.width() > view.width();
    bool down = extent.height() > view.height();
    // A bar along one side takes room from the other.
    down = down || (across && extent.height() > view.height() - bar);
    across = across || (down && extent.width() > view.width() - bar);
    if (across)
        view.rheight() -= bar;
    if (down)
        view.rwidth() -= bar;
    view = view.expandedTo(QSize(0, 0));

    horizontal->setGeometry(0, view.height(), view.width(), bar);
    vertical->setGeometry(view.width(), 0, bar, view.height());
    horizontal->setRange(0, across ? extent.width() - view.width() : 0);
    vertical->setRange(0, down ? extent.height() - view.height() : 0);
    horizontal->setPageStep(std::max(1, view.width()));
    vertical->setPageStep(std::max(1, view.height()));
    horizontal->setVisible(across);
    vertical->setVisible(down);
    horizontal->raise();
    vertical->raise();
    scrollTo({horizontal->value(), vertical->value()});
}

void ControlScroller::scrollTo(QPoint place)
{
    const QPoint by = offset - place;
    if (by.isNull())
        return;
    offset = place;
    for (QWidget *control : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != horizontal && control != vertical && !control->isWindow())
            control->move(control->pos() + by);
}

void ControlScroller::bringIntoView(QWidget *focused)
{
    if (!focused || focused->window() != &form || focused == &form)
        return;
    // Where the control lies among the controls, unscrolled.
    const QRect place =
        QRect(focused->mapTo(&form, QPoint(0, 0)), focused->size()).translated(offset);
    const QSize view(vertical->isVisible() ? vertical->x() : form.width(),
                     horizontal->isVisible() ? horizontal->y() : form.height());
    // Along each axis: as little as shows the whole control, its start where it is larger.
    const auto shown = [](int at, int start, int length, int viewLength) {
        if (start < at || length > viewLength)
            return start;
        return std::max(at, start + length - viewLength);
    };
    horizontal->setValue(shown(offset.x(), place.left(), place.width(), view.width()));
    vertical->setValue(shown(offset.y(), place.top(), place.height(), view.height()));
}

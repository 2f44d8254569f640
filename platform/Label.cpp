// The label: a caption that sizes itself to its text.
#include "platform/Label.h"

#include <QAccessible>
#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {

// The room a label has to grow into: up to the nearest sibling to its right that shares its
// row, or up to the inside of its parent's frame.
int labelRoom(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return INT_MAX;
    const QRect own = label->geometry();
    int end = parent->contentsRect().right() + 1;
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling == label || other.left() < own.left())
            continue;
        if (other.top() <= own.bottom() && other.bottom() >= own.top())
            end = std::min(end, other.left());
    }
    return end - own.left();
}

} // namespace

TLabel::TLabel(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

int TLabel::CaptionShortfall(const QFont &font) const
{
    if (text().isEmpty())
        return 0;
    return lacking(QFontMetrics(font).horizontalAdvance(text()), labelRoom(this));
}

String TLabel::Caption() const
{
    return FromQString(text());
}

void TLabel::SetCaption(const String &caption)
{
    setText(ToQString(caption));
    adjustSize();
    // Qt tells a screen reader of a new text only for a label that has no name of its own.
    if (!accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

// The label: a caption that sizes itself to its text.
#include "platform/controls/Label.h"

#include "platform/typography/CaptionCover.h"

#include <QAccessible>
#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {

// The room a label has to grow into: up to the nearest control to its right that shares its
// row, clear of it, or up to the inside of its parent's frame.
int labelRoom(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return INT_MAX;
    int room = parent->contentsRect().right() + 1 - label->x();
    for (const QRect &other : ControlsOver(label, QRect(0, 0, room, label->height())))
        if (other.left() >= 0)
            room = std::min(room, other.left() - CaptionClearance);
    return room;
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
    // The label takes the width of its text's bounding box, which may pass its advance.
    const QFontMetrics metrics(font);
    const int width =
        std::max(metrics.horizontalAdvance(text()),
                 metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text()).width());
    return lacking(width, labelRoom(this));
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

void TLabel::SetCaptionOf(TLabel *value)
{
    // Qt reports a label's buddy as the control it labels, in both directions.
    setBuddy(value);
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        adjustSize();
}

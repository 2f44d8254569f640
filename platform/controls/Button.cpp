// The push button.
#include "platform/controls/Button.h"

#include "platform/kernel/Application.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

TButton::TButton(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    setText(ToQString(caption));
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        Application->Dispatch(this, [this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

int TButton::CaptionShortfall(const QFont &font) const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The style keeps a margin between the caption and the button's bevel.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    return std::max(lacking(textWidth(font, text()) + margin, contents.width()),
                    lacking(QFontMetrics(font).height(), contents.height()));
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses a focused button at once, as the space bar does on its release; the keypad's
    // Enter comes with the keypad's modifier and no other.
    if (isEnter(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// What every control of the layer shares, on Qt Widgets: its name, its place and its visibility
// (TControl), its place given as TBounds, and the types of its events.
//
// Spelling: the form, and a test when it acts on the window as the user does, use this layer's
// capitalised members only (Text, SetText, SetVisible, SetFocus, Click, ...). The lower-case
// members each control inherits from its Qt widget are the layer's own means, open to a test only
// to check what Qt draws or reports (geometry, fonts, focus, accessibility).
#pragma once

#include "platform/text/QtText.h"
#include "platform/typography/Emboldening.h"

#include <QKeyEvent>
#include <QWidget>

#include <functional>

using TObject = QObject;
using TChar = char16_t;
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TKeyPressEvent = std::function<void(TObject *Sender, TChar &Key)>;

// Left, top, width and height in pixels inside the parent.
struct TBounds {
    int Left, Top, Width, Height;
};

// What every control shares: its name, its place in the parent, and whether it is shown.
template <class Widget>
class TControl : public Widget {
public:
    TControl(QWidget *parent, const char *name, TBounds bounds) : Widget(parent)
    {
        this->setObjectName(QString::fromLatin1(name));
        this->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }

    // The control's own visibility, whatever its parent's.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }

    // Gives the control the keyboard focus.
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }

    // What a screen reader reads the control by, where its caption does not say it.
    String AccessibleName() const { return FromQString(this->accessibleName()); }
    void SetAccessibleName(const String &name) { this->setAccessibleName(ToQString(name)); }

    // The caption in the bold weight of the control's font, emboldened where that would look
    // regular (see Emboldening.h).
    void SetBold(bool bold)
    {
        QFont font = this->font();
        font.setBold(bold);
        this->setFont(font);
        if (bold)
            EmboldenBoldCaptions(this);
    }
};

// Whether the key is Enter, on the main keyboard or the keypad.
inline bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The push button.
#pragma once

#include "platform/controls/Control.h"
#include "platform/typography/Captioned.h"

#include <QPushButton>

// A push button; a click, Enter or the space bar on it runs OnClick. Never a default button.
class TButton : public TControl<QPushButton>, public TCaptioned {
public:
    TButton(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    // Presses the button as a click does.
    void Click() { this->click(); }

    int CaptionShortfall(const QFont &font) const override;

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

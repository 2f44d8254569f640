// The group box: a framed group of controls under a caption.
#pragma once

#include "platform/controls/Control.h"
#include "platform/typography/Captioned.h"

#include <QGroupBox>

// A framed group of controls under a caption. Its title has room for its text and an indent of
// 8 pixels at each side (see titleShortfall).
class TGroupBox : public TControl<QGroupBox>, public TCaptioned {
public:
    TGroupBox(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    int CaptionShortfall(const QFont &font) const override;
};

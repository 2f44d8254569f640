// The group box: a framed group of controls under a caption.
#pragma once

#include "platform/controls/Control.h"
#include "platform/typography/Captioned.h"

#include <QGroupBox>

// A framed group of controls under a caption.
class TGroupBox : public TControl<QGroupBox>, public TCaptioned {
public:
    TGroupBox(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    int CaptionShortfall(const QFont &font) const override;
};

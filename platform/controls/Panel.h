// The panel: a raised frame that holds other controls.
#pragma once

#include "platform/controls/Control.h"

#include <QFrame>

// A raised, captionless panel that holds other controls; a screen reader sees it as a group.
class TPanel : public TControl<QFrame> {
    Q_OBJECT

public:
    TPanel(QWidget *parent, const char *name, TBounds bounds);
};

// The panel: a raised frame that holds other controls.
#include "platform/controls/Panel.h"

TPanel::TPanel(QWidget *parent, const char *name, TBounds bounds) : TControl(parent, name, bounds)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

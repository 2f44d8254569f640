// The group box: a framed group of controls under a caption.
#include "platform/controls/GroupBox.h"

#include "platform/controls/GroupFrameStyle.h"

TGroupBox::TGroupBox(QWidget *parent, const char *name, TBounds bounds, const String &caption)
    : TControl(parent, name, bounds)
{
    if (QStyle *style = groupBoxStyle())
        setStyle(style);
    setTitle(ToQString(caption));
}

int TGroupBox::CaptionShortfall(const QFont &font) const
{
    return titleShortfall(this, font);
}

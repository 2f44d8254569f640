// A control with a caption, and the measures of what a caption lacks to show whole.
#pragma once

#include <QFont>
#include <QString>

class QGroupBox;

// A control with a caption, which its window fits to it when first shown (see CaptionFitting.h).
class TCaptioned {
public:
    virtual ~TCaptioned() = default;

    // How many pixels the caption lacks to show whole in the control with the given font; 0 when
    // it fits.
    virtual int CaptionShortfall(const QFont &font) const = 0;
};

// How far needed exceeds room; 0 when it does not.
int lacking(int needed, int room);

// The width of text in the font, an underlined mnemonic letter's marker left out.
int textWidth(const QFont &font, const QString &text);

// How many pixels a group's title lacks to show whole between the frame's indents in the font:
// the title's width and 8 pixels at each side against the group's width; 0 for no title.
int titleShortfall(const QGroupBox *group, const QFont &font);

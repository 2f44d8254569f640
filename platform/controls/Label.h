// The label: a caption that sizes itself to its text.
#pragma once

#include "platform/controls/Control.h"
#include "platform/typography/Captioned.h"

#include <QLabel>

// A caption that sizes itself to its text, growing to the right. A label given an accessible
// name names the value it shows, and a screen reader reads both: "name: caption". A label that
// shows a value beside a caption label is read by its own text, labelled by that caption label
// (SetCaptionOf), so that reading the window line by line tells each caption once. The caption
// has room up to the next control on its row or the edge of its parent.
// At its edges: the room ends CaptionClearance pixels before that control, or at the last pixel
// inside the parent's frame; a caption exactly as wide lacks nothing, one pixel wider lacks one.
// A new caption is told to a screen reader as the label's new name, named or not.
class TLabel : public TControl<QLabel>, public TCaptioned {
    Q_OBJECT

public:
    TLabel(QWidget *parent, const char *name, TBounds bounds, const String &caption);

    String Caption() const;
    void SetCaption(const String &caption);
    // This label is the caption of the label that shows a value: a screen reader finds each
    // through the other (labelled by, label for).
    void SetCaptionOf(TLabel *value);

    int CaptionShortfall(const QFont &font) const override;

protected:
    void changeEvent(QEvent *event) override;
};

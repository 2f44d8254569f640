// The room a caption has among the controls of its window: the controls laid over a control's
// area, shown or not (one hidden at first, as a field that comes with a choice, is shown later),
// and the words of a caption they would hide.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QFont;
class QWidget;

// Pixels a caption keeps clear of a control beside it, so that the two do not touch.
inline constexpr int CaptionClearance = 3;

// The rectangles, in the control's own coordinates, of the other controls of its window that lie
// over the area: the children of the control's parent and of each of the parent's ancestors, but
// the control and the controls that hold it.
std::vector<QRect> ControlsOver(const QWidget *control, const QRect &area);

// How many pixels a caption written from the left of the line, in the font, lacks for every word
// of it to keep clear of the controls: a word before a control has to end earlier, a word after
// one to start later; 0 when no word comes near one.
int WordsCovered(const QString &caption, const QFont &font, const QRect &line,
                 const std::vector<QRect> &controls);

// Bold captions that look bold. A family's bold face may draw a short text at a small size no
// heavier than its regular face: under Wine, Liberation Sans Bold at 11 pixels follows its
// font's smoothing table and is drawn smoothed, its stems hinted to one pixel, beside the regular
// face drawn sharp, and looks the lighter of the two. Such a caption is drawn a second time one
// device pixel to the right, as Windows emboldens a face that has no bold cut.
// The ink is counted over the whole text with room on every side, so that no stroke of a wide or
// tall text falls outside the count; the style that emboldens a control goes with the control.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

// How much more ink, at the least, a bold caption has than the regular one for it to look bold.
inline constexpr double BoldInkRatio = 1.25;

// The ink of the text drawn in the font at the device pixel ratio: the number of device pixels
// it covers three quarters or more.
double TextInk(const QFont &font, const QString &text, qreal devicePixelRatio);

// Whether the font's bold weight draws the text with at least BoldInkRatio times the ink of its
// regular weight.
bool BoldLooksBold(const QFont &font, const QString &text, qreal devicePixelRatio);

// Has the control draw its bold captions emboldened wherever its font's bold would look regular.
void EmboldenBoldCaptions(QWidget *control);

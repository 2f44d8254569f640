// Captions that fit their controls: the measure of what a caption lacks, and the switch to a
// condensed family of the same size for a caption too wide for its control in its own font.
#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

// The condensed families tried, in this order, for a caption that does not fit.
QStringList CondensedFamilies();

// How many pixels the caption of a button, label, group box or radio group (its title and every
// item) lacks to show whole in the control with the given font; 0 when it fits. A label, which
// grows to the right with its text, has room up to the next control on its row or the edge of
// its parent. Any other control has no caption and lacks nothing.
int CaptionShortfall(const QWidget *control, const QFont &font);

// Gives controls that should look alike one font: their own when every caption fits, or else
// the same with the first installed condensed family in which all fit; failing that, the one
// that leaves the least lacking.
void FitCaptionsTogether(std::initializer_list<QWidget *> alike);

// Fits the caption of every control inside the window on its own, as it stands now.
void FitCaptions(QWidget *window);

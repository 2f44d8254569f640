// Captions that fit their controls: the switch to a condensed family of the same size, or to a
// narrower stretch of the same family, for a caption too wide for its control in its own font.
// A window fits its captions itself when first shown (TForm); each control tells what its
// caption lacks (TCaptioned). A caption fitted has the family it was fitted in set on its
// control's font: its own where it fits, the condensed family where that is installed and fits.
#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

// The condensed families tried, in this order, for a caption that does not fit.
const QStringList &CondensedFamilies();

// The narrowest stretch, in per cent, of a family narrowed where no condensed family will do.
inline constexpr int MinStretch = 75;

// Gives controls that should look alike one font: their own when every caption fits, or else
// the same with the first installed condensed family in which all fit; failing that, their own
// family at the widest stretch, down to MinStretch in steps of 5, at which all fit; failing that,
// the one of these that leaves the least lacking. Controls without a caption are left as they
// are.
void FitCaptionsTogether(const std::vector<QWidget *> &alike);

// Fits the caption of every control inside the window: each group of controls that look alike
// together, every other control on its own.
void FitCaptions(QWidget *window, const std::vector<std::vector<QWidget *>> &alikeGroups = {});

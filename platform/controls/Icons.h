// Icons drawn from an SVG whose most asked-for sizes come ready drawn, as pixels made by the build.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The format of the prepared pixels: the SVG icon engine's own.
inline constexpr QImage::Format PreparedIconFormat = QImage::Format_ARGB32_Premultiplied;

// The file that holds an icon's pixels at side × side: its name, the path of its SVG without the
// suffix, then "-", the side and ".argb" (":/a/icon.svg" gives ":/a/icon-16.argb" for 16).
QString PreparedIconFile(const QString &svg, int side);

// The icon drawn from the SVG file svg. A square pixmap in the normal mode and the off state whose
// pixels lie in PreparedIconFile(svg, side) (side × side pixels of PreparedIconFormat, row by row,
// as tools/icon_pixels writes them) comes from that file, without reading the SVG; every other
// size, mode and state is drawn from the SVG, read the first time one is asked for. A side from
// 1 to 1024 pixels may come prepared; of any other side, and from a file that is not side ×
// side pixels long, none is taken, and that size is drawn from the SVG.
QIcon PreparedIcon(const QString &svg);

// Draws an icon's SVG at the given sizes and writes each drawing's pixels to its own file, as
// PreparedIcon serves them at run time; run by the build.
//   icon_pixels ICON.svg OUT_DIR SIDE...   writes OUT_DIR/ICON-SIDE.argb for each SIDE
// Each file holds SIDE × SIDE pixels, row by row, in the byte order of the machine that built
// it, as premultiplied 32-bit ARGB: the drawing the SVG icon engine makes at that size.
#include "platform/controls/Icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_pixels ICON.svg OUT_DIR SIDE...\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QIcon icon(svg);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "icon_pixels: cannot make %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool number = false;
        const int side = QString::fromLatin1(argv[i]).toInt(&number);
        if (!number || side < 1 || side > 1024) {
            std::fprintf(stderr, "icon_pixels: %s is no side in pixels\n", argv[i]);
            return 2;
        }
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        if (image.size() != QSize(side, side) || image.format() != PreparedIconFormat) {
            std::fprintf(stderr, "icon_pixels: the SVG icon engine drew no %d × %d image of %s\n",
                         side, side, argv[1]);
            return 1;
        }
        QFile file(out.filePath(QFileInfo(PreparedIconFile(svg, side)).fileName()));
        bool written = file.open(QIODevice::WriteOnly);
        for (int row = 0; written && row < side; ++row) {
            const auto bytes = qint64(side) * 4;
            written = file.write(reinterpret_cast<const char *>(image.constScanLine(row)), bytes)
                      == bytes;
        }
        if (!written || !file.flush()) {
            std::fprintf(stderr, "icon_pixels: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

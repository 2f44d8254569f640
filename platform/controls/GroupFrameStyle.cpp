// The frame of a group box, drawn as Fusion draws it without asking every image plugin first.
#include "platform/controls/GroupFrameStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// Fusion draws a group's frame from an image in Qt's resources, read by file name alone, and to
// learn the image's format Qt's image reader loads every installed image plugin (and QtSvg with
// one of them) and asks each. This style draws the same image in the same way, read as the PNG it
// is, once, when the first frame is drawn; everything else it leaves to Fusion.
class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QStyle *fusion) : QProxyStyle(fusion) {}

    static QString FrameImage()
    {
        return QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameGroupBox && frame.isNull()) {
            QImageReader reader(FrameImage(), "png");
            reader.setAutoDetectImageFormat(false);
            frame = QPixmap::fromImage(reader.read());
        }
        // A painter that could not begin (a window system whose pixels Qt cannot paint) draws
        // nothing: Fusion's own primitives allow for it, qDrawBorderPixmap does not.
        if (element == PE_FrameGroupBox && !painter->isActive())
            return;
        if (element != PE_FrameGroupBox || frame.isNull()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion's measures: the frame starts 3 pixels below the title, and the image's corners
        // are 6 pixels square.
        int top = 3;
        const auto *group = qobject_cast<const QGroupBox *>(widget);
        if (!group || group->isCheckable() || !group->title().isEmpty())
            top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                          frame);
    }

private:
    mutable QPixmap frame;
};

} // namespace

QStyle *groupBoxStyle()
{
    // One for the application, which owns it; made anew for an application made anew.
    static QPointer<QStyle> style;
    if (!style
        && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0
        && QFile::exists(GroupFrameStyle::FrameImage())) {
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("fusion"))) {
            style = new GroupFrameStyle(fusion);
            style->setParent(qApp);
        }
    }
    return style;
}

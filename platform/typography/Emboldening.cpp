// Bold captions that look bold.
#include "platform/typography/Emboldening.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QWidget>

#include <cmath>

namespace {

// Draws a bold caption twice, the second time one device pixel to the right, where the bold
// face would draw it no heavier than the regular one. The verdict is kept for each font, text
// and pixel ratio: a control repaints its caption often.
class EmboldeningStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        const QFont &font = painter->font();
        const qreal ratio = painter->device()->devicePixelRatio();
        if (text.isEmpty() || !font.bold() || looksBold(font, text, ratio))
            return;
        painter->save();
        painter->translate(1 / ratio, 0);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->restore();
    }

private:
    bool looksBold(const QFont &font, const QString &text, qreal ratio) const
    {
        const QString key =
            font.key() + QLatin1Char('\n') + text + QLatin1Char('\n') + QString::number(ratio);
        const auto known = verdicts.constFind(key);
        if (known != verdicts.cend())
            return *known;
        return verdicts[key] = BoldLooksBold(font, text, ratio);
    }

    mutable QHash<QString, bool> verdicts;
};

} // namespace

double TextInk(const QFont &font, const QString &text, qreal devicePixelRatio)
{
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + metrics.height(), 2 * metrics.height());
    QImage image((size * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(metrics.height() / 2, metrics.height() * 1.5), text);
    }
    // Smoothed edges count for little in how heavy a stroke looks at small sizes, the more so
    // as Qt darkens them on Windows: only the pixels the text covers three quarters or more.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(line[x]) >= 192;
    }
    return ink;
}

bool BoldLooksBold(const QFont &font, const QString &text, qreal devicePixelRatio)
{
    QFont bold = font;
    bold.setBold(true);
    QFont regular = font;
    regular.setBold(false);
    return TextInk(bold, text, devicePixelRatio)
           >= BoldInkRatio * TextInk(regular, text, devicePixelRatio);
}

void EmboldenBoldCaptions(QWidget *control)
{
    // A control with a style of its own keeps it; the others draw through the proxy, which
    // draws in a copy of the application's style.
    if (control->testAttribute(Qt::WA_SetStyle))
        return;
    auto *style = new EmboldeningStyle;
    style->setParent(control);
    control->setStyle(style);
}

// Icons drawn from an SVG whose most asked-for sizes come ready drawn.
#include "platform/controls/Icons.h"

#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPixmap>

#include <cstring>
#include <optional>

namespace {

// Loading the SVG icon engine and reading the SVG cost more than the window system's few sizes
// are worth while a window is being shown, so those come from the prepared pixels, and the SVG is
// read only for what they do not hold.
class PreparedIconEngine : public QIconEngine {
public:
    explicit PreparedIconEngine(const QString &svg) : svg(svg) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        scalable().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scalable().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height()) {
            QPixmap ready = preparedPixmap(size.width());
            if (!ready.isNull())
                return ready;
        }
        return scalable().pixmap(size, 1.0, mode, state);
    }

    QString key() const override { return QStringLiteral("PreparedIconEngine"); }

    QIconEngine *clone() const override { return new PreparedIconEngine(*this); }

    // As the SVG's: a scalable icon lists no sizes of its own.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }

    bool isNull() override { return false; }

private:
    QPixmap preparedPixmap(int side) const
    {
        QFile file(PreparedIconFile(svg, side));
        if (side < 1 || side > 1024 || !file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QImage image(side, side, PreparedIconFormat);
        const qsizetype row = qsizetype(side) * 4;
        if (bytes.size() != row * side || image.isNull())
            return {};
        for (int y = 0; y < side; ++y)
            std::memcpy(image.scanLine(y), bytes.constData() + row * y, std::size_t(row));
        return QPixmap::fromImage(std::move(image));
    }

    const QIcon &scalable()
    {
        if (!svgIcon)
            svgIcon = QIcon(svg);
        return *svgIcon;
    }

    QString svg;
    std::optional<QIcon> svgIcon;
};

} // namespace

QString PreparedIconFile(const QString &svg, int side)
{
    const QFileInfo file(svg);
    const QString suffix = file.suffix();
    const QString name = suffix.isEmpty() ? svg : svg.chopped(suffix.size() + 1);
    return QStringLiteral("%1-%2.argb").arg(name).arg(side);
}

QIcon PreparedIcon(const QString &svg)
{
    return QIcon(new PreparedIconEngine(svg));
}

// Bold captions that look bold: a button's bold caption drawn in its family's bold face where
// that face is heavier than the regular one, and emboldened where it is not. CTest runs it at the
// scales 1, 1.5 and 2, and once more on a font set with Liberation Sans's regular face alone and
// Qt's own emboldening off, where the bold weight draws as the regular one does.
#include "platform/controls/Button.h"
#include "platform/typography/Emboldening.h"
#include "tests/support/Printers.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString caption = QStringLiteral("Наследник");

QFont windowFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

bool familyHasBoldFace()
{
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Liberation Sans"));
    return std::any_of(styles.cbegin(), styles.cend(), [](const QString &style) {
        return QFontDatabase::bold(QStringLiteral("Liberation Sans"), style);
    });
}

// The darkness of a widget's pixels as it draws itself.
double darkness(QWidget *widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    double dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            dark += (255 - qGray(line[x])) / 255.0;
    }
    return dark;
}

// A window with a button of the main window's size for the caption, bold or not.
struct Window {
    QWidget widget;
    TButton *button;

    explicit Window(bool bold, const QString &text = caption)
        : button(new TButton(&widget, "Button3", {8, 8, 75, 25}, text.toStdString()))
    {
        widget.setFont(windowFont());
        widget.resize(91, 41);
        if (bold)
            button->SetBold(true);
        widget.show();
    }
};

// The ink of a button's caption: the button's darkness less that of the same button without one.
double captionInk(bool bold)
{
    Window with(bold);
    Window without(bold, QString());
    return darkness(with.button) - darkness(without.button);
}

} // namespace

class BoldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")),
                 "the test draws in Liberation Sans (fonts-liberation2)");
    }

    // Whether the bold weight looks bold, measured as drawn: with the family's bold face, and
    // without one where Qt does not embolden.
    void boldLooksBoldWhereTheFaceIsBold()
    {
        const qreal ratio = qApp->devicePixelRatio();
        QCOMPARE(BoldLooksBold(windowFont(), caption, ratio), familyHasBoldFace());
        QVERIFY(TextInk(windowFont(), caption, ratio) > 0);
    }

    // The caption of a bold button: as the bold face draws it where that looks bold, else
    // emboldened to at least the ink of a bold caption.
    void boldCaptionHasTheInkOfABoldOne()
    {
        const double regular = captionInk(false);
        const double bold = captionInk(true);
        QVERIFY(regular > 0);
        if (familyHasBoldFace()) {
            // Drawn as a plain button draws it in the bold font: not emboldened once more.
            QPushButton plain(caption);
            QFont font = windowFont();
            font.setBold(true);
            plain.setFont(font);
            plain.resize(75, 25);
            QPushButton empty;
            empty.setFont(font);
            empty.resize(75, 25);
            QCOMPARE(qRound(bold), qRound(darkness(&plain) - darkness(&empty)));
        }
        QVERIFY2(bold >= BoldInkRatio * regular,
                 qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(regular)));
    }

    // An emboldened caption leaves the painter as it found it, so that what the control draws
    // after its caption (a focus frame, an indicator) stays where it belongs.
    void emboldeningLeavesThePainterAsItWas()
    {
        if (familyHasBoldFace())
            QSKIP("the family's bold face looks bold here: nothing is emboldened");
        Window window(true);
        QImage image(window.button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = windowFont();
        font.setBold(true);
        painter.setFont(font);
        window.button->style()->drawItemText(&painter, image.rect(), Qt::AlignCenter,
                                             window.button->palette(), true, caption);
        QVERIFY(painter.transform().isIdentity());
        QCOMPARE(painter.font(), font);
    }

    // Where the bold weight draws as the regular one, the caption is drawn again one device pixel
    // to the right: its ink ends a device pixel further right than the regular caption's.
    void emboldenedOneDevicePixelToTheRight()
    {
        if (familyHasBoldFace())
            QSKIP("the family's bold face looks bold here: nothing is emboldened");
        // The ink's right end, and its top and bottom rows, in device pixels.
        const auto inkEnd = [](bool bold) {
            Window window(bold);
            const QImage image =
                window.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            Window empty(bold, QString());
            const QImage frame =
                empty.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int end = -1, top = image.height(), bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) + 64 < qGray(frame.pixel(x, y))) {
                        end = std::max(end, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            return QList<int>{end, top, bottom};
        };
        const QList<int> regular = inkEnd(false);
        QVERIFY(regular[0] > 0);
        // One device pixel to the right, and not down or up.
        QCOMPARE(inkEnd(true), (QList<int>{regular[0] + 1, regular[1], regular[2]}));
    }

    // A bold button with no caption, and a regular one, draw as they would without emboldening.
    void onlyBoldCaptionsAreEmboldened()
    {
        Window regular(false);
        QVERIFY(!regular.button->testAttribute(Qt::WA_SetStyle));
        Window bold(true, QString());
        QCOMPARE(qRound(darkness(bold.button)), qRound(darkness(Window(false, QString()).button)));
    }
};

QTEST_MAIN(BoldTest)
#include "bold_test.moc"

// The program on the desktop: the window carries the program's own icon, drawn from its SVG
// at whatever size the desktop asks for.
#include "tests/support/Printers.h"
#include "ui/Unit4.h"

#include <QTest>

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void windowIconAtAnySize_data();
    void windowIconAtAnySize();
};

void DesktopTest::windowIconAtAnySize_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 48, 128, 512})
        QTest::newRow(qPrintable(QStringLiteral("%1 pixels").arg(side))) << side;
}

void DesktopTest::windowIconAtAnySize()
{
    QFETCH(int, side);
    TForm1 form;
    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    // The tile is opaque in the middle and clear in the rounded corners.
    QCOMPARE(image.pixelColor(side / 2, side / 4).alpha(), 255);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"

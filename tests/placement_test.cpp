// Where a window starts, and the size it keeps: on screens of several sizes side by side
// (tests/screens.json), the frame at its designed place where it fits, else moved just enough
// to be reachable; no smaller than its controls; the user's size kept after every activation.
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "tests/ModalBoxes.h"
#include "ui/Unit4.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// A window with one control at the far corner of the area its controls take.
class CornerForm : public TForm {
public:
    explicit CornerForm(TBounds bounds)
    {
        corner.setParent(this);
        corner.setGeometry(700, 480, 101, 41); // reaches 801 × 521
        SetBounds(bounds);
    }
    QPushButton corner;
};

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startPlace_data();
    void startPlace();
    void noSmallerThanItsControls();
    void userSizeAndPlaceKeptAfterActivations();
    void mainWindowAtItsDesignedPlace();
};

void PlacementTest::initTestCase()
{
    QVERIFY2(screenNamed("laptop"), "the offscreen platform did not take tests/screens.json");
}

void PlacementTest::startPlace_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("place");
    // Screens: "desktop" 0,0 1280 × 1024; "small" 2000,0 800 × 600; "laptop" 3000,0 960 × 540.
    QTest::newRow("fits: designed place")
        << "desktop" << QRect(46, 116, 829, 579) << QPoint(46, 116);
    QTest::newRow("at the area's corner")
        << "desktop" << QRect(451, 445, 829, 579) << QPoint(451, 445);
    QTest::newRow("past the right and bottom: just inside")
        << "desktop" << QRect(900, 800, 829, 579) << QPoint(451, 445);
    QTest::newRow("above and left: just inside")
        << "desktop" << QRect(-30, -5, 829, 579) << QPoint(0, 0);
    QTest::newRow("too wide, fits in height")
        << "small" << QRect(2046, 116, 829, 579) << QPoint(2000, 21);
    QTest::newRow("too high: at the top, designed column")
        << "laptop" << QRect(3046, 116, 829, 579) << QPoint(3046, 0);
    QTest::newRow("larger than the area: its top-left")
        << "laptop" << QRect(3046, 116, 1000, 600) << QPoint(3000, 0);
}

void PlacementTest::startPlace()
{
    QFETCH(QString, screen);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, place);
    QVERIFY(screenNamed(screen));
    TForm form;
    form.SetBounds({bounds.left(), bounds.top(), bounds.width(), bounds.height()});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->name(), screen);
    QCOMPARE(form.frameGeometry().topLeft(), place);
    QCOMPARE(form.frameGeometry().size(), bounds.size());
}

void PlacementTest::noSmallerThanItsControls()
{
    // The far control is shown only later, and still counts.
    CornerForm form({46, 116, 829, 579});
    form.corner.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.minimumSize(), QSize(801, 521));
    form.resize(500, 350);
    QCOMPARE(form.size(), QSize(801, 521));
    form.corner.show();
    QVERIFY(form.rect().contains(form.corner.geometry()));
}

void PlacementTest::userSizeAndPlaceKeptAfterActivations()
{
    CornerForm form({46, 116, 829, 579});
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QRect users(100, 150, 1000, 700);
    form.setGeometry(users);
    QCOMPARE(form.geometry(), users);

    // A box opened from the window and closed, which gives the window its activation back.
    ModalBoxes boxes;
    QObject::connect(&form.corner, &QPushButton::clicked, [] { ShowMessage("message"); });
    QTest::mouseClick(&form.corner, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.geometry(), users);

    // Another window in between.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.geometry(), users);
}

// The program's window, on the screen that holds it, at the place and size its form gives it.
void PlacementTest::mainWindowAtItsDesignedPlace()
{
    StartWorkingState();
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->name(), QStringLiteral("desktop"));
    QCOMPARE(form.frameGeometry(), QRect(46, 116, 829, 579));
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"

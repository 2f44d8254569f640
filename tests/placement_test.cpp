// Where a window starts, and the size it keeps: on screens of several sizes side by side
// (tests/screens.json), the frame at its designed place where it fits, else moved just enough
// to be reachable; no smaller than its controls; the user's size kept after every activation.
#include "platform/controls/Form.h"
#include "platform/desktop/Dialogs.h"
#include "tests/ModalBoxes.h"
#include "ui/Unit4.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {

// A window with one control at the far corner of the area its controls take.
class CornerForm : public TForm {
public:
    explicit CornerForm(TBounds bounds)
    {
        corner.setParent(this);
        corner.setGeometry(700, 480, 101, 41);
        SetBounds(bounds);
    }
    // The room the controls take from the client area's corner.
    QSize reached() const
    {
        return QSize(corner.geometry().right() + 1, corner.geometry().bottom() + 1);
    }
    QPushButton corner;
};

// The main window's designed frame, and that size at another place.
const QRect designed(Form1Bounds.Left, Form1Bounds.Top, Form1Bounds.Width, Form1Bounds.Height);
QRect designedAt(int left, int top)
{
    return QRect(QPoint(left, top), designed.size());
}
TBounds boundsOf(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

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
    void mainWindowScrollsOnASmallerScreen_data();
    void mainWindowScrollsOnASmallerScreen();
};

void PlacementTest::initTestCase()
{
    QVERIFY2(screenNamed("laptop"), "the offscreen platform did not take tests/screens.json");
}

void PlacementTest::startPlace_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("frame");
    // Screens: "desktop" 0,0 1280 × 1024; "small" 2000,0 800 × 600; "laptop" 3000,0 960 × 540;
    // "halved" 4000,0 640 × 512.
    const int w = designed.width(), h = designed.height();
    QTest::newRow("fits: designed place") << "desktop" << designed << designed;
    QTest::newRow("at the area's corner")
        << "desktop" << designedAt(1280 - w, 1024 - h) << designedAt(1280 - w, 1024 - h);
    QTest::newRow("past the right and bottom: just inside")
        << "desktop" << designedAt(900, 800) << designedAt(1280 - w, 1024 - h);
    QTest::newRow("above and left: just inside")
        << "desktop" << designedAt(-30, -5) << designedAt(0, 0);
    QTest::newRow("too wide, fits in height")
        << "small" << designedAt(2000 + designed.left(), designed.top())
        << QRect(2000, 600 - h, 800, h);
    QTest::newRow("too high: at the top, designed column")
        << "laptop" << designedAt(3000 + designed.left(), designed.top())
        << QRect(3000 + designed.left(), 0, w, 540);
    QTest::newRow("larger than the area: the area")
        << "laptop" << QRect(3046, 116, 1000, 600) << QRect(3000, 0, 960, 540);
}

void PlacementTest::startPlace()
{
    QFETCH(QString, screen);
    QFETCH(QRect, bounds);
    QFETCH(QRect, frame);
    QVERIFY(screenNamed(screen));
    TForm form;
    form.SetBounds({bounds.left(), bounds.top(), bounds.width(), bounds.height()});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->name(), screen);
    QCOMPARE(form.frameGeometry(), frame);
}

void PlacementTest::noSmallerThanItsControls()
{
    // The far control is shown only later, and still counts.
    CornerForm form(boundsOf(designed));
    form.corner.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.minimumSize(), form.reached());
    form.resize(500, 350);
    QCOMPARE(form.size(), form.reached());
    form.corner.show();
    QVERIFY(form.rect().contains(form.corner.geometry()));
}

void PlacementTest::userSizeAndPlaceKeptAfterActivations()
{
    CornerForm form(boundsOf(designed));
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
    QCOMPARE(form.frameGeometry(), designed);
    // Where it fits, nothing scrolls.
    QVERIFY(!form.findChild<QScrollBar *>(QString(), Qt::FindDirectChildrenOnly));
}

void PlacementTest::mainWindowScrollsOnASmallerScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("narrower") << "small";
    // 1280 × 1024 at a scale of 2.
    QTest::newRow("narrower and lower") << "halved";
}

// On a screen smaller than the window, the window fits the screen's area, no smaller than it was
// designed where the area has the room, and every control can be scrolled to, by the keyboard's
// focus, the scroll bars or the wheel.
void PlacementTest::mainWindowScrollsOnASmallerScreen()
{
    QFETCH(QString, screen);
    StartWorkingState();
    TForm1 form;
    const QRect area = screenNamed(screen)->availableGeometry();
    form.SetBounds(boundsOf(designedAt(area.left() + designed.left(), designed.top())));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(area.contains(form.frameGeometry()));
    QCOMPARE(form.frameGeometry().size().expandedTo(designed.size().boundedTo(area.size())),
             form.frameGeometry().size());
    // A compositor that knows of a panel the program is not told of may shrink it further.
    QVERIFY(form.minimumWidth() < area.width() && form.minimumHeight() < area.height());

    const auto *across = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    const auto *down = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QVERIFY(across && down);
    const QRect view(0, 0, down->isVisible() ? down->x() : form.width(),
                     across->isVisible() ? across->y() : form.height());
    QList<QWidget *> controls;
    for (QWidget *control : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != across && control != down && control->isVisible() && control->width() > 1)
            controls.append(control);

    // Each control the keyboard reaches is scrolled into view when it takes the focus.
    int focused = 0;
    for (QWidget *control : controls) {
        QWidget *target = control->focusProxy() ? control->focusProxy() : control;
        if (!(target->focusPolicy() & Qt::TabFocus) || !target->isEnabled())
            continue;
        target->setFocus(Qt::TabFocusReason);
        QVERIFY2(target->hasFocus(), qPrintable(control->objectName()));
        const QRect place(control->mapTo(&form, QPoint(0, 0)), control->size());
        QVERIFY2(view.contains(place.topLeft())
                     && (view.contains(place) || place.width() > view.width()
                         || place.height() > view.height()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4×%5, outside %6×%7")
                                .arg(control->objectName())
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())
                                .arg(view.width())
                                .arg(view.height())));
        ++focused;
    }
    QVERIFY(focused > 10);

    // The bars at their ends bring the far corner of the controls to the view's corner.
    const auto farCorner = [&] {
        QPoint corner(INT_MIN, INT_MIN);
        for (const QWidget *control : controls)
            corner = QPoint(std::max(corner.x(), control->geometry().right()),
                            std::max(corner.y(), control->geometry().bottom()));
        return corner;
    };
    const_cast<QScrollBar *>(across)->setValue(across->maximum());
    const_cast<QScrollBar *>(down)->setValue(down->maximum());
    QCOMPARE(farCorner().x() <= view.right() && farCorner().y() <= view.bottom(), true);

    // The wheel over a caption, which does not scroll itself, reaches the window (Qt hands it on
    // to the parents only as it comes from the window system) and scrolls its controls.
    auto *caption = form.findChild<QWidget *>(QStringLiteral("Label1"));
    QVERIFY(caption);
    const_cast<QScrollBar *>(across)->setValue(0);
    const_cast<QScrollBar *>(down)->setValue(0);
    const QPoint before = caption->mapTo(&form, QPoint(0, 0));
    QWheelEvent wheel(QPointF(before + QPoint(2, 2)),
                      form.mapToGlobal(QPointF(before + QPoint(2, 2))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&form, &wheel);
    QVERIFY2(caption->mapTo(&form, QPoint(0, 0)) != before, "the wheel did not scroll");
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"

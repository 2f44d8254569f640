// Where a window starts, and the size it keeps: on screens of several sizes side by side
// (tests/screens.json), the frame at its designed place where it fits, else moved just enough
// to be reachable; no smaller than its controls; the user's size kept after every activation;
// where its boxes are put; its controls scrolled where the screen is smaller than the window.
#include "platform/controls/ControlScroller.h"
#include "platform/controls/Form.h"
#include "platform/kernel/Dialogs.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"
#include "ui/Unit4.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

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
    void boxCentredOnItsWindowsScreen_data();
    void boxCentredOnItsWindowsScreen();
    void scrollBarsWhereTheControlsNeedThem_data();
    void scrollBarsWhereTheControlsNeedThem();
    void minimumSizeWhereTheControlsScroll();
    void roomKeptForTheOneBarNeeded_data();
    void roomKeptForTheOneBarNeeded();
    void scrolledControlsStayWhenTheFocusLeaves_data();
    void scrolledControlsStayWhenTheFocusLeaves();
    void wholeFrameOnTheScreenAtAnyScale();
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

// Each box is centred on the screen of the window that was active, whether that screen holds the
// whole window or the window had to be made smaller for it; with no window active, on the primary
// screen. The window's place does not move it.
void PlacementTest::boxCentredOnItsWindowsScreen_data()
{
    QTest::addColumn<QString>("screen"); // empty for no window
    QTest::addColumn<QPoint>("place");   // the window's designed place on it
    QTest::addColumn<bool>("error");     // the error box, else the message window
    QTest::newRow("message, window at its place") << "desktop" << QPoint(46, 116) << false;
    QTest::newRow("error, window at its place") << "desktop" << QPoint(46, 116) << true;
    QTest::newRow("message, window in a corner") << "desktop" << QPoint(451, 445) << false;
    QTest::newRow("message, a screen narrower than the window")
        << "small" << QPoint(46, 116) << false;
    QTest::newRow("error, a screen smaller than the window") << "halved" << QPoint(46, 116) << true;
    QTest::newRow("message, no window") << "" << QPoint() << false;
    QTest::newRow("error, no window") << "" << QPoint() << true;
}

void PlacementTest::boxCentredOnItsWindowsScreen()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, place);
    QFETCH(bool, error);
    std::unique_ptr<CornerForm> form;
    QScreen *expected = QGuiApplication::primaryScreen();
    if (!screen.isEmpty()) {
        expected = screenNamed(screen);
        QVERIFY(expected);
        const QPoint at = expected->geometry().topLeft() + place;
        form = std::make_unique<CornerForm>(boundsOf(designedAt(at.x(), at.y())));
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->screen(), expected);
    }
    ModalBoxes boxes;
    if (error)
        ShowErrorBox(NotAnIntegerMessage("abc") + ".");
    else
        ShowMessage(ColumnsDifferText);
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.front();
    QCOMPARE(box.screen, expected->name());
    const QRect area = expected->geometry();
    QVERIFY2(area.contains(box.frame), qPrintable(QStringLiteral("%1,%2 %3 × %4")
                                                      .arg(box.frame.x())
                                                      .arg(box.frame.y())
                                                      .arg(box.frame.width())
                                                      .arg(box.frame.height())));
    // Centred to the pixel that halving an odd size leaves; within 2 pixels, as the window checks
    // hold it, where no window gives the frame to expect and the box is placed before its own is
    // known.
    const int allowed = screen.isEmpty() ? 2 : 1;
    const QPoint off = box.frame.center() - area.center();
    QVERIFY2(std::abs(off.x()) <= allowed && std::abs(off.y()) <= allowed,
             qPrintable(QStringLiteral("%1,%2 off the middle").arg(off.x()).arg(off.y())));
}

// A bar along each side that is shorter than the controls' extent, and along the other side too
// where the first bar leaves it short.
void PlacementTest::scrollBarsWhereTheControlsNeedThem_data()
{
    QTest::addColumn<QSizeF>("larger"); // the window's size less the extent's, in bars' widths
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("as large") << QSizeF(0, 0) << false << false;
    QTest::newRow("too low") << QSizeF(4, -2) << false << true;
    QTest::newRow("too narrow") << QSizeF(-2, 4) << true << false;
    QTest::newRow("both") << QSizeF(-2, -2) << true << true;
    QTest::newRow("too low, then too narrow beside its bar") << QSizeF(0.5, -2) << true << true;
    QTest::newRow("too narrow, then too low above its bar") << QSizeF(-2, 0.5) << true << true;
}

void PlacementTest::scrollBarsWhereTheControlsNeedThem()
{
    QFETCH(QSizeF, larger);
    QFETCH(bool, across);
    QFETCH(bool, down);
    const QSize extent(600, 400);
    QWidget form;
    const int bar = ControlScroller::BarExtent(form);
    form.resize(extent + (larger * bar).toSize());
    new ControlScroller(form, extent);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto *horizontal = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    const auto *vertical = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QVERIFY(horizontal && vertical);
    QCOMPARE(horizontal->isVisible(), across);
    QCOMPARE(vertical->isVisible(), down);
}

// Where the screen's room does not hold the controls, the window may be made as small as half
// of them, and no smaller; where it holds them, no smaller than they are.
void PlacementTest::minimumSizeWhereTheControlsScroll()
{
    CornerForm fits({0, 0, 900, 600});
    fits.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fits));
    const QSize extent = fits.reached();
    QCOMPARE(fits.minimumSize(), extent);
    const QRect area = screenNamed(QStringLiteral("halved"))->availableGeometry();
    CornerForm form({area.left(), area.top(), 900, 600});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->name(), QStringLiteral("halved"));
    QCOMPARE(form.minimumSize(), QSize(extent.width() / 2, extent.height() / 2));
}

void PlacementTest::roomKeptForTheOneBarNeeded_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("across");
    QTest::newRow("fits: as high as designed") << "desktop" << QPoint(0, 0) << false;
    QTest::newRow("too wide: higher by the bar below") << "small" << QPoint(2000, 0) << true;
}

// A window designed just as high as its controls, on a screen too narrow for it, grows by the
// horizontal bar's width where the screen has the room, so that the bar covers none of the
// controls and no vertical bar is needed; where it fits across it keeps its designed height.
void PlacementTest::roomKeptForTheOneBarNeeded()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, at);
    QFETCH(bool, across);
    CornerForm form({at.x(), at.y(), 1, 1});
    const QSize extent = form.reached();
    form.SetBounds({at.x(), at.y(), across ? 900 : extent.width(), extent.height()});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen()->name(), screen);
    const int bar = ControlScroller::BarExtent(form);
    const auto *horizontal = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    const auto *vertical = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QCOMPARE(horizontal && horizontal->isVisible(), across);
    QCOMPARE(vertical && vertical->isVisible(), false);
    QCOMPARE(form.height(), extent.height() + (across ? bar : 0));
}

// While the controls are scrolled, the focus leaving them, for another window, for none or for
// the window itself, leaves them where they are.
void PlacementTest::scrolledControlsStayWhenTheFocusLeaves_data()
{
    QTest::addColumn<QString>("to");
    QTest::newRow("another window's field") << "other";
    QTest::newRow("no control") << "none";
    QTest::newRow("the window itself") << "window";
}

void PlacementTest::scrolledControlsStayWhenTheFocusLeaves()
{
    QFETCH(QString, to);
    const QRect area = screenNamed(QStringLiteral("halved"))->availableGeometry();
    CornerForm form(boundsOf(designedAt(area.left() + Form1Bounds.Left, Form1Bounds.Top)));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *across = form.findChild<QScrollBar *>(QStringLiteral("HorizontalScrollBar"));
    auto *down = form.findChild<QScrollBar *>(QStringLiteral("VerticalScrollBar"));
    QVERIFY(across && down && across->isVisible() && down->isVisible());
    form.corner.setFocus();
    QVERIFY(form.corner.hasFocus());
    // Halfway along each bar.
    across->setValue(across->maximum() / 2);
    down->setValue(down->maximum() / 2);
    const QPoint scrolled(across->value(), down->value());
    const QPoint corner = form.corner.pos();

    QWidget other;
    QLineEdit field(&other);
    if (to == QLatin1String("other")) {
        other.setGeometry(QRect(area.topLeft() + QPoint(300, 200), QSize(200, 100)));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        field.setFocus();
        QVERIFY(field.hasFocus());
    } else if (to == QLatin1String("none")) {
        form.corner.clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        form.setFocus();
        QCOMPARE(QApplication::focusWidget(), &form);
    }
    QCoreApplication::processEvents();
    QCOMPARE(QPoint(across->value(), down->value()), scrolled);
    QCOMPARE(form.corner.pos(), corner);
}

// The program's window at any display scale, CTest's runs at 2.5 and 3 among them: its whole frame
// on the 1280 × 1024 device pixels of the screen. Where these are no whole number of the window's
// own, Qt rounds the screen's size in the window's pixels, at 3 to 427 × 341, one more in width
// than they hold; a window larger than the screen takes what the screen holds of it.
void PlacementTest::wholeFrameOnTheScreenAtAnyScale()
{
    QScreen *desktop = screenNamed(QStringLiteral("desktop"));
    QVERIFY(desktop);
    StartWorkingState();
    TForm1 form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.screen(), desktop);
    const qreal ratio = desktop->devicePixelRatio();
    const QRect frame = form.frameGeometry();
    const QRectF device(frame.x() * ratio, frame.y() * ratio, frame.width() * ratio,
                        frame.height() * ratio);
    QVERIFY2(QRectF(0, 0, 1280, 1024).contains(device),
             qPrintable(QStringLiteral("at scale %1 the frame lies at %2,%3 %4×%5 device pixels, "
                                       "off the 1280×1024 screen")
                            .arg(ratio)
                            .arg(device.x())
                            .arg(device.y())
                            .arg(device.width())
                            .arg(device.height())));
    const QRect area = desktop->availableGeometry();
    if (area.width() < designed.width() && area.height() < designed.height()) {
        // No more than two pixels of the window's own at each edge go to the rounding: the
        // area's and the frame's (Form.cpp).
        QVERIFY2(device.width() > 1280 - 4 * ratio && device.height() > 1024 - 4 * ratio,
                 qPrintable(QStringLiteral("%1×%2").arg(device.width()).arg(device.height())));
        QVERIFY(form.minimumWidth() <= frame.width() && form.minimumHeight() <= frame.height());
    }
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"

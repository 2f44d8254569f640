// What the web page does in Qt alone, tried natively: its modal box, which returns at once and
// goes once closed; its clipboard keys, which leave the browser's clipboard to the browser; its
// wheel, which scrolls the page only for a turn from the window system.
#include "platform/web/PageClipboardKeys.h"
#include "platform/web/PageModalBox.h"
#include "platform/web/PageWheel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

class PagePartsTest : public QObject {
    Q_OBJECT

private slots:
    void modalBoxReturnsAtOnceAndGoesOnceClosed_data();
    void modalBoxReturnsAtOnceAndGoesOnceClosed();
    void clipboardKeys_data();
    void clipboardKeys();
    void wheelOnlyFromTheWindowSystem();
    void pageScrolledByATurn_data();
    void pageScrolledByATurn();
};

void PagePartsTest::modalBoxReturnsAtOnceAndGoesOnceClosed_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("accepted") << 0;
    QTest::newRow("rejected") << 1;
    QTest::newRow("closed by its frame") << 2;
}

void PagePartsTest::modalBoxReturnsAtOnceAndGoesOnceClosed()
{
    QFETCH(int, how);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPointer<QDialog> box = new QDialog(&window);
    int closed = 0;
    ShowPageModalBox(box, [&closed] { ++closed; });
    // Shown, and the command that showed it goes on at once.
    QVERIFY(box->isVisible());
    QCOMPARE(closed, 0);
    QCOMPARE(QApplication::activeModalWidget(), box.data());
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // The window under the box takes no input meanwhile: a click as the window system gives it.
    const auto click = [&] {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->geometry().center());
    };
    click();
    QCOMPARE(clicks, 0);

    if (how == 0)
        box->accept();
    else if (how == 1)
        box->reject();
    else
        box->close();
    QCOMPARE(closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box.isNull());
    QCOMPARE(closed, 1);
    click();
    QCOMPARE(clicks, 1);
}

void PagePartsTest::clipboardKeys_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");

    // The field holds "12", the clipboard "elsewhere" before the keys.
    QTest::newRow("copy, nothing selected: Qt's clipboard emptied")
        << true << false << QKeySequence(Qt::CTRL | Qt::Key_C) << QString() << "12";
    QTest::newRow("copy of the selection")
        << true << true << QKeySequence(Qt::CTRL | Qt::Key_C) << "12"
        << "12";
    QTest::newRow("cut, nothing selected: Qt's clipboard emptied")
        << true << false << QKeySequence(Qt::CTRL | Qt::Key_X) << QString() << "12";
    QTest::newRow("cut of the selection")
        << true << true << QKeySequence(Qt::CTRL | Qt::Key_X) << "12" << QString();
    QTest::newRow("Ctrl+Insert copies as Ctrl+C")
        << true << true << QKeySequence(Qt::CTRL | Qt::Key_Insert) << "12"
        << "12";
    QTest::newRow("Ctrl+V pastes")
        << true << false << QKeySequence(Qt::CTRL | Qt::Key_V) << "elsewhere"
        << "12elsewhere";
    QTest::newRow("Shift+Insert left to the browser")
        << true << false << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << "elsewhere"
        << "12";
    QTest::newRow("a digit typed as always")
        << true << false << QKeySequence(Qt::Key_5) << "elsewhere"
        << "125";
    QTest::newRow("keys to a control without the focus left alone")
        << false << false << QKeySequence(Qt::CTRL | Qt::Key_C) << "elsewhere"
        << "12";
}

void PagePartsTest::clipboardKeys()
{
    QFETCH(bool, focused);
    QFETCH(bool, selected);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, field);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(QStringLiteral("12"));
    auto *other = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    (focused ? edit : other)->setFocus();
    if (selected)
        edit->selectAll();
    else
        edit->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));

    TPageClipboardKeys keysFilter;
    qApp->installEventFilter(&keysFilter);
    QTest::keySequence(edit, keys);
    qApp->removeEventFilter(&keysFilter);

    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(edit->text(), field);
}

void PagePartsTest::wheelOnlyFromTheWindowSystem()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int scrolls = 0;
    TPageWheel wheel(nullptr, [&scrolls](QPoint) { ++scrolls; });
    qApp->installEventFilter(&wheel);
    // A turn the program sends itself, not one of the user's.
    QWheelEvent turn(QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)), QPoint(0, -40),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &turn);
    qApp->removeEventFilter(&wheel);
    QCOMPARE(scrolls, 0);
}

void PagePartsTest::pageScrolledByATurn_data()
{
    QTest::addColumn<int>("over"); // 0 a main window, 1 a control in it, 2 a popup, 3 a box
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<QPoint>("distance");
    const QPoint none;
    QTest::newRow("a notch toward the user: down 40")
        << 0 << none << QPoint(0, -120) << true << QPoint(0, 40);
    QTest::newRow("a notch away: up 40") << 0 << none << QPoint(0, 120) << true << QPoint(0, -40);
    QTest::newRow("sideways") << 0 << none << QPoint(-120, 0) << true << QPoint(40, 0);
    QTest::newRow("an eighth of a notch") << 0 << none << QPoint(0, -15) << true << QPoint(0, 5);
    QTest::newRow("the browser's pixels before the angle")
        << 0 << QPoint(3, -25) << QPoint(0, -120) << true << QPoint(-3, 25);
    QTest::newRow("no turn at all") << 0 << none << none << true << none;
    QTest::newRow("over a control") << 1 << none << QPoint(0, -120) << false << none;
    QTest::newRow("over a popup menu") << 2 << none << QPoint(0, -120) << false << none;
    QTest::newRow("over a box") << 3 << none << QPoint(0, -120) << false << none;
}

void PagePartsTest::pageScrolledByATurn()
{
    QFETCH(int, over);
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, angle);
    QFETCH(bool, scrolls);
    QFETCH(QPoint, distance);
    QWidget window;
    QWidget control(&window);
    QWidget popup(nullptr, Qt::Popup);
    QDialog box(&window);
    QWidget *const targets[] = {&window, &control, &popup, &box};
    const QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), pixels, angle, Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
    const auto scrolled = PageScrollOf(targets[over], turn);
    QCOMPARE(scrolled.has_value(), scrolls);
    if (scrolled)
        QCOMPARE(*scrolled, distance);
    // Not a widget at all.
    QObject plain;
    QVERIFY(!PageScrollOf(&plain, turn));
}

QTEST_MAIN(PagePartsTest)
#include "page_parts_test.moc"

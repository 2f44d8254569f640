// The kernel of the window layer: the application and its message loop, the dispatch point, the
// message window and the error box and the texts they show, the boxes' title and Qt's texts in
// Russian.
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Dialogs.h"
#include "platform/kernel/ProgramTitle.h"
#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// Whether every surrogate of the text is one half of a pair.
bool pairsWhole(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

} // namespace

class KernelTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromProgramFile_data();
    void titleFromProgramFile();
    void titleOfThisProgram();
    void messageWindow();
    void boxesCloseWithEnterAndEscape_data();
    void boxesCloseWithEnterAndEscape();
    void longMessageWrapsAtHalfTheScreen();
    void boxTakesTheActivationBackFromItsWindow();
    void windowTakesTheActivationBackOnlyFromItsBox_data();
    void windowTakesTheActivationBackOnlyFromItsBox();
    void escapingErrorShowsErrorBoxAndWorkStaysDone();
    void dispatchActivatesFormFirstAndCatchesAnything();
    void boxElidesHiddenCharactersBetweenTheirStandIns();
    void boxCutsALongTextBetweenCharacters_data();
    void boxCutsALongTextBetweenCharacters();
    void boxKeepsAWordAsWideAsItself_data();
    void boxKeepsAWordAsWideAsItself();
    void entryFieldMenuInRussian();
    void applicationSetUpOnce();
    void mainWindowReleasedAsItsLoopEnds();
    void runWithoutMainWindowEndsAtOnce();
};

void KernelTest::titleFromProgramFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("plain") << "/usr/bin/Project1" << "Project1";
    QTest::newRow("upper case with periods") << "/tmp/DEMO.MATRIX.EXE" << "Demo";
    QTest::newRow("first letter kept") << "project1.exe" << "project1";
    QTest::newRow("mixed case") << "/a.b/MyProg" << "Myprog";
    QTest::newRow("cyrillic") << "/opt/МАТРИЦА.bin" << "Матрица";
    QTest::newRow("leading period") << "/home/.hidden" << "";
    // clang-format on
}

void KernelTest::titleFromProgramFile()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ToQString(TitleFromProgramPath(FromQString(path))), title);
}

void KernelTest::titleOfThisProgram()
{
    QCOMPARE(Application->Title(), String("kernel_test"));
}

void KernelTest::messageWindow()
{
    ModalBoxes boxes;
    ShowMessage("Проверка окна сообщения");
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.front();
    QCOMPARE(box.kind, QStringLiteral("MessageWindow"));
    QCOMPARE(box.caption, QStringLiteral("kernel_test"));
    QCOMPARE(box.text, QStringLiteral("Проверка окна сообщения"));
    QVERIFY(!box.icon);
    QVERIFY(box.modal);
    QVERIFY(box.centred);
}

void KernelTest::boxesCloseWithEnterAndEscape_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<ModalBoxes::Closer>("closer");
    for (const bool error : {false, true}) {
        const char *kind = error ? "error box" : "message window";
        QTest::addRow("%s, Enter", kind) << error << ModalBoxes::Closer::PressEnter;
        QTest::addRow("%s, the keypad's Enter", kind)
            << error << ModalBoxes::Closer::PressKeypadEnter;
        QTest::addRow("%s, Esc", kind) << error << ModalBoxes::Closer::PressEscape;
    }
}

void KernelTest::boxesCloseWithEnterAndEscape()
{
    QFETCH(bool, error);
    QFETCH(ModalBoxes::Closer, closer);
    ModalBoxes boxes(closer);
    if (error)
        ShowErrorBox("x");
    else
        ShowMessage("x");
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind,
             error ? QStringLiteral("ErrorBox") : QStringLiteral("MessageWindow"));
}

void KernelTest::longMessageWrapsAtHalfTheScreen()
{
    ModalBoxes boxes;
    QString seenWidth;
    QTimer::singleShot(0, [&] {
        if (auto *box = QApplication::activeModalWidget())
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("Message")))
                seenWidth = QString::number(label->width());
    });
    ShowMessage(String(400, 'w').append(" ").append(String(400, 'w')));
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    QVERIFY2(!seenWidth.isEmpty() && seenWidth.toInt() <= half + 1, qPrintable(seenWidth));
}

// A Wayland compositor activates the window clicked while a box blocks it, and leaves the keys
// there; the box must take them back.
void KernelTest::boxTakesTheActivationBackFromItsWindow()
{
    struct Activations : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::WindowActivate;
            return false;
        }
    } formActivations;
    TForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.installEventFilter(&formActivations);
    QString activeAtLast;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        form.activateWindow();
        QDeadlineTimer deadline(2000);
        while (!deadline.hasExpired()
               && !(formActivations.count > 0 && QApplication::activeWindow() == box))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QWidget *active = QApplication::activeWindow();
        activeAtLast = active == box     ? QStringLiteral("box")
                       : active == &form ? QStringLiteral("window")
                                         : QStringLiteral("none");
        box->close();
    });
    ShowMessage("x");
    QVERIFY2(formActivations.count > 0, "the window was never activated while the box was open");
    QCOMPARE(activeAtLast, QStringLiteral("box"));
}

void KernelTest::windowTakesTheActivationBackOnlyFromItsBox_data()
{
    QTest::addColumn<bool>("anotherProgram"); // another program has the activation as it closes
    QTest::addColumn<bool>("returned");       // the window is active again after the box
    QTest::newRow("closed while the box is active") << false << true;
    QTest::newRow("closed from outside while another program is active") << true << false;
}

// A box closed by the window manager's close (a close event, as a taskbar's or a pager's close
// sends it) gives the window it was opened from the activation back only where the program had it
// as the box closed: from another program it takes no keyboard.
void KernelTest::windowTakesTheActivationBackOnlyFromItsBox()
{
    QFETCH(bool, anotherProgram);
    QFETCH(bool, returned);
    TForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        QVERIFY(QTest::qWaitForWindowActive(box));
        // The offscreen platform has no other program: no window of this one is active.
        if (anotherProgram)
            QApplication::setActiveWindow(nullptr);
        box->close();
        closed = true;
    });
    ShowMessage("x");
    QVERIFY(closed);
    if (returned) {
        QVERIFY(QTest::qWaitForWindowActive(&form));
    } else {
        QTest::qWait(200);
        QCOMPARE(QApplication::activeWindow(), nullptr);
    }
}

void KernelTest::escapingErrorShowsErrorBoxAndWorkStaysDone()
{
    ModalBoxes boxes;
    TForm form;
    int doneBefore = 0;
    bool after = false;
    Application->Dispatch(&form, [&] {
        ++doneBefore;
        StrToInt("abc");
        after = true;
    });
    QCOMPARE(doneBefore, 1);
    QVERIFY(!after);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind, QStringLiteral("ErrorBox"));
    QCOMPARE(boxes.shown.front().caption, QStringLiteral("kernel_test"));
    QCOMPARE(boxes.shown.front().text, ToQString(NotAnIntegerMessage("abc") + "."));
    QVERIFY(boxes.shown.front().icon);

    Application->Dispatch(&form, [&] { ++doneBefore; });
    QCOMPARE(doneBefore, 2);
    QCOMPARE(boxes.shown.size(), 1);
}

// A handler of a control runs after its form's OnActivate, also where the input comes before the
// window is activated; a handler with no control runs plainly; and whatever a handler throws,
// not only a standard exception, ends in the error box.
void KernelTest::dispatchActivatesFormFirstAndCatchesAnything()
{
    ModalBoxes boxes;
    TForm form;
    auto *edit = new TEdit(&form, "Edit1", {10, 10, 100, 21});
    QStringList order;
    form.OnActivate = [&](TObject *) { order << QStringLiteral("activate"); };
    Application->Dispatch(edit, [&] { order << QStringLiteral("handler"); });
    Application->Dispatch(nullptr, [&] { order << QStringLiteral("plain"); });
    QCOMPARE(order, QStringList({"activate", "handler", "plain"}));

    Application->Dispatch(edit, [] { throw 42; });
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().kind, QStringLiteral("ErrorBox"));
    QCOMPARE(boxes.shown.front().text, QStringLiteral("Unknown error."));
}

// A quote of thousands of characters that draw nothing is shown as their stand-ins, elided in
// the middle between two of them, never through one.
void KernelTest::boxElidesHiddenCharactersBetweenTheirStandIns()
{
    ModalBoxes boxes;
    TForm form;
    Application->Dispatch(&form, [] { StrToInt(String(3000, ' ').append("\xE2\x80\x8B")); });
    Application->Dispatch(&form, [] {
        String zeroWidth;
        for (int i = 0; i < 3000; ++i)
            zeroWidth += "\xE2\x80\x8B";
        StrToInt(zeroWidth);
    });
    QCOMPARE(boxes.shown.size(), 2);
    const QString end = QRegularExpression::escape(ToQString(NotAnIntegerEnd + String(".")));
    const QRegularExpression blanksAndOne(QStringLiteral("^' +\u2026 +<U\\+200B>") + end + '$');
    QVERIFY2(blanksAndOne.match(boxes.shown[0].text).hasMatch(), qPrintable(boxes.shown[0].text));
    const QRegularExpression standInsWhole(QStringLiteral("^'(<U\\+200B>)+\u2026(<U\\+200B>)+")
                                           + end + '$');
    QVERIFY2(standInsWhole.match(boxes.shown[1].text).hasMatch(), qPrintable(boxes.shown[1].text));
    for (const ShownBox &box : boxes.shown)
        QVERIFY(box.inReadingOrder);
}

// A text longer than a box shows at a glance is cut to its first and its last 500 characters,
// never between the two halves of a character written as a pair (an emoji, here between blanks so
// that no word is elided as well), wherever the cut falls.
void KernelTest::boxCutsALongTextBetweenCharacters_data()
{
    QTest::addColumn<QString>("before"); // the text before the emoji
    QTest::addColumn<QString>("after");  // and after them
    // Each emoji and its blank take 3 UTF-16 units: the leading text puts the head's cut on the
    // second half of a pair, on a blank or on the first half, the trailing text the tail's.
    QTest::newRow("both cuts inside a pair") << "x"
                                             << "";
    QTest::newRow("head's cut on a blank, tail's inside a pair") << ""
                                                                 << "";
    QTest::newRow("head's cut before a pair") << "xy"
                                              << "";
    QTest::newRow("tail's cut on a blank") << "x"
                                           << "z";
    QTest::newRow("tail's cut before a pair") << "x"
                                              << "zz";
}

void KernelTest::boxCutsALongTextBetweenCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QString message = before;
    for (int i = 0; i < 400; ++i)
        message += QStringLiteral("\U0001F600 ");
    message += after;
    QVERIFY(message.size() > 1000);
    ModalBoxes boxes;
    ShowMessage(FromQString(message));
    QCOMPARE(boxes.shown.size(), 1);
    const QString shown = boxes.shown.front().text;
    QVERIFY2(pairsWhole(shown), qPrintable(shown));
    // The head and the tail of the text as it is, with the ellipsis between them.
    const qsizetype cut = shown.indexOf(QChar(0x2026));
    QVERIFY2(cut >= 499 && cut <= 501, qPrintable(QString::number(cut)));
    QVERIFY(message.startsWith(shown.left(cut)));
    const qsizetype tail = shown.size() - cut - 1;
    QVERIFY2(tail >= 499 && tail <= 501, qPrintable(QString::number(tail)));
    QVERIFY(message.endsWith(shown.mid(cut + 1)));
}

// A word as wide as the box's text shows whole; only a wider one is elided to that width.
void KernelTest::boxKeepsAWordAsWideAsItself_data()
{
    QTest::addColumn<int>("wider"); // pixels more than the box's width
    QTest::addColumn<bool>("whole");
    QTest::newRow("as wide as the box") << 0 << true;
    QTest::newRow("a letter wider") << 1 << false;
}

void KernelTest::boxKeepsAWordAsWideAsItself()
{
    QFETCH(int, wider);
    QFETCH(bool, whole);
    const QFontMetrics metrics = QLabel().fontMetrics();
    const int width = QGuiApplication::primaryScreen()->geometry().width() / 2;
    // Wide letters and narrow ones, as many of each as make the width exactly.
    QString word;
    for (int narrow = 0; narrow < 40 && word.isEmpty(); ++narrow) {
        for (int narrower = 0; narrower < 8 && word.isEmpty(); ++narrower) {
            const QString tail = QString(narrow, u'i') + QString(narrower, u'.');
            const int wide = int((width - metrics.horizontalAdvance(tail)) * 100.0
                                 / metrics.horizontalAdvance(QString(100, u'm')));
            for (int m = std::max(0, wide - 2); m <= wide + 2 && word.isEmpty(); ++m)
                if (const QString candidate = QString(m, u'm') + tail;
                    metrics.horizontalAdvance(candidate) == width)
                    word = candidate;
        }
    }
    QVERIFY2(!word.isEmpty(), "no word of m, i and . is as wide as the box in this font");
    if (wider)
        word += u'm';
    ModalBoxes boxes;
    ShowMessage(FromQString(word));
    QCOMPARE(boxes.shown.size(), 1);
    const QString shown = boxes.shown.front().text;
    if (whole) {
        QCOMPARE(shown, word);
    } else {
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
    }
}

// Qt's own texts read in the window's language: the entry field's context menu as Qt's Russian
// catalogue gives it, every item's shortcut after a tab.
void KernelTest::entryFieldMenuInRussian()
{
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(catalogue))
        QSKIP(qPrintable(QStringLiteral("Qt's Russian catalogue %1 is not installed (on Debian: "
                                        "qt6-translations-l10n)")
                             .arg(catalogue)));
    const std::unique_ptr<QTranslator> translator(InstallQtTranslation());
    QVERIFY2(translator, qPrintable(catalogue));
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit, &asked);
    auto *menu = edit->findChild<QMenu *>();
    QVERIFY(menu);
    QStringList items;
    for (const QAction *item : menu->actions())
        if (!item->isSeparator())
            items.append(item->text().section(u'\t', 0, 0).remove(u'&'));
    menu->close();
    QCOMPARE(items, (QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                                 "Копировать", "Вставить", "Удалить", "Выделить всё"}));
}

// The window system is set up once: a second call, from a program or a test that has its
// application already, changes nothing.
void KernelTest::applicationSetUpOnce()
{
    QCoreApplication *const before = QCoreApplication::instance();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    char name[] = "kernel_test";
    char *argv[] = {name, nullptr};
    int argc = 1;
    Application->Initialize(argc, argv);
    QCOMPARE(QCoreApplication::instance(), before);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
}

// The message loop runs until the main window closes, and the window is released then, before
// the application is: nothing of it outlives the loop.
void KernelTest::mainWindowReleasedAsItsLoopEnds()
{
    TForm *form = nullptr;
    Application->CreateForm(form);
    QVERIFY(form);
    const QPointer<QWidget> watched(form);
    QTimer::singleShot(0, form, [form] { form->close(); });
    QCOMPARE(Application->Run(), 0);
    QVERIFY(watched.isNull());
}

// A program that made no main window has nothing to wait for: Run() does not enter a loop no
// window could end, and the program ends as a success.
void KernelTest::runWithoutMainWindowEndsAtOnce()
{
    QTimer limit; // ends a loop entered by mistake, and goes with this test
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    limit.start(2000);
    QCOMPARE(Application->Run(), 0);
    QVERIFY(limit.isActive());
}

QTEST_MAIN(KernelTest)
#include "kernel_test.moc"

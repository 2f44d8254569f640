// The window layer: the title rule, the session's platform, the message window and error box and
// the texts they show, the dispatch point, the controls' events, the window's font and the
// prepared icon.
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Grids.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Icons.h"
#include "platform/controls/RadioGroup.h"
#include "platform/desktop/SessionPlatform.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Dialogs.h"
#include "platform/kernel/ProgramTitle.h"
#include "platform/text/VisibleText.h"
#include "tests/ModalBoxes.h"
#include "tests/Pasting.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromProgramFile_data();
    void titleFromProgramFile();
    void titleOfThisProgram();
    void platformOfTheSession_data();
    void platformOfTheSession();
    void platformArgumentIsSeen_data();
    void platformArgumentIsSeen();
    void thisSessionReadFromItsEnvironment_data();
    void thisSessionReadFromItsEnvironment();
    void platformOfThisEnvironment_data();
    void platformOfThisEnvironment();
    void noWindowSystemSaysWhatIsMissing_data();
    void noWindowSystemSaysWhatIsMissing();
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
    void hiddenCharactersShownAsStandIns_data();
    void hiddenCharactersShownAsStandIns();
    void elisionKeepsStandInsWhole_data();
    void elisionKeepsStandInsWhole();
    void quoteKeptInTypedOrder_data();
    void quoteKeptInTypedOrder();
    void buttonPressedByClickEnterAndSpace_data();
    void buttonPressedByClickEnterAndSpace();
    void editSeesEachCharacterBeforeTheField();
    void editRefusesWholeATextLongerThanItHolds_data();
    void editRefusesWholeATextLongerThanItHolds();
    void editTakesThePastedTextsFirstLine_data();
    void editTakesThePastedTextsFirstLine();
    void menuItemsButPasteDoNotPaste_data();
    void menuItemsButPasteDoNotPaste();
    void pasteIsAnUndoStepOfItsOwn_data();
    void pasteIsAnUndoStepOfItsOwn();
    void entryFieldMenuInRussian();
    void radioGroupStartsEmptyAndReportsPicks();
    void formActivatesOnce();
    void applicationSetUpOnce();
    void mainWindowReleasedAsItsLoopEnds();
    void runWithoutMainWindowEndsAtOnce();
    void preparedIconDrawsAsItsSvg_data();
    void preparedIconDrawsAsItsSvg();
    void preparedPixelsTakenWithoutTheSvg_data();
    void preparedPixelsTakenWithoutTheSvg();
    void groupDrawnAsFusionDrawsIt();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade_data();
    void windowFontIsTheApplicationsOnlyWhileControlsAreMade();
    void windowFontPassesOverFamiliesWithoutCyrillic();
};

void PlatformTest::titleFromProgramFile_data()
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

void PlatformTest::titleFromProgramFile()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ToQString(TitleFromProgramPath(FromQString(path))), title);
}

void PlatformTest::titleOfThisProgram()
{
    QCOMPARE(Application->Title(), String("platform_test"));
}

void PlatformTest::platformOfTheSession_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("plugin");
    QTest::addColumn<bool>("answers"); // a compositor on WAYLAND_DISPLAY's socket
    QTest::addColumn<QString>("platform");
    const QString w = QStringLiteral("wayland"), w0 = QStringLiteral("wayland-0"),
                  x = QStringLiteral(":0"), native = QStringLiteral("wayland;xcb");
    // One row a line, which clang-format would break apart.
    // clang-format off
    QTest::newRow("gnome: xwayland") << "" << false << w << w0 << x << "GNOME" << true << true << "xcb";
    QTest::newRow("gnome, named second") << "" << false << w << w0 << x << "ubuntu:GNOME" << true << true << "xcb";
    QTest::newRow("kde: native, x after it") << "" << false << w << w0 << x << "KDE" << true << true << native;
    QTest::newRow("kde, named second") << "" << false << w << w0 << x << "X-Test:KDE" << true << true << native;
    QTest::newRow("kde without x: native alone") << "" << false << w << w0 << "" << "KDE" << true << true << "wayland";
    QTest::newRow("kde without the plugin: xwayland") << "" << false << w << w0 << x << "KDE" << false << true << "xcb";
    QTest::newRow("kde, stale socket name: xwayland") << "" << false << w << "bogus-wl" << x << "KDE" << true << false << "xcb";
    QTest::newRow("kde, unreachable compositor: xwayland") << "" << false << w << w0 << x << "KDE" << true << false << "xcb";
    QTest::newRow("kde, no wayland display: xwayland") << "" << false << w << "" << x << "KDE" << true << false << "xcb";
    QTest::newRow("kde, unreachable, no x: qt's choice") << "" << false << w << w0 << "" << "KDE" << true << false << "";
    QTest::newRow("a longer name is not kde") << "" << false << w << w0 << x << "KDEX" << true << true << "xcb";
    QTest::newRow("wayland display alone names the session") << "" << false << "" << w0 << x << "GNOME" << true << true << "xcb";
    QTest::newRow("no xwayland: qt's choice") << "" << false << w << w0 << "" << "GNOME" << true << true << "";
    QTest::newRow("x11 session") << "" << false << "x11" << "" << x << "KDE" << true << false << "";
    QTest::newRow("user's variable stands") << w << false << w << w0 << x << "GNOME" << true << true << "";
    QTest::newRow("user's variable stands, unreachable") << w << false << w << w0 << x << "KDE" << true << false << "";
    QTest::newRow("user's argument stands") << "" << true << w << w0 << x << "KDE" << true << true << "";
    QTest::newRow("no display at all") << "" << false << "" << "" << "" << "" << false << false << "";
    // clang-format on
}

void PlatformTest::platformOfTheSession()
{
    QFETCH(QString, chosen);
    QFETCH(bool, argument);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, desktop);
    QFETCH(bool, plugin);
    QFETCH(bool, answers);
    QFETCH(QString, platform);
    const QByteArray texts[] = {chosen.toUtf8(), sessionType.toUtf8(), waylandDisplay.toUtf8(),
                                xDisplay.toUtf8(), desktop.toUtf8()};
    const auto view = [](const QByteArray &text) {
        return std::string_view(text.constData(), std::size_t(text.size()));
    };
    const SessionFacts session{view(texts[0]), argument,       view(texts[1]), view(texts[2]),
                               view(texts[3]), view(texts[4]), plugin,         answers};
    QCOMPARE(QString::fromUtf8(PreferredPlatform(session)), platform);
}

void PlatformTest::platformArgumentIsSeen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("seen");
    QTest::newRow("-platform") << QStringList{"-platform", "wayland"} << true;
    QTest::newRow("--platform") << QStringList{"--platform", "wayland"} << true;
    QTest::newRow("among others") << QStringList{"-style", "fusion", "-platform", "xcb"} << true;
    QTest::newRow("none") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("a longer word") << QStringList{"-platformtheme", "gtk3"} << false;
}

void PlatformTest::platformArgumentIsSeen()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, seen);
    std::vector<QByteArray> texts{QByteArrayLiteral("Project1")};
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    QCOMPARE(ThisSession(int(argv.size()), argv.data()).platformArgument, seen);
}

// The whole choice from the environment, under KDE on Wayland with X beside it and Qt's plugin
// found: native Wayland only where a compositor answers on the socket named, and X within the
// answer's time limit where it does not. A socket is made in a runtime folder of the test's own,
// listened on by a stand-in compositor, or left behind by a compositor that has gone.
void PlatformTest::platformOfThisEnvironment_data()
{
    QTest::addColumn<QString>("chosen");         // QT_QPA_PLATFORM; null: unset
    QTest::addColumn<QString>("waylandDisplay"); // "RUNTIME/" stands for the runtime folder
    // "answering" (a compositor's round trip answered), "queued" (listened on, never taken),
    // "taken" (taken, never answered), "hanging up" (taken, closed unanswered), "gone", "file"
    // or "none"
    QTest::addColumn<QString>("socket");
    QTest::addColumn<bool>("runtimeDir"); // XDG_RUNTIME_DIR set
    QTest::addColumn<QString>("platform");
    const QString native = QStringLiteral("wayland;xcb"), unset;
    // clang-format off
    QTest::newRow("compositor answering") << unset << "wl-check" << "answering" << true << native;
    QTest::newRow("absolute name") << unset << "RUNTIME/wl-check" << "answering" << false << native;
    QTest::newRow("stale socket name") << unset << "bogus-wl" << "answering" << true << "xcb";
    QTest::newRow("unreachable compositor") << unset << "wl-check" << "gone" << true << "xcb";
    QTest::newRow("frozen compositor, connection queued") << unset << "wl-check" << "queued" << true << "xcb";
    QTest::newRow("frozen compositor, connection taken") << unset << "wl-check" << "taken" << true << "xcb";
    QTest::newRow("compositor hanging up") << unset << "wl-check" << "hanging up" << true << "xcb";
    QTest::newRow("not a socket") << unset << "wl-check" << "file" << true << "xcb";
    QTest::newRow("no WAYLAND_DISPLAY") << unset << QString() << "answering" << true << "xcb";
    QTest::newRow("no runtime folder for a relative name") << unset << "wl-check" << "answering" << false << "xcb";
    QTest::newRow("empty QT_QPA_PLATFORM, compositor answering") << "" << "wl-check" << "answering" << true << native;
    QTest::newRow("empty QT_QPA_PLATFORM, stale socket name") << "" << "bogus-wl" << "none" << true << "xcb";
    QTest::newRow("QT_QPA_PLATFORM stands") << "wayland" << "bogus-wl" << "none" << true << "";
    QTest::newRow("a name longer than a socket's address") << unset << QString(200, u'w') << "none" << true << "xcb";
    // clang-format on
}

void PlatformTest::platformOfThisEnvironment()
{
    QFETCH(QString, chosen);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, socket);
    QFETCH(bool, runtimeDir);
    QFETCH(QString, platform);
    QTemporaryDir runtime, plugins;
    QVERIFY(runtime.isValid() && plugins.isValid());
    // Where Qt's plugin is installed or not, one is found in a folder Qt looks in.
    QFile plugin(plugins.filePath(QStringLiteral("libqwayland-generic.so")));
    QVERIFY(plugin.open(QIODevice::WriteOnly));
    plugin.close();
    const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("wl-check")));
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    const auto closeListener = qScopeGuard([&] {
        if (listener >= 0)
            ::close(listener);
    });
    const bool listened = socket != QLatin1String("file") && socket != QLatin1String("none");
    if (listened) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
        QVERIFY(::listen(listener, 4) == 0);
        // A compositor gone leaves its socket behind, with no one to take a connection.
        if (socket == QLatin1String("gone")) {
            ::close(listener);
            listener = -1;
        }
    } else if (socket == QLatin1String("file")) {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The stand-in compositor takes one connection, and answers the display's sync request with
    // the callback's done event, or hangs up, or keeps silent until the test is over.
    std::thread compositor;
    int done[2] = {-1, -1};
    QVERIFY(::pipe(done) == 0);
    const auto stopCompositor = qScopeGuard([&] {
        ::close(done[1]);
        if (compositor.joinable())
            compositor.join();
        ::close(done[0]);
    });
    if (socket == QLatin1String("answering") || socket == QLatin1String("taken")
        || socket == QLatin1String("hanging up")) {
        const int behaviour = socket == QLatin1String("answering") ? 0
                              : socket == QLatin1String("taken")   ? 1
                                                                   : 2;
        compositor = std::thread([listener, behaviour, over = done[0]] {
            pollfd waits[] = {{listener, POLLIN, 0}, {over, POLLIN, 0}};
            if (::poll(waits, 2, 10000) <= 0 || !(waits[0].revents & POLLIN))
                return;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::uint32_t request[3] = {};
            if (behaviour == 0 && ::recv(client, request, sizeof(request), MSG_WAITALL) == 12
                && request[0] == 1 && request[1] == (12u << 16)) {
                const std::uint32_t callbackDone[] = {request[2], 12u << 16, 0};
                (void)::send(client, callbackDone, sizeof(callbackDone), MSG_NOSIGNAL);
            }
            if (behaviour != 2) {
                pollfd over_[] = {{over, POLLIN, 0}};
                ::poll(over_, 1, 10000);
            }
            ::close(client);
        });
    }

    const char *const names[] = {"QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE",
                                 "WAYLAND_DISPLAY",
                                 "XDG_RUNTIME_DIR",
                                 "DISPLAY",
                                 "XDG_CURRENT_DESKTOP",
                                 "QT_QPA_PLATFORM_PLUGIN_PATH"};
    std::vector<std::optional<QByteArray>> kept;
    for (const char *name : names)
        kept.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                       : std::nullopt);
    // A null value unsets the variable.
    const auto set = [](const char *name, const QString &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    };
    const auto restore = qScopeGuard([&] {
        for (std::size_t i = 0; i < std::size(names); ++i)
            kept[i] ? qputenv(names[i], *kept[i]) : qunsetenv(names[i]);
    });
    set("QT_QPA_PLATFORM", chosen);
    set("XDG_SESSION_TYPE", QStringLiteral("wayland"));
    if (!waylandDisplay.isNull())
        waylandDisplay.replace(QStringLiteral("RUNTIME/"), runtime.path() + u'/');
    set("WAYLAND_DISPLAY", waylandDisplay);
    set("XDG_RUNTIME_DIR", runtimeDir ? runtime.path() : QString());
    set("DISPLAY", QStringLiteral(":0"));
    set("XDG_CURRENT_DESKTOP", QStringLiteral("KDE"));
    set("QT_QPA_PLATFORM_PLUGIN_PATH", plugins.path());
    char program[] = "Project1";
    char *argv[] = {program, nullptr};
    QElapsedTimer chosenIn;
    chosenIn.start();
    QCOMPARE(QString::fromUtf8(PreferredPlatform(ThisSession(1, argv))), platform);
    QVERIFY2(chosenIn.elapsed() <= (CompositorAnswerLimit + std::chrono::milliseconds(500)).count(),
             qPrintable(QString::number(chosenIn.elapsed())));
}

void PlatformTest::noWindowSystemSaysWhatIsMissing_data()
{
    QTest::addColumn<QString>("tried");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // clang-format off
    QTest::newRow("no display at all") << "xcb" << "" << ""
        << "не задан ни X-дисплей (DISPLAY), ни Wayland-дисплей (WAYLAND_DISPLAY)"
        << "neither an X display (DISPLAY) nor a Wayland display (WAYLAND_DISPLAY) is set";
    QTest::newRow("X display gone") << "xcb" << "" << ":99"
        << "X-дисплей «:99» не отвечает" << "the X display ':99' does not answer";
    QTest::newRow("X chosen, only Wayland named") << "xcb" << "wayland-1" << ""
        << "не задан X-дисплей (DISPLAY)" << "no X display is set (DISPLAY)";
    QTest::newRow("Wayland, then X") << "wayland;xcb" << "wl" << ":1"
        << "Wayland-дисплей «wl» не отвечает; X-дисплей «:1» не отвечает"
        << "the Wayland display 'wl' does not answer; the X display ':1' does not answer";
    QTest::newRow("Wayland's default name") << "wayland-egl" << "" << ":1"
        << "Wayland-дисплей «wayland-0» не отвечает" << "the Wayland display 'wayland-0' does not answer";
    QTest::newRow("another platform") << "eglfs" << "" << ":1"
        << "платформа окон «eglfs» не запустилась" << "the window system 'eglfs' did not start";
    QTest::newRow("nothing named as tried") << "" << "" << ":1"
        << "не запустилась ни одна платформа окон" << "no window system started";
    // clang-format on
}

// Where no window system starts, the program says what is missing in both languages, on a line
// each after its name.
void PlatformTest::noWindowSystemSaysWhatIsMissing()
{
    QFETCH(QString, tried);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    const std::string wayland = waylandDisplay.toStdString(), x = xDisplay.toStdString();
    SessionFacts session;
    session.waylandDisplay = wayland;
    session.xDisplay = x;
    QCOMPARE(
        QString::fromStdString(NoWindowSystemMessage("Project1", tried.toStdString(), session)),
        QStringLiteral("Project1: окну негде показаться: %1.\n"
                       "Project1: there is nowhere to show the window: %2.\n")
            .arg(russian, english));
}

void PlatformTest::messageWindow()
{
    ModalBoxes boxes;
    ShowMessage("Проверка окна сообщения");
    QCOMPARE(boxes.shown.size(), 1);
    const ShownBox &box = boxes.shown.front();
    QCOMPARE(box.kind, QStringLiteral("MessageWindow"));
    QCOMPARE(box.caption, QStringLiteral("platform_test"));
    QCOMPARE(box.text, QStringLiteral("Проверка окна сообщения"));
    QVERIFY(!box.icon);
    QVERIFY(box.modal);
    QVERIFY(box.centred);
}

void PlatformTest::boxesCloseWithEnterAndEscape_data()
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

void PlatformTest::boxesCloseWithEnterAndEscape()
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

void PlatformTest::longMessageWrapsAtHalfTheScreen()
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
void PlatformTest::boxTakesTheActivationBackFromItsWindow()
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

void PlatformTest::windowTakesTheActivationBackOnlyFromItsBox_data()
{
    QTest::addColumn<bool>("anotherProgram"); // another program has the activation as it closes
    QTest::addColumn<bool>("returned");       // the window is active again after the box
    QTest::newRow("closed while the box is active") << false << true;
    QTest::newRow("closed from outside while another program is active") << true << false;
}

// A box closed by the window manager's close (a close event, as a taskbar's or a pager's close
// sends it) gives the window it was opened from the activation back only where the program had it
// as the box closed: from another program it takes no keyboard.
void PlatformTest::windowTakesTheActivationBackOnlyFromItsBox()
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

void PlatformTest::escapingErrorShowsErrorBoxAndWorkStaysDone()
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
    QCOMPARE(boxes.shown.front().caption, QStringLiteral("platform_test"));
    QCOMPARE(boxes.shown.front().text, ToQString(NotAnIntegerMessage("abc") + "."));
    QVERIFY(boxes.shown.front().icon);

    Application->Dispatch(&form, [&] { ++doneBefore; });
    QCOMPARE(doneBefore, 2);
    QCOMPARE(boxes.shown.size(), 1);
}

// A handler of a control runs after its form's OnActivate, also where the input comes before the
// window is activated; a handler with no control runs plainly; and whatever a handler throws,
// not only a standard exception, ends in the error box.
void PlatformTest::dispatchActivatesFormFirstAndCatchesAnything()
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
void PlatformTest::boxElidesHiddenCharactersBetweenTheirStandIns()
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

void PlatformTest::buttonPressedByClickEnterAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("mouse") << 0;
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void PlatformTest::buttonPressedByClickEnterAndSpace()
{
    QFETCH(int, key);
    TForm form;
    auto *button = new TButton(&form, "Button", {10, 10, 75, 25}, "Выполнить");
    int clicks = 0;
    button->OnClick = [&](TObject *sender) {
        QCOMPARE(sender, button);
        ++clicks;
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    button->SetFocus();
    if (key == 0)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicks, 1);
    QVERIFY(!button->isDefault());
}

void PlatformTest::editSeesEachCharacterBeforeTheField()
{
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    QList<int> keys;
    QStringList textBefore;
    edit->OnKeyPress = [&](TObject *, TChar &key) {
        keys.append(key);
        textBefore.append(ToQString(edit->Text()));
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(edit, '4');
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ж"));
    QApplication::sendEvent(edit, &cyrillic);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    // Ctrl+Enter types a line feed, on either Enter key and also with Shift.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(keys, (QList<int>{'4', u'ж', 13, 13, 13, 10, 10, 10}));
    QCOMPARE(textBefore, (QStringList{"", "4", "4ж", "4ж", "4ж", "4ж", "4ж", "4ж"}));
    QCOMPARE(edit->Text(), String("4ж"));
}

void PlatformTest::editRefusesWholeATextLongerThanItHolds_data()
{
    const int most = TEdit::MaxTextLength;
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selected"); // characters selected at the end of the text
    QTest::addColumn<QString>("way");  // "type", "paste" or "drop"
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("taken");
    const QString full(most, QLatin1Char('1'));
    QTest::newRow("typed up to the limit") << full.left(most - 1) << 0 << "type"
                                           << "2" << true;
    QTest::newRow("typed past the limit") << full << 0 << "type"
                                          << "2" << false;
    QTest::newRow("typed over a selection at the limit") << full << 1 << "type"
                                                         << "2" << true;
    QTest::newRow("pasted up to the limit") << "" << 0 << "paste" << full << true;
    QTest::newRow("pasted past the limit") << "5" << 0 << "paste" << full << false;
    QTest::newRow("pasted over a selection") << "555" << 3 << "paste" << full << true;
    QTest::newRow("pasted, far too long")
        << "" << 0 << "paste" << QString(1 << 20, QLatin1Char('7')) << false;
    QTest::newRow("dropped up to the limit") << "5" << 0 << "drop" << full.left(most - 1) << true;
    QTest::newRow("dropped past the limit") << "5" << 0 << "drop" << full << false;
}

// A refused edit leaves the text as it was and runs OnTextTooLong once; an edit that fits is
// taken, however it came.
void PlatformTest::editRefusesWholeATextLongerThanItHolds()
{
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, way);
    QFETCH(QString, inserted);
    QFETCH(bool, taken);
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    int refusals = 0;
    edit->OnTextTooLong = [&](TObject *sender) {
        QCOMPARE(sender, edit);
        ++refusals;
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    edit->SetText(FromQString(before));
    edit->setSelection(int(before.size()) - selected, selected);

    if (way == QLatin1String("type")) {
        QTest::keyClicks(edit, inserted);
    } else if (way == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(inserted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QMimeData dropped;
        dropped.setText(inserted);
        QDragEnterEvent enter(QPoint(70, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(QPointF(70, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        QCoreApplication::processEvents();
    }
    const QString expected = taken ? before.left(before.size() - selected) + inserted : before;
    QCOMPARE(ToQString(edit->Text()), expected);
    QCOMPARE(refusals, taken ? 0 : 1);
}

// A value copied from a spreadsheet or a text editor ends in a line break; a field takes the text
// up to its first one, however the text comes, and keeps whole a text with nothing before it.
void PlatformTest::editTakesThePastedTextsFirstLine_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before"); // the field's text, the cursor at its end
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken"); // what the field takes of it; refused if null
    // The grid's own copy: a cell, and a block of two rows, with no line break after the last.
    TForm form;
    TStringGrid grid(&form, "Grid", {0, 0, 200, 100});
    grid.SetColCount(2);
    grid.SetRowCount(2);
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row)
            grid.SetCells(col, row, IntToStr(10 * row + col + 1));
    grid.setCurrentIndex(grid.model()->index(1, 1));
    const QString cell = grid.SelectedText();
    grid.selectAll();
    const QString block = grid.SelectedText();
    const QString full(TEdit::MaxTextLength, QLatin1Char('1'));
    const struct {
        const char *name;
        QString before, pasted, taken;
    } cases[] = {
        {"LF", "", "12\n", "12"},
        {"CR LF", "", "12\r\n", "12"},
        {"CR", "", "12\r", "12"},
        {"a block of lines", "", "1\t2\r\n3\t4\r\n5\t6\r\n", "1\t2"},
        {"the grid's cell", "", cell, "12"},
        {"the grid's block", "", block, "1\t2"},
        {"after the field's text", "5", "12\n34", "12"},
        {"nothing before the break", "", "\n12", "\n12"},
        {"line breaks alone", "5", "\r\n", "\r\n"},
        {"line separator", "", QString::fromUtf16(u"1\u20282\n"), QString::fromUtf16(u"1\u20282")},
        {"the longest line, more after", "", full + "\n" + full, full},
        {"too long a line", "5", full + "\n2", QString()},
    };
    for (const QString way :
         {"Ctrl+V", "Shift+Insert", "Ctrl+Shift+Insert", "menu", "middle button", "drop"})
        for (const auto &row : cases)
            QTest::addRow("%s, %s", qPrintable(way), row.name)
                << way << row.before << row.pasted << row.taken;
}

void PlatformTest::editTakesThePastedTextsFirstLine()
{
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    if (!CanPaste(way))
        QSKIP("no primary selection on this platform");
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    int refusals = 0;
    edit->OnTextTooLong = [&](TObject *) { ++refusals; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    edit->SetText(FromQString(before));
    Paste(edit, way, pasted);
    QCOMPARE(ToQString(edit->Text()), before + taken);
    QCOMPARE(refusals, taken.isNull() ? 1 : 0);
}

// Undo takes back the paste alone, as the field's own paste does: not the characters typed before
// it, nor those typed after it.
// The field's context menu: its paste item takes the first line as every paste does, and every
// other item does its own work, none of them pastes.
void PlatformTest::menuItemsButPasteDoNotPaste_data()
{
    QTest::addColumn<QString>("item"); // the item's text, without its mnemonic
    QTest::addColumn<QString>("left"); // what the field holds after it
    QTest::newRow("cut") << "Cut"
                         << "2";
    QTest::newRow("copy") << "Copy"
                          << "12";
    QTest::newRow("delete") << "Delete"
                            << "2";
    QTest::newRow("select all") << "Select All"
                                << "12";
}

void PlatformTest::menuItemsButPasteDoNotPaste()
{
    QFETCH(QString, item);
    QFETCH(QString, left);
    TForm form;
    auto *field = new TEdit(&form, "Field", {8, 8, 120, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    field->SetText("12");
    field->setSelection(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(4, 4),
                            field->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(field, &asked);
    auto *menu = field->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions())
        if (QString(action->text()).remove(u'&').startsWith(item))
            chosen = action;
    QVERIFY2(chosen, qPrintable(item));
    QVERIFY(chosen->isEnabled());
    chosen->trigger();
    menu->close();
    QCOMPARE(field->text(), left);
}

void PlatformTest::pasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("selected"); // the characters typed before, selected at the end
    QTest::newRow("Ctrl+V") << "Ctrl+V"
                            << "";
    QTest::newRow("menu") << "menu"
                          << "";
    QTest::newRow("Ctrl+V over a selection") << "Ctrl+V"
                                             << "9";
}

void PlatformTest::pasteIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, way);
    QFETCH(QString, selected);
    TForm form;
    auto *edit = new TEdit(&form, "Edit", {10, 10, 80, 21});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    QTest::keyClicks(edit, "5" + selected);
    edit->setSelection(1, int(selected.size()));
    Paste(edit, way, QStringLiteral("12\n"));
    QTest::keyClicks(edit, "3");
    QCOMPARE(edit->Text(), String("5123"));
    QStringList undone;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        undone.append(ToQString(edit->Text()));
    }
    QCOMPARE(undone, (QStringList{"512", "5" + selected, ""}));
}

// Qt's own texts read in the window's language: the entry field's context menu as Qt's Russian
// catalogue gives it, every item's shortcut after a tab.
void PlatformTest::entryFieldMenuInRussian()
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

void PlatformTest::radioGroupStartsEmptyAndReportsPicks()
{
    TForm form;
    auto *group = new TRadioGroup(&form, "Group", {10, 10, 333, 41}, "Выберите режим",
                                  {"по умолчанию", "введите данные"}, 2);
    QList<int> picks;
    group->OnClick = [&](TObject *) { picks.append(group->ItemIndex().Position()); };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(group->ItemIndex() == TItemIndex::None());
    const auto items = group->findChildren<QRadioButton *>();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->geometry().top() == items[1]->geometry().top());
    QVERIFY(items[0]->geometry().right() < items[1]->geometry().left());
    QTest::mouseClick(items[1], Qt::LeftButton);
    QTest::mouseClick(items[0], Qt::LeftButton);
    QCOMPARE(picks, (QList<int>{1, 0}));
    group->SetItemIndex(TItemIndex::None());
    QVERIFY(group->ItemIndex() == TItemIndex::None());
}

// The window system is set up once: a second call, from a program or a test that has its
// application already, changes nothing.
void PlatformTest::applicationSetUpOnce()
{
    QCoreApplication *const before = QCoreApplication::instance();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    char name[] = "platform_test";
    char *argv[] = {name, nullptr};
    int argc = 1;
    Application->Initialize(argc, argv);
    QCOMPARE(QCoreApplication::instance(), before);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
}

// The message loop runs until the main window closes, and the window is released then, before
// the application is: nothing of it outlives the loop.
void PlatformTest::mainWindowReleasedAsItsLoopEnds()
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
void PlatformTest::runWithoutMainWindowEndsAtOnce()
{
    QTimer limit; // ends a loop entered by mistake, and goes with this test
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    limit.start(2000);
    QCOMPARE(Application->Run(), 0);
    QVERIFY(limit.isActive());
}

void PlatformTest::formActivatesOnce()
{
    ModalBoxes boxes;
    TForm form;
    int activations = 0;
    form.OnActivate = [&](TObject *) { ++activations; };
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
    ShowMessage("x");
    TForm other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations, 1);
}

void PlatformTest::preparedIconDrawsAsItsSvg_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<bool>("prepared");
    // The sides Qt gives the window system as the window is shown come prepared by the build.
    for (int side : {16, 32, 64, 128})
        QTest::addRow("%d pixels, prepared", side) << side << 1.0 << QIcon::Normal << true;
    QTest::newRow("24 pixels") << 24 << 1.0 << QIcon::Normal << false;
    QTest::newRow("16 pixels disabled") << 16 << 1.0 << QIcon::Disabled << true;
    QTest::newRow("16 pixels at scale 1.5") << 16 << 1.5 << QIcon::Normal << true;
    QTest::newRow("64 pixels at scale 2") << 64 << 2.0 << QIcon::Normal << true;
}

void PlatformTest::preparedIconDrawsAsItsSvg()
{
    QFETCH(int, side);
    QFETCH(qreal, scale);
    QFETCH(QIcon::Mode, mode);
    QFETCH(bool, prepared);
    const QString svg = QStringLiteral(":/matrix-class.svg");
    QCOMPARE(QFile::exists(PreparedIconFile(svg, side)), prepared);
    const QIcon icon = PreparedIcon(svg);
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().isEmpty());
    const QPixmap drawn = icon.pixmap(QSize(side, side), scale, mode);
    const QPixmap own = QIcon(svg).pixmap(QSize(side, side), scale, mode);
    QCOMPARE(drawn.size(), own.size());
    QCOMPARE(drawn.devicePixelRatio(), own.devicePixelRatio());
    QCOMPARE(drawn.toImage(), own.toImage());
}

// The prepared pixels of a size are the icon at that size, without the SVG being read, where the
// file holds just the pixels of that side; else the SVG is drawn (here there is none).
void PlatformTest::preparedPixelsTakenWithoutTheSvg_data()
{
    QTest::addColumn<int>("bytes"); // how many the file holds
    QTest::addColumn<bool>("taken");
    QTest::newRow("16 × 16 pixels") << 16 * 16 * 4 << true;
    QTest::newRow("one byte short") << 16 * 16 * 4 - 1 << false;
    QTest::newRow("a row more") << 16 * 17 * 4 << false;
    QTest::newRow("no file") << -1 << false;
}

void PlatformTest::preparedPixelsTakenWithoutTheSvg()
{
    QFETCH(int, bytes);
    QFETCH(bool, taken);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString svg = folder.filePath(QStringLiteral("icon.svg"));
    if (bytes >= 0) {
        QFile file(PreparedIconFile(svg, 16));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opaque blue, premultiplied, as the build writes a pixel.
        QByteArray pixels;
        for (int i = 0; i < bytes; ++i)
            pixels.append(char(i % 4 == 0 || i % 4 == 3 ? 0xFF : 0x00));
        file.write(pixels);
    }
    const QPixmap drawn = PreparedIcon(svg).pixmap(QSize(16, 16));
    QCOMPARE(!drawn.isNull(), taken);
    if (taken) {
        QImage blue(16, 16, PreparedIconFormat);
        blue.fill(QColor(0, 0, 255));
        QCOMPARE(drawn.toImage().convertToFormat(PreparedIconFormat), blue);
    }
}

// A group's frame, which the layer's own style draws from Fusion's image, is drawn as Fusion
// draws it, to the pixel.
void PlatformTest::groupDrawnAsFusionDrawsIt()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        QSKIP("the layer draws its own group frames only under Fusion");
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    TGroupBox own(nullptr, "Group", {0, 0, 200, 100}, "Результат");
    QGroupBox plain(QStringLiteral("Результат"));
    plain.setStyle(fusion.get());
    plain.setGeometry(0, 0, 200, 100);
    QVERIFY(own.style() != QApplication::style());
    QCOMPARE(own.grab().toImage(), plain.grab().toImage());
}

void PlatformTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("controls made") << "made";
    QTest::newRow("window shown") << "shown";
    QTest::newRow("window closed unshown") << "closed";
}

void PlatformTest::windowFontIsTheApplicationsOnlyWhileControlsAreMade()
{
    QFETCH(QString, end);
    const QFont own = QApplication::font();
    auto form = std::make_unique<TForm>();
    form->SetFont({"Liberation Sans"}, 11);
    QCOMPARE(QApplication::font(), form->font());
    auto *edit = new TEdit(form.get(), "Edit", {8, 8, 49, 21});
    if (end == "made")
        form->ControlsMade();
    else if (end == "shown")
        form->show();
    else
        form.reset();
    // Message windows and the error box are drawn in the application's own font again.
    QCOMPARE(QApplication::font(), own);
    if (form)
        QCOMPARE(edit->font(), form->font());
}

// A Western-only MS Sans Serif, as on Windows outside Russia, would draw every Russian caption
// from fallback faces: such a family is passed over for the next one in the list.
void PlatformTest::windowFontPassesOverFamiliesWithoutCyrillic()
{
    const QStringList families = QFontDatabase::families();
    const auto western = std::find_if(families.cbegin(), families.cend(), [](const QString &f) {
        const auto systems = QFontDatabase::writingSystems(f);
        return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Cyrillic);
    });
    if (western == families.cend())
        QSKIP("every installed family has Cyrillic letters");
    TForm form;
    form.SetFont({FromQString(*western), "Liberation Sans"}, 11);
    form.ControlsMade();
    QCOMPARE(form.font().families(), QStringList{QStringLiteral("Liberation Sans")});
}

namespace {

// The session's variables as a test sets them, and as they were before, put back at the end.
class SessionEnvironment {
public:
    static constexpr const char *names[] = {"QT_QPA_PLATFORM",     "XDG_SESSION_TYPE",
                                            "WAYLAND_DISPLAY",     "DISPLAY",
                                            "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORM_PLUGIN_PATH"};

    explicit SessionEnvironment(const QStringList &set)
    {
        for (const char *name : names) {
            if (qEnvironmentVariableIsSet(name))
                before.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        for (const QString &assignment : set) {
            const qsizetype equals = assignment.indexOf(u'=');
            qputenv(assignment.left(equals).toUtf8().constData(),
                    assignment.mid(equals + 1).toUtf8());
        }
    }
    ~SessionEnvironment()
    {
        for (const char *name : names)
            qunsetenv(name);
        for (const auto &[name, value] : before)
            qputenv(name, value);
    }
    SessionEnvironment(const SessionEnvironment &) = delete;
    SessionEnvironment &operator=(const SessionEnvironment &) = delete;

private:
    std::vector<std::pair<const char *, QByteArray>> before;
};

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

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

// What the program's start reads of its session: the variables as they are, a platform given on
// the command line (not the program's own name), and Qt's Wayland plugin, looked for only in a KDE
// Wayland session that serves X clients, where it decides between the two.
void PlatformTest::thisSessionReadFromItsEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments"); // the program's name first
    QTest::addColumn<bool>("argument");
    QTest::addColumn<bool>("plugin");
    const QStringList kde{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0",
                          "XDG_CURRENT_DESKTOP=KDE"};
    const QStringList gnome{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0",
                            "XDG_CURRENT_DESKTOP=GNOME"};
    const QStringList program{"/usr/bin/matrix"};
    QTest::newRow("kde, no option") << kde << program << false << true;
    QTest::newRow("kde, -platform first")
        << kde << QStringList{"matrix", "-platform", "xcb", "-style", "fusion"} << true << false;
    QTest::newRow("kde, -platform last")
        << kde << QStringList{"matrix", "-style", "fusion", "-platform", "xcb"} << true << false;
    QTest::newRow("kde, --platform")
        << kde << QStringList{"matrix", "--platform", "wayland"} << true << false;
    QTest::newRow("kde, other options")
        << kde << QStringList{"matrix", "-platformtheme", "kde"} << false << true;
    // A launcher may start the program under any name.
    QTest::newRow("kde, a program named -platform")
        << kde << QStringList{"-platform"} << false << true;
    QTest::newRow("kde, the user's variable")
        << (QStringList(kde) << "QT_QPA_PLATFORM=xcb") << program << false << false;
    QTest::newRow("gnome: no plugin looked for") << gnome << program << false << false;
    QTest::newRow("kde on x11: no plugin looked for")
        << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0", "XDG_CURRENT_DESKTOP=KDE"} << program
        << false << false;
    QTest::newRow("nothing set") << QStringList() << program << false << false;
    QTest::newRow("nothing set, --platform")
        << QStringList() << QStringList{"matrix", "--platform", "offscreen"} << true << false;
}

void PlatformTest::thisSessionReadFromItsEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(bool, argument);
    QFETCH(bool, plugin);
    // A plugin folder of the test's own, which holds a Wayland plugin.
    QTemporaryDir plugins;
    QVERIFY(plugins.isValid());
    QFile file(plugins.filePath(QStringLiteral("libqwayland-test.so")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    environment.append(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH=") + plugins.path());
    const SessionEnvironment session(environment);
    const auto value = [&](const char *name) {
        for (const QString &assignment : std::as_const(environment))
            if (assignment.startsWith(QLatin1String(name) + u'='))
                return assignment.mid(qsizetype(std::strlen(name)) + 1);
        return QString();
    };

    std::vector<QByteArray> texts;
    for (const QString &text : std::as_const(arguments))
        texts.push_back(text.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const SessionFacts facts = ThisSession(int(texts.size()), argv.data());
    QCOMPARE(fromView(facts.chosenPlatform), value("QT_QPA_PLATFORM"));
    QCOMPARE(facts.platformArgument, argument);
    QCOMPARE(fromView(facts.sessionType), value("XDG_SESSION_TYPE"));
    QCOMPARE(fromView(facts.waylandDisplay), value("WAYLAND_DISPLAY"));
    QCOMPARE(fromView(facts.xDisplay), value("DISPLAY"));
    QCOMPARE(fromView(facts.desktop), value("XDG_CURRENT_DESKTOP"));
    QCOMPARE(facts.waylandPlugin, plugin);
}

// A text longer than a box shows at a glance is cut to its first and its last 500 characters,
// never between the two halves of a character written as a pair (an emoji, here between blanks so
// that no word is elided as well), wherever the cut falls.
void PlatformTest::boxCutsALongTextBetweenCharacters_data()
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

void PlatformTest::boxCutsALongTextBetweenCharacters()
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
void PlatformTest::boxKeepsAWordAsWideAsItself_data()
{
    QTest::addColumn<int>("wider"); // pixels more than the box's width
    QTest::addColumn<bool>("whole");
    QTest::newRow("as wide as the box") << 0 << true;
    QTest::newRow("a letter wider") << 1 << false;
}

void PlatformTest::boxKeepsAWordAsWideAsItself()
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

// A character that draws nothing shows as its stand-in; a character written as a pair is read as
// one, and half a pair is no character of its own, whatever follows the text in memory.
void PlatformTest::hiddenCharactersShownAsStandIns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length"); // how much of the text is the text; -1 for all of it
    QTest::addColumn<QString>("visible");
    const QString tag = QStringLiteral("\U000E0001"); // a tag, written as a pair
    QTest::newRow("a pair that draws nothing") << "1" + tag + "2" << -1 << "1<U+E0001>2";
    QTest::newRow("a pair that draws")
        << QStringLiteral("1\U0001F6002") << -1 << QStringLiteral("1\U0001F6002");
    const QString high = tag.left(1), low = tag.right(1);
    QTest::newRow("a first half at the end") << "12" + high << -1 << "12" + high;
    QTest::newRow("a first half before a digit") << "1" + high + "2" << -1 << "1" + high + "2";
    QTest::newRow("a second half alone") << "1" + low + "2" << -1 << "1" + low + "2";
    // A text that ends in the first half of a pair whose second half lies just past its end.
    QTest::newRow("a first half at the end, its pair past it") << "12" + tag << 3 << "12" + high;
    QTest::newRow("hidden characters of the rarer ranges")
        << QStringLiteral("\u115F\u17B4\u180B\u3164\uFE00\uFFA0\uFFF0") << -1
        << "<U+115F><U+17B4><U+180B><U+3164><U+FE00><U+FFA0><U+FFF0>";
}

void PlatformTest::hiddenCharactersShownAsStandIns()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, visible);
    const QString given =
        length < 0 ? text : QString::fromRawData(text.constData(), qsizetype(length));
    QCOMPARE(WithVisibleCharacters(given), visible);
}

// Eliding a text in its middle cuts it between two of its stand-ins, never through one, whether
// the cut falls in the head that is kept or in the tail, at any width, at the window's font size at
// the scales 1, 1.5 and 2.
void PlatformTest::elisionKeepsStandInsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("head"); // a plain cut through a stand-in at the head's end is tried
    QTest::addColumn<bool>("tail"); // and at the tail's start
    const QString letters(60, u'a');
    QTest::newRow("a stand-in near the start")
        << QStringLiteral("ab\u200B") + letters << true << false;
    QTest::newRow("a stand-in near the end")
        << letters + QStringLiteral("\u200Byz") << false << true;
    QTest::newRow("stand-ins all through")
        << QStringLiteral("a\u200F").repeated(30) << true << true;
}

void PlatformTest::elisionKeepsStandInsWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, head);
    QFETCH(bool, tail);
    static const QRegularExpression standIn(QStringLiteral("<U\\+[0-9A-F]{4,6}>"));
    const QString visible = WithVisibleCharacters(text);
    // Whether the offset lies inside a stand-in of the visible text.
    const auto inside = [&](qsizetype at) {
        for (auto match = standIn.globalMatch(visible); match.hasNext();) {
            const auto found = match.next();
            if (found.capturedStart() < at && at < found.capturedEnd())
                return true;
        }
        return false;
    };
    for (const int pixels : {11, 16, 22}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool headTried = false, tailTried = false;
        for (int width = metrics.horizontalAdvance(QChar(0x2026)) + 1;
             width < metrics.horizontalAdvance(visible); ++width) {
            const QString plain = metrics.elidedText(visible, Qt::ElideMiddle, width);
            const qsizetype plainCut = plain.indexOf(QChar(0x2026));
            if (plainCut >= 0) {
                headTried = headTried || inside(plainCut);
                tailTried = tailTried || inside(visible.size() - (plain.size() - plainCut - 1));
            }
            const QString elided = ElidedInMiddle(visible, metrics, width);
            const QString where =
                QStringLiteral("%1 px at %2 px: %3").arg(width).arg(pixels).arg(elided);
            const qsizetype cut = elided.indexOf(QChar(0x2026));
            QVERIFY2(cut >= 0, qPrintable(where));
            const qsizetype kept = elided.size() - cut - 1;
            QVERIFY2(visible.startsWith(elided.left(cut)) && visible.endsWith(elided.mid(cut + 1)),
                     qPrintable(where));
            QVERIFY2(!inside(cut) && !inside(visible.size() - kept), qPrintable(where));
        }
        // The row tried what it is there for.
        QVERIFY(headTried || !head);
        QVERIFY(tailTried || !tail);
    }
}

// The error box's text for a text that is no integer.
static QString conversionError(const char *text)
{
    return ToQString(NotAnIntegerMessage(text) + ".");
}

// The part of a message between its first and its last apostrophe, where it has two, is laid out
// in the order it was typed, and a screen reader gets the message back as it was; a message with
// one apostrophe or none is shown as it is.
void PlatformTest::quoteKeptInTypedOrder_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("quoted"); // empty where the message stays as it is
    QTest::newRow("no apostrophe") << "Два слова"
                                   << "";
    QTest::newRow("one apostrophe") << "Don't"
                                    << "";
    QTest::newRow("one at the start") << "'abc"
                                      << "";
    QTest::newRow("one at the end") << "abc'"
                                    << "";
    QTest::newRow("two") << conversionError("abc") << "abc";
    QTest::newRow("an empty quote") << conversionError("") << "";
    QTest::newRow("one inside the quote") << conversionError("it's") << "it's";
    QTest::newRow("right to left inside")
        << conversionError("\u05E9\u05DC") << QStringLiteral("\u05E9\u05DC");
}

void PlatformTest::quoteKeptInTypedOrder()
{
    QFETCH(QString, message);
    QFETCH(QString, quoted);
    const QString ordered = WithQuoteInTypedOrder(message);
    QCOMPARE(WithoutQuoteMarks(ordered), message);
    const qsizetype opening = message.indexOf(u'\'');
    const qsizetype closing = message.lastIndexOf(u'\'');
    if (closing > opening && opening >= 0) {
        QCOMPARE(ordered, message.left(opening + 1) + QString::fromUtf16(QuoteOpens) + quoted
                              + QString::fromUtf16(QuoteCloses) + message.mid(closing));
    } else {
        QVERIFY(quoted.isEmpty());
        QCOMPARE(ordered, message);
    }
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"

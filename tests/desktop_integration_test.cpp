// The program's integration with the desktop: the window system it picks in a session, what a
// start that finds none says, and the window's icon from prepared pixels.
#include "platform/controls/Icons.h"
#include "platform/desktop/SessionPlatform.h"
#include "platform/text/QtText.h"
#include "tests/support/Printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT

private slots:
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
    void preparedIconDrawsAsItsSvg_data();
    void preparedIconDrawsAsItsSvg();
    void preparedPixelsTakenWithoutTheSvg_data();
    void preparedPixelsTakenWithoutTheSvg();
};

void DesktopIntegrationTest::platformOfTheSession_data()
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

void DesktopIntegrationTest::platformOfTheSession()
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

void DesktopIntegrationTest::platformArgumentIsSeen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("seen");
    QTest::newRow("-platform") << QStringList{"-platform", "wayland"} << true;
    QTest::newRow("--platform") << QStringList{"--platform", "wayland"} << true;
    QTest::newRow("among others") << QStringList{"-style", "fusion", "-platform", "xcb"} << true;
    QTest::newRow("none") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("a longer word") << QStringList{"-platformtheme", "gtk3"} << false;
}

void DesktopIntegrationTest::platformArgumentIsSeen()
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

// What the program's start reads of its session: the variables as they are, a platform given on
// the command line (not the program's own name), and Qt's Wayland plugin, looked for only in a KDE
// Wayland session that serves X clients, where it decides between the two.
void DesktopIntegrationTest::thisSessionReadFromItsEnvironment_data()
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

void DesktopIntegrationTest::thisSessionReadFromItsEnvironment()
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

// The whole choice from the environment, under KDE on Wayland with X beside it and Qt's plugin
// found: native Wayland only where a compositor answers on the socket named, and X within the
// answer's time limit where it does not. A socket is made in a runtime folder of the test's own,
// listened on by a stand-in compositor, or left behind by a compositor that has gone.
void DesktopIntegrationTest::platformOfThisEnvironment_data()
{
    QTest::addColumn<QString>("chosen");         // QT_QPA_PLATFORM; null: unset
    QTest::addColumn<QString>("waylandDisplay"); // "RUNTIME/" stands for the runtime folder
    // "answering" (a compositor's round trip answered), "queued" (listened on, never taken),
    // "full" (listened on, its queue of connections full), "taken" (taken, never answered),
    // "hanging up" (taken, closed unanswered), "gone", "file" or "none"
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
    QTest::newRow("frozen compositor, queue full") << unset << "wl-check" << "full" << true << "xcb";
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

void DesktopIntegrationTest::platformOfThisEnvironment()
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
        QVERIFY(::listen(listener, socket == QLatin1String("full") ? 0 : 4) == 0);
        // A compositor gone leaves its socket behind, with no one to take a connection.
        if (socket == QLatin1String("gone")) {
            ::close(listener);
            listener = -1;
        }
    } else if (socket == QLatin1String("file")) {
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Other clients fill a frozen compositor's queue, until a connection would wait: a client
    // that waits for room then waits for as long as the compositor stays frozen.
    std::vector<int> queued;
    const auto closeQueued = qScopeGuard([&] {
        for (const int client : queued)
            ::close(client);
    });
    if (socket == QLatin1String("full")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        for (;;) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            QVERIFY(client >= 0);
            if (::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
                QCOMPARE(errno, EAGAIN);
                ::close(client);
                break;
            }
            queued.push_back(client);
            QVERIFY(queued.size() < 64);
        }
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

void DesktopIntegrationTest::noWindowSystemSaysWhatIsMissing_data()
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
void DesktopIntegrationTest::noWindowSystemSaysWhatIsMissing()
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

void DesktopIntegrationTest::preparedIconDrawsAsItsSvg_data()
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

void DesktopIntegrationTest::preparedIconDrawsAsItsSvg()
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
void DesktopIntegrationTest::preparedPixelsTakenWithoutTheSvg_data()
{
    QTest::addColumn<int>("bytes"); // how many the file holds
    QTest::addColumn<bool>("taken");
    QTest::newRow("16 × 16 pixels") << 16 * 16 * 4 << true;
    QTest::newRow("one byte short") << 16 * 16 * 4 - 1 << false;
    QTest::newRow("a row more") << 16 * 17 * 4 << false;
    QTest::newRow("no file") << -1 << false;
}

void DesktopIntegrationTest::preparedPixelsTakenWithoutTheSvg()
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

QTEST_MAIN(DesktopIntegrationTest)
#include "desktop_integration_test.moc"

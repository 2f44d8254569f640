// The window system the program draws through.
#include "platform/desktop/SessionPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

std::string_view variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Whether the ':'-separated list names the desktop.
bool isOneOf(std::string_view list, std::string_view desktop)
{
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(':'), list.size());
        if (list.substr(0, end) == desktop)
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

// Whether Qt finds a Wayland platform plugin where it looks for its platform plugins.
bool waylandPluginInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                              .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QString &folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

} // namespace

std::string_view PreferredPlatform(const SessionFacts &session)
{
    if (!session.chosenPlatform.empty() || session.platformArgument)
        return {};
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (!wayland)
        return {};
    if (session.waylandPlugin && session.compositorAnswers && isOneOf(session.desktop, "KDE"))
        return session.xDisplay.empty() ? "wayland" : "wayland;xcb";
    if (!session.xDisplay.empty())
        return "xcb";
    return {};
}

bool CompositorAnswers(std::string_view waylandDisplay, std::string_view runtimeDir)
{
#ifdef Q_OS_UNIX
    if (waylandDisplay.empty())
        return false;
    std::string path;
    if (waylandDisplay.front() == '/') {
        path = waylandDisplay;
    } else {
        if (runtimeDir.empty())
            return false;
        path.append(runtimeDir).append("/").append(waylandDisplay);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Wayland's client library refuses a path longer than the address holds.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + CompositorAnswerLimit;
    const auto msLeft = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    };
    // A compositor whose queue of connections is full takes the connection once it has room.
    bool connected = false;
    while (!connected) {
        connected = ::connect(socket, reinterpret_cast<const sockaddr *>(&address),
                              socklen_t(sizeof(address)))
                    == 0;
        if (connected || errno != EAGAIN || msLeft() == 0)
            break;
        ::poll(nullptr, 0, std::min(msLeft(), 10));
    }
    // A compositor that takes the connection may still not answer: frozen, or stopped in a
    // debugger. The display's sync request (wl_display, object 1, request 0, with the new
    // callback's id 2; 12 bytes in the host's order) asks for an answer, and whatever comes back
    // within the limit (the callback's done event) is one.
    bool answers = false;
    if (connected) {
        const std::uint32_t sync[] = {1, (12u << 16) | 0u, 2};
        if (::send(socket, sync, sizeof(sync), MSG_NOSIGNAL) == ssize_t(sizeof(sync))) {
            pollfd reply{socket, POLLIN, 0};
            char event[64];
            while (!answers && ::poll(&reply, 1, msLeft()) > 0) {
                if (!(reply.revents & POLLIN))
                    break;
                const ssize_t got = ::recv(socket, event, sizeof(event), 0);
                if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR)))
                    break;
                answers = got > 0;
            }
        }
    }
    ::close(socket);
    return answers;
#else
    // No Wayland here.
    (void)waylandDisplay;
    (void)runtimeDir;
    return false;
#endif
}

SessionFacts ThisSession(int argc, char **argv)
{
    SessionFacts session{variable("QT_QPA_PLATFORM"),
                         false,
                         variable("XDG_SESSION_TYPE"),
                         variable("WAYLAND_DISPLAY"),
                         variable("DISPLAY"),
                         variable("XDG_CURRENT_DESKTOP"),
                         false};
    // Qt reads its own options up to the end of the command line.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option(argv[i]);
        if (option == "-platform" || option == "--platform")
            session.platformArgument = true;
    }
    // Looked for only where it could be chosen.
    if (PreferredPlatform(session) == "xcb" && isOneOf(session.desktop, "KDE")) {
        session.waylandPlugin = waylandPluginInstalled();
        session.compositorAnswers =
            session.waylandPlugin
            && CompositorAnswers(session.waylandDisplay, variable("XDG_RUNTIME_DIR"));
    }
    return session;
}

std::string NoWindowSystemMessage(std::string_view program, std::string_view platformsTried,
                                  const SessionFacts &session)
{
    std::string russian, english;
    const auto add = [&](const std::string &ru, const std::string &en) {
        russian.append(russian.empty() ? "" : "; ").append(ru);
        english.append(english.empty() ? "" : "; ").append(en);
    };
    const auto quoted = [](std::string_view open, std::string_view name, std::string_view close) {
        return std::string(open).append(name).append(close);
    };
    if (session.xDisplay.empty() && session.waylandDisplay.empty()) {
        add("не задан ни X-дисплей (DISPLAY), ни Wayland-дисплей (WAYLAND_DISPLAY)",
            "neither an X display (DISPLAY) nor a Wayland display (WAYLAND_DISPLAY) is set");
    } else {
        std::string_view list = platformsTried;
        while (!list.empty()) {
            const std::size_t end = std::min(list.find(';'), list.size());
            const std::string_view platform = list.substr(0, end);
            list.remove_prefix(std::min(end + 1, list.size()));
            if (platform == "xcb") {
                if (session.xDisplay.empty())
                    add("не задан X-дисплей (DISPLAY)", "no X display is set (DISPLAY)");
                else
                    add("X-дисплей " + quoted("«", session.xDisplay, "»") + " не отвечает",
                        "the X display " + quoted("'", session.xDisplay, "'") + " does not answer");
            } else if (platform.substr(0, 7) == "wayland") {
                // Wayland's client library takes wayland-0 where no name is given.
                const std::string_view name =
                    session.waylandDisplay.empty() ? "wayland-0" : session.waylandDisplay;
                add("Wayland-дисплей " + quoted("«", name, "»") + " не отвечает",
                    "the Wayland display " + quoted("'", name, "'") + " does not answer");
            } else if (!platform.empty()) {
                add("платформа окон " + quoted("«", platform, "»") + " не запустилась",
                    "the window system " + quoted("'", platform, "'") + " did not start");
            }
        }
    }
    if (russian.empty())
        add("не запустилась ни одна платформа окон", "no window system started");
    const std::string name(program);
    return name + ": окну негде показаться: " + russian + ".\n" + name
           + ": there is nowhere to show the window: " + english + ".\n";
}

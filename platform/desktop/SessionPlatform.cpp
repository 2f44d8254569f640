// The window system the program draws through.
#include "platform/desktop/SessionPlatform.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef Q_OS_UNIX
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
    // A compositor whose queue of connections is full is there all the same.
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), socklen_t(sizeof(address)))
            == 0
        || errno == EAGAIN;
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

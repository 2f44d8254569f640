// The window system the program draws through.
#include "platform/SessionPlatform.h"

#include <cstdlib>

namespace {

std::string_view variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

std::string_view PreferredPlatform(const SessionFacts &session)
{
    if (!session.chosenPlatform.empty() || session.platformArgument)
        return {};
    const bool wayland = session.sessionType == "wayland" || !session.waylandDisplay.empty();
    if (wayland && !session.xDisplay.empty())
        return "xcb";
    return {};
}

SessionFacts ThisSession(int argc, char **argv)
{
    SessionFacts session{variable("QT_QPA_PLATFORM"), false, variable("XDG_SESSION_TYPE"),
                         variable("WAYLAND_DISPLAY"), variable("DISPLAY")};
    // Qt reads its own options up to the end of the command line.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option(argv[i]);
        if (option == "-platform" || option == "--platform")
            session.platformArgument = true;
    }
    return session;
}

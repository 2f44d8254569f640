// The window system the program draws through, where the user has not chosen one.
#pragma once

#include <string_view>

// What the program's start knows of its session and its command line.
struct SessionFacts {
    std::string_view chosenPlatform; // QT_QPA_PLATFORM, empty when unset
    bool platformArgument = false;   // -platform (or --platform) on the command line
    std::string_view sessionType;    // XDG_SESSION_TYPE
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
    std::string_view xDisplay;       // DISPLAY
};

// The platform to start Qt on, or an empty view for Qt's own choice. In a Wayland session that
// also serves X clients the window draws through XWayland: there the window takes its designed
// place and the boxes are centred as the desktop places a program's windows, the keyboard stays
// with an open box, and Qt needs no plugin that may be missing. A choice of the user's, in the
// environment or on the command line, always stands.
std::string_view PreferredPlatform(const SessionFacts &session);

// The facts of this process, read from its environment and its arguments.
SessionFacts ThisSession(int argc, char **argv);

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
    std::string_view desktop;        // XDG_CURRENT_DESKTOP: the desktops it is, ':' between
    bool waylandPlugin = false;      // Qt's Wayland platform plugin is installed (qt6-wayland)
};

// The platform to start Qt on, or an empty view for Qt's own choice. A choice of the user's, in
// the environment or on the command line, always stands. In a Wayland session:
//   - on KDE Plasma, native Wayland where Qt's plugin for it is installed: KWin places the window
//     and puts the boxes over it, and draws the window sharp at any display scale, where it
//     draws an XWayland window enlarged and blurred;
//   - elsewhere (GNOME among them), and on KDE without the plugin, XWayland where the session
//     serves X clients: the window takes its designed place, GNOME puts the boxes over it where
//     on native Wayland it puts them at the screen's corner, and Qt looks for no plugin that may
//     be missing (it says so on the standard error).
std::string_view PreferredPlatform(const SessionFacts &session);

// The facts of this process, read from its environment and its arguments.
SessionFacts ThisSession(int argc, char **argv);

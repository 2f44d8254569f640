// The window system the program draws through, where the user has not chosen one.
#pragma once

#include <chrono>
#include <string>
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
    bool compositorAnswers = false;  // a compositor answers on WAYLAND_DISPLAY's socket
};

// The platform to start Qt on, or an empty view for Qt's own choice. A choice of the user's, in
// the environment or on the command line, always stands (an empty QT_QPA_PLATFORM is none, as
// Qt takes it). In a Wayland session:
//   - on KDE Plasma, native Wayland where Qt's plugin for it is installed and the compositor
//     answers on its socket: KWin places the window and puts the boxes over it, and draws the
//     window sharp at any display scale, where it draws an XWayland window enlarged and blurred;
//     with X after it where the session serves X clients too, should the compositor go in between;
//   - elsewhere (GNOME among them), and on KDE without the plugin or with no compositor on the
//     socket named (a name left from an earlier session, a compositor restarted, a session with
//     no WAYLAND_DISPLAY), XWayland where the session serves X clients: the window takes its
//     designed place, GNOME puts the boxes over it where on native Wayland it puts them at the
//     screen's corner, Qt looks for no plugin that may be missing (it says so on the standard
//     error), and no start fails on a compositor that is not there.
std::string_view PreferredPlatform(const SessionFacts &session);

// How long the start waits at most for a compositor's answer before it takes X.
inline constexpr std::chrono::milliseconds CompositorAnswerLimit{1000};

// Whether a Wayland compositor answers on the socket that WAYLAND_DISPLAY names, where Wayland's
// client library looks for it (the path itself where it is absolute, else the name in
// XDG_RUNTIME_DIR): it takes a connection and answers a round trip within CompositorAnswerLimit.
// A compositor that is gone, or that takes the connection and then stays silent, does not.
bool CompositorAnswers(std::string_view waylandDisplay, std::string_view runtimeDir);

// The facts of this process, read from its environment and its arguments.
SessionFacts ThisSession(int argc, char **argv);

// What a start that found no window system to show its window on tells the user on the standard
// error, in Russian and in English, one line each, each after the program's name: what is
// missing for each platform tried (';' between them, as QT_QPA_PLATFORM lists them): no display
// named, or the one named not answering.
std::string NoWindowSystemMessage(std::string_view program, std::string_view platformsTried,
                                  const SessionFacts &session);

// Runs a program once and reports its wall time, CPU time and peak resident memory, measured to
// its exit or, with --until-mapped, to the moment its first window is mapped on the X display.
#include <xcb/xcb.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How often the display is asked whether the window is mapped, and for how long.
constexpr auto PollInterval = std::chrono::milliseconds(2);
constexpr auto MappingTimeout = std::chrono::seconds(30);

class Display {
public:
    Display()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            pidAtom = atom->atom;
            free(atom);
        }
    }
    ~Display() { xcb_disconnect(connection); }

    bool Usable() const { return !xcb_connection_has_error(connection) && pidAtom != XCB_NONE; }

    // True when a top-level window of process pid is viewable.
    bool HasMappedWindowOf(pid_t pid)
    {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        // Every request goes out before the first reply is awaited: one round trip per poll.
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        std::vector<xcb_get_property_cookie_t> pids;
        for (int i = 0; i < count; ++i) {
            attributes.push_back(xcb_get_window_attributes(connection, children[i]));
            pids.push_back(
                xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1));
        }
        bool found = false;
        for (int i = 0; i < count; ++i) {
            xcb_get_window_attributes_reply_t *a =
                xcb_get_window_attributes_reply(connection, attributes[i], nullptr);
            xcb_get_property_reply_t *p = xcb_get_property_reply(connection, pids[i], nullptr);
            if (a && p && a->map_state == XCB_MAP_STATE_VIEWABLE
                && xcb_get_property_value_length(p) == 4
                && *static_cast<const std::uint32_t *>(xcb_get_property_value(p))
                       == std::uint32_t(pid))
                found = true;
            free(a);
            free(p);
        }
        free(tree);
        return found;
    }

private:
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t pidAtom = XCB_NONE;
};

double milliseconds(const timeval &t)
{
    return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
}

int usage()
{
    std::fprintf(stderr, "usage: launch [--until-mapped] PROGRAM [ARGUMENT...]\n"
                         "prints: wall_ms cpu_ms peak_rss_kib\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool untilMapped = argc > 1 && std::string_view(argv[1]) == "--until-mapped";
    char **command = argv + 1 + (untilMapped ? 1 : 0);
    if (!*command)
        return usage();

    std::unique_ptr<Display> display;
    if (untilMapped) {
        display = std::make_unique<Display>();
        if (!display->Usable()) {
            std::fprintf(stderr, "launch: no X display to watch\n");
            return 1;
        }
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("launch: fork");
        return 1;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::fprintf(stderr, "launch: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }

    int status = 0;
    rusage usage{};
    Clock::time_point end;
    if (untilMapped) {
        for (;;) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                std::fprintf(stderr, "launch: %s ended before its window was mapped\n", command[0]);
                return 1;
            }
            if (display->HasMappedWindowOf(child)) {
                end = Clock::now();
                break;
            }
            if (Clock::now() - start > MappingTimeout) {
                kill(child, SIGKILL);
                wait4(child, &status, 0, &usage);
                std::fprintf(stderr, "launch: %s mapped no window in time\n", command[0]);
                return 1;
            }
            std::this_thread::sleep_for(PollInterval);
        }
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
    } else {
        wait4(child, &status, 0, &usage);
        end = Clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "launch: %s failed\n", command[0]);
            return 1;
        }
    }

    const double wall = std::chrono::duration<double, std::milli>(end - start).count();
    const double cpu = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    std::printf("%.3f %.3f %ld\n", wall, cpu, usage.ru_maxrss);
    return 0;
}

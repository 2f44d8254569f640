#!/usr/bin/env bash
# The program on the desktops most people have: KWin (KDE Plasma) and GNOME Shell, each headless
# and each with the program on native Wayland and on XWayland: in its default start (native under
# KDE where Qt's Wayland plugin is installed, XWayland under GNOME) and on the other window system
# chosen with QT_QPA_PLATFORM; driven by real input through the compositor, with every position
# read back from the compositor:
#   -  on XWayland the window's frame at its designed place and size (scenario_steps --bounds);
#   a. a click on the main window while a message box is open, then Enter, closes the box, every
#      time in 10 tries: the keys follow the open box;
#   b. the box centred on the screen where the desktop lets the program place it (KWin with
#      XWayland), and over the window where the compositor places it (KWin native, GNOME Shell
#      with XWayland); noted on GNOME Shell native, where mutter puts it at the screen's corner
#      as it does any Qt program's, and which the program does not start on by itself;
#   c. in the default start the program prints nothing on its standard error;
#   d. at QT_SCALE_FACTOR=2 on 1280 × 1024 and on an 800 × 600 screen, the window's whole frame,
#      title bar included, lies on the screen, and «Выход», scrolled to with the wheel and
#      clicked, ends the program with status 0;
#   e. under KDE's variables with WAYLAND_DISPLAY naming no compositor (a name left from an
#      earlier session), the program starts all the same, on XWayland, and shows its window.
#   tests/desktop_check.sh PROGRAM SCENARIO_STEPS KWIN_FAKE_INPUT
# where SCENARIO_STEPS (build/tests/scenario_steps) gives the places of the controls clicked and
# KWIN_FAKE_INPUT (build/tests/kwin_fake_input) sends KWin its input. Ends with 77 where neither
# desktop is installed; a desktop that is missing is skipped with a note. Every wait has a time
# limit; every process started is stopped on the way out.
set -uo pipefail
usage="usage: tests/desktop_check.sh PROGRAM SCENARIO_STEPS KWIN_FAKE_INPUT"
program=${1:?$usage}
steps=${2:?$usage}
fake_input=${3:?$usage}

have_kwin=0 have_gnome=0
command -v kwin_wayland >/dev/null && command -v Xwayland >/dev/null && [[ -x $fake_input ]] &&
    have_kwin=1
command -v gnome-shell >/dev/null && command -v Xwayland >/dev/null && have_gnome=1
((have_kwin || have_gnome)) || {
    echo "desktop_check: SKIP: neither KWin (kwin-wayland) nor GNOME Shell is installed"
    exit 77
}

source "$(dirname "$0")/private_desktop.sh"
source "$(dirname "$0")/desktops.sh"
check_begin desktop_check
check_log_lines=15
on_exit() { stop_desktop; }

for tool in dbus-daemon gdbus xdpyinfo xwininfo xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"
read -r left top width height <<<"$("$steps" --bounds 2>/dev/null)" && [[ $height ]] ||
    fail "scenario_steps gives no bounds"
designed="$left,$top ${width}x$height"
started=$(now_ms)
# What the test command runs under must not choose for the program.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

title='Класс матрица'
box_title=Project1

# The line of windows for the window TITLE, or nothing.
window_line() { windows | grep -m 1 "^$1|"; }
# "X Y WIDTH HEIGHT" of the window TITLE's frame.
frame_of() { window_line "$1" | cut -d'|' -f2; }
is_active() { [[ $(window_line "$1" | cut -d'|' -f3) == 1 ]]; }
is_shown() { [[ -n $(window_line "$1") ]]; }
# The frame of the window TITLE once it has stopped moving: the same in two readings 0.3 s apart.
# The program fits the window again once it knows the frame the compositor gave it.
settled_frame() {
    local last="" now
    for _ in $(seq 20); do
        now=$(frame_of "$1")
        [[ -n $now && $now == "$last" ]] && { echo "$now"; return; }
        last=$now
        sleep 0.3
    done
    echo "the window «$1» did not stop moving within 6 s, last at $last" >&2
}

# Starts the program on $platform ("wayland" or "xcb", or "default": none chosen) with the given
# variables, and waits for its main window.
start_program() {
    if [[ $platform == default ]]; then
        env "$@" "$program" >"$work/program.out" 2>"$work/program.err" &
    else
        env QT_QPA_PLATFORM="$platform" "$@" "$program" >"$work/program.out" 2>"$work/program.err" &
    fi
    app=$!
    desktop_pids+=($app)
    wait_for 10 "the window «$title» did not appear" is_shown "$title"
    on_x11=$(window_line "$title" | cut -d'|' -f4)
    [[ $platform == wayland && $on_x11 == 1 ]] && fail "with QT_QPA_PLATFORM=wayland the window is on XWayland"
    [[ $platform == xcb && $on_x11 != 1 ]] && fail "with QT_QPA_PLATFORM=xcb the window is not on XWayland"
    [[ $platform == default && $on_x11 != "$default_x11" ]] &&
        fail "in the default start the window is $( ((on_x11)) && echo on XWayland || echo native)"
    wait_for 5 "the window «$title» did not take the keyboard" is_active "$title"
}

# The client area's top left on the screen, as "X Y". XWayland tells it; on Wayland KWin draws
# the title bar outside the client, while under GNOME Shell Qt draws its own inside the frame,
# 3 px at the sides and 30 px at the top in the window's own pixels.
client_origin() {
    local scale=$1 id x y w h
    if [[ $on_x11 == 1 ]]; then
        id=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
        xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            END { print x, y }'
    elif [[ $desktop == kwin ]]; then
        window_line "$title" | cut -d'|' -f5 | cut -d' ' -f1-2
    else
        read -r x y w h <<<"$(frame_of "$title")"
        echo $((x + 3 * scale)) $((y + 30 * scale))
    fi
}
# The client area's size, as "WIDTH HEIGHT", likewise.
client_size() {
    local scale=$1 id x y w h
    if [[ $on_x11 == 1 ]]; then
        id=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
        xwininfo -id "$id" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'
    elif [[ $desktop == kwin ]]; then
        window_line "$title" | cut -d'|' -f5 | cut -d' ' -f3-4
    else
        read -r x y w h <<<"$(frame_of "$title")"
        echo $((w - 6 * scale)) $((h - 33 * scale))
    fi
}

# --- a, b and c: on a 1280 × 1024 screen ---------------------------------------------------
check_box() {
    local x y w h bx by bw bh cx cy point_x point_y try
    read -r x y w h <<<"$(settled_frame "$title")"
    note "window: frame $x,$y ${w}x$h"
    # Through XWayland the program places its window itself, as under any X window manager.
    [[ $on_x11 != 1 || "$x,$y ${w}x$h" == "$designed" ]] ||
        fail "the window's frame is at $x,$y ${w}x$h, not at its place $designed"
    # The focus starts on «Выполнить»: the space bar presses it, and with no column numbers it
    # opens the message box.
    for try in $(seq 10); do
        keys space
        wait_for 5 "try $try: the message box did not open" is_shown "$box_title"
        if ((try == 1)); then
            read -r bx by bw bh <<<"$(settled_frame "$box_title")"
            cx=$((bx + bw / 2)) cy=$((by + bh / 2))
            note "message box: frame $bx,$by ${bw}x$bh, centre $cx,$cy"
            # Mutter puts a native Wayland box of any Qt program at the screen's corner: noted,
            # not the program's to change, and the program does not start there by itself.
            if [[ $on_x11 == 1 && $desktop == kwin ]]; then
                ((cx >= 638 && cx <= 642 && cy >= 510 && cy <= 514)) ||
                    fail "the message box's centre $cx,$cy is not the screen's 640,512"
            elif [[ $on_x11 == 1 || $desktop == kwin ]]; then
                ((cx > x && cx < x + w && cy > y && cy < y + h)) ||
                    fail "the message box's centre $cx,$cy is away from the window $x,$y ${w}x$h"
            fi
            # A point of the form's empty left margin, near the window's bottom, off the box.
            point_x=$((x + 16)) point_y=$((y + h - 24))
            ((point_x < bx || point_x >= bx + bw || point_y < by || point_y >= by + bh)) ||
                fail "the box covers the window's bottom left corner"
        fi
        click_at "$point_x" "$point_y"
        sleep 0.3
        keys Return
        wait_for 3 "try $try: Enter after a click on the main window did not close the message box" \
            box_closed
    done
    note "10 of 10 tries: a click on the main window, then Enter, closed the message box"
}
box_closed() { ! is_shown "$box_title"; }

check_default_start_is_quiet() {
    [[ -s $work/program.err ]] || { note "nothing on the standard error"; return; }
    fail "the program printed on its standard error: $(head -c 400 "$work/program.err")"
}

# --- d: a screen smaller than the window ---------------------------------------------------
check_reach() {
    local screen_w=$1 screen_h=$2 scale=$3 x y w h ox oy cw ch px py
    read -r x y w h <<<"$(settled_frame "$title")"
    ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) ||
        fail "the window's frame $x,$y ${w}x$h is not on the ${screen_w}x$screen_h screen"
    read -r ox oy <<<"$(client_origin "$scale")"
    read -r cw ch <<<"$(client_size "$scale")"
    # The wheel over the form's empty left margin, to the last row.
    wheel_at $((ox + 8 * scale)) $((oy + ch / 2)) 15
    sleep 0.4
    read -r px py <<<"$("$steps" --scrolled Button2 $((cw / scale)) $((ch / scale)) 2>/dev/null)" &&
        [[ $px && $py ]] || fail "no place for «Выход»"
    ((ox + px * scale < screen_w && oy + py * scale < screen_h)) ||
        fail "«Выход» lies at $((ox + px * scale)),$((oy + py * scale)), off the screen"
    click_at $((ox + px * scale)) $((oy + py * scale))
    check_ends "a click on «Выход», scrolled to with the wheel"
    note "frame $x,$y ${w}x$h on the screen; «Выход» reached at $((ox + px * scale)),$((oy + py * scale)), status 0"
}

# The configuration's name, for the messages (check_context).
named() {
    case $platform in
    default) echo "$1, default start ($( ((default_x11)) && echo XWayland || echo native Wayland)), $2" ;;
    wayland) echo "$1, native Wayland (QT_QPA_PLATFORM=wayland), $2" ;;
    xcb) echo "$1, XWayland (QT_QPA_PLATFORM=xcb), $2" ;;
    esac
}

# Runs every check under the desktop NAME, in its default start, which is on XWayland where
# DEFAULT_X11 is 1, and on the other window system chosen with QT_QPA_PLATFORM.
run_desktop() {
    local name=$1 platform platforms
    default_x11=$2
    platforms=(default "$( ((default_x11)) && echo wayland || echo xcb)")
    for platform in "${platforms[@]}"; do
        check_context=$(named "$name" 1280x1024)
        start_program
        check_box
        [[ $platform == default ]] && check_default_start_is_quiet
        keys alt+F4
        check_ends "Alt+F4"
    done
    for platform in "${platforms[@]}"; do
        check_context=$(named "$name" QT_SCALE_FACTOR=2)
        start_program QT_SCALE_FACTOR=2
        check_reach 1280 1024 2
    done
    stop_desktop
    "start_$name" 800 600
    for platform in "${platforms[@]}"; do
        check_context=$(named "$name" 800x600)
        start_program
        check_reach 800 600 1
    done
    stop_desktop
}

# --- e: a Wayland display that is gone ----------------------------------------------------
shown_or_ended() { is_shown "$title" || ended "$app"; }
check_gone_compositor() {
    configuration="KWin, default start, WAYLAND_DISPLAY naming no compositor"
    env WAYLAND_DISPLAY=desktop-check-$$-gone "$program" >"$work/program.out" 2>"$work/program.err" &
    app=$!
    desktop_pids+=($app)
    wait_for 10 "the window «$title» did not appear" shown_or_ended
    ended "$app" && fail "the program ended at start: $(head -c 400 "$work/program.err")"
    [[ $(window_line "$title" | cut -d'|' -f4) == 1 ]] || fail "the window is not on XWayland"
    wait_for 5 "the window «$title» did not take the keyboard" is_active "$title"
    note "the window shown through XWayland"
    keys alt+F4
    check_ends "Alt+F4"
}

if ((have_kwin)); then
    check_context=KWin
    start_kwin 1280 1024
    check_gone_compositor
    # Under KDE the program runs on native Wayland where Qt's Wayland plugin is installed.
    run_desktop kwin "$(ls "$(qtpaths6 --plugin-dir 2>/dev/null || echo /nonexistent)"/platforms/*qwayland* >/dev/null 2>&1 && echo 0 || echo 1)"
else
    echo "desktop_check: KWin (kwin-wayland) or its input client (kwin_fake_input) is missing: skipped"
fi
if ((have_gnome)); then
    check_context="GNOME Shell"
    start_gnome 1280 1024
    run_desktop gnome 1
else
    echo "desktop_check: GNOME Shell is not installed: skipped"
fi
check_context=all
note "passed in $((($(now_ms) - started) / 1000)) s"

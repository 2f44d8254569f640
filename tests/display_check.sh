#!/usr/bin/env bash
# The program at the edges of the window system, each on a private X server:
#   - the X server killed under the running program (a logout, a dropped ssh -X): the program
#     ends within 5 s with status 0 or 1, neither crashed nor aborted;
#   - an 8-bit X screen, on which Qt draws no window: the program says so on the standard error,
#     its window shows, and the typical use played with real input gives the product, copied
#     from the result grid to the X clipboard;
#   - KDE's variables with a Wayland socket whose compositor takes the connection and never
#     answers: the window shows on X within 5 s;
#   - no display at all, a display named that is not there, and Wayland asked for on the command
#     line where none answers: the program ends within 5 s with status 1 and says, in Russian and
#     in English, what is missing;
#   - the X primary selection of another program, pasted once into a field by the middle button
#     and by Ctrl+Shift+Insert, with another text on the clipboard that neither takes;
#   - panels along the left and the top edges of the screen at the scale 2.5, where their edges
#     fall between two of the window's pixels: the window clear of them, and no further from
#     them than one of its pixels.
#   tests/display_check.sh PROGRAM SCENARIO_STEPS [CASE...]
# with the cases x-killed, 8-bit, silent-compositor, no-display, primary-selection and panels (all
# of them where none is named), and where SCENARIO_STEPS (build/tests/scenario_steps) gives the
# steps of the typical use and the places of the controls. Every wait has a time limit; every
# process started is stopped on the way out.
set -uo pipefail
program=${1:?usage: tests/display_check.sh PROGRAM SCENARIO_STEPS}
steps=${2:?usage: tests/display_check.sh PROGRAM SCENARIO_STEPS}

source "$(dirname "$0")/private_desktop.sh"
check_begin display_check

for tool in Xvfb xdotool xdpyinfo xclip xprop xwininfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_SESSION_TYPE XDG_CURRENT_DESKTOP QT_QPA_PLATFORM

# Starts the program with the variables given before it; sets $window once its window shows.
start_program() {
    env "$@" "$program" >"$work/program.log" 2>&1 &
    app=$!
    check_started "$app"
    wait_for 5 "the window «Класс матрица» did not appear" \
        sh -c "xdotool search --onlyvisible --name '^Класс матрица\$' >'$work/window'"
    window=$(head -n 1 "$work/window")
}

# Waits at most 5 s for the program to end; sets $status.
wait_end() {
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "the program did not end within 5 s"
    status=0
    wait "$app" || status=$?
}

# A core dumped, an abort or a segmentation fault: statuses 128 and more, or the shell's word.
no_crash() {
    ((status < 128)) || fail "the program ended with status $status"
    ! grep -q -i 'segmentation\|aborted\|core dumped' "$work/program.log" ||
        fail "the program crashed: $(head -c 300 "$work/program.log")"
}

x_killed() {
    check_context="X server killed"
    x_desktop_start 1280x1024
    start_program QT_QPA_PLATFORM=xcb
    sleep 0.5
    kill -KILL "${x_desktop_pids[0]}"
    wait "${x_desktop_pids[0]}" 2>/dev/null
    wait_end
    no_crash
    ((status <= 1)) || fail "the program ended with status $status"
    note "the program ended with status $status"
    x_desktop_stop
}

eight_bit() {
    check_context="8-bit screen"
    x_desktop_start 1280x1024 --depth 8
    [[ $(xdpyinfo | awk '/depth of root window/ { print $5 }') == 8 ]] || fail "Xvfb's screen is not 8-bit"
    start_program QT_QPA_PLATFORM=xcb
    sleep 0.5
    grep -q '8 bit' "$work/program.log" || fail "the program said nothing of the screen: $(cat "$work/program.log")"
    "$steps" 2>/dev/null | play_steps "$window"
    read -r x y < <("$steps" --point StringGrid3 2>/dev/null)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.15
    xdotool key ctrl+a ctrl+c
    product=$(printf '58\t64\n139\t154')
    wait_for 5 "the product was not copied from the result grid" \
        sh -c "[ \"\$(xclip -o -selection clipboard)\" = '$product' ]"
    kill -0 "$app" 2>/dev/null || fail "the program ended"
    note "the typical use gave the product, and the program said: $(head -n 1 "$work/program.log")"
    stop_tree "$app"
    wait "$app" 2>/dev/null
    x_desktop_stop
}

silent_compositor() {
    check_context="silent compositor"
    x_desktop_start 1280x1024
    # A compositor frozen after its start: it takes a connection, reads nothing and answers nothing.
    python3 -c '
import os, socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(os.path.join(sys.argv[1], "wayland-silent"))
s.listen(8)
taken = []
end = time.monotonic() + 60
while time.monotonic() < end:
    s.settimeout(max(end - time.monotonic(), 0.01))
    try:
        taken.append(s.accept()[0])
    except OSError:
        pass
' "$XDG_RUNTIME_DIR" >"$work/compositor.log" 2>&1 &
    check_started $!
    wait_for 5 "the silent compositor's socket did not appear" test -S "$XDG_RUNTIME_DIR/wayland-silent"
    started=$(now_ms)
    start_program XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY=wayland-silent
    note "the window showed on X in $(($(now_ms) - started)) ms"
    stop_tree "$app"
    wait "$app" 2>/dev/null
    x_desktop_stop
}

no_display() {
    for case in "no display" "a display that is not there" "Wayland asked for on the command line"; do
        check_context=$case
        if [[ $case == "no display" ]]; then
            env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/program.log" 2>&1 &
            missing="ни X-дисплей (DISPLAY), ни Wayland-дисплей"
        elif [[ $case == "a display that is not there" ]]; then
            DISPLAY=:4095 "$program" >"$work/program.log" 2>&1 &
            missing="the X display ':4095' does not answer"
        else
            # The platform the user named is the one that did not start, whatever else is set.
            env -u WAYLAND_DISPLAY DISPLAY=:4095 "$program" -platform wayland >"$work/program.log" 2>&1 &
            missing="the Wayland display 'wayland-0' does not answer"
        fi
        app=$!
        check_started "$app"
        wait_end
        no_crash
        ((status == 1)) || fail "the program ended with status $status"
        grep -q 'окну негде показаться' "$work/program.log" && grep -q -F "$missing" "$work/program.log" ||
            fail "the program did not say what is missing: $(cat "$work/program.log")"
        ! grep -q 'Reinstalling' "$work/program.log" || fail "Qt's advice to reinstall was printed"
        note "status 1: $(tail -n 1 "$work/program.log")"
    done
}

# Another program offers TEXT as the X selection SELECTION (primary or clipboard).
offer() {
    # xclip stays, holding the selection, until another client takes it or the display ends.
    printf %s "$2" | xclip -selection "$1" -i >/dev/null 2>&1
    wait_for 5 "the $1 selection was not taken" sh -c "[ \"\$(xclip -o -selection $1)\" = '$2' ]"
}

# Waits at most 5 s for the field NAME to hold TEXT alone, copied from it to the clipboard.
field_holds() {
    local x y
    read -r x y < <("$steps" --point "$1" 2>/dev/null)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.15
    xdotool key ctrl+a ctrl+c
    local held=""
    for _ in $(seq 50); do
        held=$(xclip -o -selection clipboard 2>/dev/null)
        [[ $held == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$1 holds «$held» after $3, not «$2» alone"
}

primary_selection() {
    check_context="primary selection"
    x_desktop_start 1280x1024
    start_program QT_QPA_PLATFORM=xcb
    # A screen of 24 bits a pixel, on which Qt paints: the program holds back no paint, as it
    # does on 8 bits, and says nothing of the screen (it says so before the window shows).
    ! grep -q 'Qt draws no window' "$work/program.log" ||
        fail "the program took the 24-bit screen for a shallow one: $(head -c 300 "$work/program.log")"
    local x y
    offer clipboard 5
    offer primary 7
    read -r x y < <("$steps" --point Edit7 2>/dev/null)
    xdotool mousemove --window "$window" "$x" "$y" click 2
    field_holds Edit7 7 "the middle button"
    offer clipboard 5
    offer primary 8
    read -r x y < <("$steps" --point Edit8 2>/dev/null)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.15
    xdotool key ctrl+shift+Insert
    field_holds Edit8 8 "Ctrl+Shift+Insert"
    kill -0 "$app" 2>/dev/null || fail "the program ended"
    note "the middle button and Ctrl+Shift+Insert each pasted the selection once"
    stop_tree "$app"
    wait "$app" 2>/dev/null
    x_desktop_stop
}

# Starts the program at the scale 2.5 and sets x, y, w and h to its window's place and size once
# two readings 0.2 s apart agree.
place_at_scale() {
    local last="" place=""
    start_program QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2.5
    for _ in $(seq 25); do
        place=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF } /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
            END { print x, y, w, h }')
        [[ $place == "$last" ]] && break
        last=$place
        sleep 0.2
    done
    read -r x y w h <<<"$place"
    ((x + w <= 1280 && y + h <= 1024)) || fail "the window at $x,$y ${w}x$h runs off the screen"
    stop_tree "$app"
    wait "$app" 2>/dev/null
}

panels() {
    check_context="panels at scale 2.5"
    x_desktop_start 1280x1024
    local x y w h panel=101
    # The window, larger than the screen, at the screen's corner where there is no panel.
    place_at_scale
    ((x == 0 && y == 0)) || fail "without panels the window is at $x,$y ${w}x$h, not at the corner"
    # The available area a window manager gives with a panel 101 pixels wide on the left and one
    # 101 pixels high on the top: 40.4 of the window's pixels each.
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$panel,$panel,$((1280 - panel)),$((1024 - panel))"
    place_at_scale
    ((x >= panel && y >= panel)) || fail "the window at $x,$y ${w}x$h lies over a panel"
    # A pixel of the window is 2.5 of the screen's: within 3 of the panel's edge is the nearest.
    ((x <= panel + 3 && y <= panel + 3)) ||
        fail "the window at $x,$y ${w}x$h leaves more than a pixel of its own beside the panels"
    note "the window at the corner without panels, and at $x,$y ${w}x$h beside them"
    x_desktop_stop
}

shift 2
(($# > 0)) || set -- x-killed 8-bit silent-compositor no-display primary-selection panels
for case in "$@"; do
    case $case in
    x-killed) x_killed ;;
    8-bit) eight_bit ;;
    silent-compositor) silent_compositor ;;
    no-display) no_display ;;
    primary-selection) primary_selection ;;
    panels) panels ;;
    *) fail "no case $case" ;;
    esac
done
check_context=
note "passed"

#!/usr/bin/env bash
# The program on a real X server under a real window manager (Xvfb and openbox), driven with
# real input (XTEST, through xdotool), with every position read back from the X server:
#   - at 1280 × 1024: the window's frame at its designed place and size (scenario_steps --bounds);
#     the message window's and the error box's frames centred on the screen within 2 px; the focus
#     back on the control that had it after each box; a size the user gives the window kept after a
#     box and after another window was active; a box closed by the window manager's close request
#     while another program has the keyboard leaving the keyboard with that program; the window no
#     smaller than its controls; the window manager's close (Alt+F4) ending the program with status
#     0;
#   - at QT_SCALE_FACTOR=2 on 1920 × 1080: every control on the screen, and "Выход" reachable by
#     a click that ends the program with status 0;
#   - at QT_SCALE_FACTOR=3 on 1280 × 1024, where the screen's pixels are no whole number of the
#     window's own: the window's whole frame, borders and title bar, on the screen.
#   tests/wm_check.sh PROGRAM SCENARIO_STEPS
# where SCENARIO_STEPS (build/tests/scenario_steps) gives the places of the controls clicked.
# Every wait has a time limit; every process started is stopped on the way out.
set -uo pipefail
program=${1:?usage: tests/wm_check.sh PROGRAM SCENARIO_STEPS}
steps=${2:?usage: tests/wm_check.sh PROGRAM SCENARIO_STEPS}

source "$(dirname "$0")/private_desktop.sh"
check_begin wm_check

for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo xmessage wmctrl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Starts the program; sets $window to its main window once the window manager has framed it.
start_program() {
    QT_QPA_PLATFORM=xcb "$@" "$program" >"$work/program.log" 2>&1 &
    app=$!
    check_started "$app"
    wait_for 10 "the window «Класс матрица» did not appear" \
        sh -c "xdotool search --onlyvisible --name '^Класс матрица\$' >'$work/window'"
    window=$(head -n 1 "$work/window")
    wait_for 5 "openbox did not frame the window" \
        sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
}

# The outer frame of a window as "X Y WIDTH HEIGHT", from the client window and its frame extents.
frame_of() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
    [[ -n $extents ]] || extents="0 0 0 0"
    xwininfo -id "$1" | awk -v e="$extents" '
        BEGIN { split(e, m, " ") }
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4] }'
}
# The client area's size as "WIDTH HEIGHT".
size_of() { xwininfo -id "$1" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'; }

# Waits for a box (captioned with the program's title) and sets $box to it.
wait_box() {
    wait_for 5 "$1 did not open" \
        sh -c "xdotool search --onlyvisible --name '^Project1\$' >'$work/box'"
    box=$(head -n 1 "$work/box")
    # The box may be placed again once the window manager has framed it.
    wait_for 3 "openbox did not frame $1" sh -c "xprop -id $box _NET_FRAME_EXTENTS | grep -q ="
    sleep 0.2
}
wait_box_closed() {
    wait_for 5 "$1 did not close" \
        sh -c "! xdotool search --onlyvisible --name '^Project1\$'"
}

# Checks that the open box's frame is centred on a WIDTH × HEIGHT screen within 2 px; sets
# $box_size to the frame's size, which tells the boxes apart.
check_centred() {
    local what=$1 screen_w=$2 screen_h=$3 x y w h
    read -r x y w h <<<"$(frame_of "$box")"
    box_size="${w}x$h"
    awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v sw="$screen_w" -v sh="$screen_h" '
        BEGIN { dx = x + w / 2 - sw / 2; dy = y + h / 2 - sh / 2
                exit !(dx <= 2 && dx >= -2 && dy <= 2 && dy >= -2) }' ||
        fail "$what: frame $x,$y ${w}x$h is not centred on the ${screen_w}x$screen_h screen"
    note "$what: frame $x,$y ${w}x$h centred"
}

# Clicks the control NAME of the main window where the program says, in the window's own pixels
# times the scale.
click() {
    local x y
    read -r x y <<<"$("$steps" --point "$1" 2>/dev/null)" && [[ $x && $y ]] || fail "no place for $1"
    xdotool mousemove --window "$window" $((x * scale)) $((y * scale)) click 1
    sleep 0.1
}
key() { xdotool key "$@"; }

# --- 1280 × 1024, scale 1 -------------------------------------------------------------------
scale=1
x_desktop_start 1280x1024 --openbox
start_program
read -r x y w h <<<"$(frame_of "$window")"
read -r left top width height <<<"$("$steps" --bounds 2>/dev/null)" && [[ $height ]] ||
    fail "scenario_steps gives no bounds"
[[ "$x,$y ${w}x$h" == "$left,$top ${width}x$height" ]] ||
    fail "the window's frame is at $x,$y ${w}x$h, not at its place $left,$top ${width}x$height"
note "window: frame $x,$y ${w}x$h"

# The focus starts on "Выполнить": the space bar presses it, and with no column numbers it
# opens the message window; closed, the focus is back on the button, which opens it again.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
key space
wait_box "the message window"
check_centred "message window" 1280 1024
message_size=$box_size
key Return
wait_box_closed "the message window"
key space
wait_box "the message window, after the focus came back"
check_centred "message window again" 1280 1024
[[ $box_size == "$message_size" ]] ||
    fail "the focus did not come back to «Выполнить» after the message window"
key Escape
wait_box_closed "the message window"

# An entry field's error box: the focus comes back to the field, where Enter opens it again.
click Button4 # "Заполнить/Очистить 1 матр"
click Edit4   # the entry field of matrix 1
xdotool type --delay 10 "abc"
key Return
wait_box "the error box"
check_centred "error box" 1280 1024
error_size=$box_size
[[ $error_size != "$message_size" ]] || fail "the error box looks like the message window"
key Return
wait_box_closed "the error box"
key ctrl+a
xdotool type --delay 10 "abc"
key Return
wait_box "the error box, after the focus came back"
check_centred "error box again" 1280 1024
[[ $box_size == "$error_size" ]] ||
    fail "the focus did not come back to the entry field after the error box"
key Return
wait_box_closed "the error box"

# A size the user gives the window stays, after a box and after another window was active.
xdotool windowsize "$window" 1000 700
for _ in $(seq 60); do [[ $(size_of "$window") == "1000 700" ]] && break; sleep 0.05; done
[[ $(size_of "$window") == "1000 700" ]] || fail "the window did not take the size 1000 × 700"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
click Button1 # "Выполнить": the message window
wait_box "the message window on the resized window"
key Return
wait_box_closed "the message window"
xmessage -geometry +900+20 other >/dev/null 2>&1 &
other=$!
check_started "$other"
wait_for 5 "another window did not appear" xdotool search --onlyvisible --class xmessage
xdotool windowactivate --sync "$(xdotool search --onlyvisible --class xmessage | head -n 1)" >/dev/null 2>&1
xdotool windowactivate --sync "$window" >/dev/null 2>&1
sleep 0.3
[[ $(size_of "$window") == "1000 700" ]] ||
    fail "the user's size 1000 × 700 was undone: the window is $(size_of "$window") after a box and another window"
note "the user's size 1000 × 700 kept after a box and another window"
kill "$other" 2>/dev/null

# A box closed from outside (the window manager's close request, as a taskbar's or a pager's
# "Close" sends it) while another program has the keyboard leaves the keyboard there: Return then
# presses that program's default button, and no box of this program opens.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
click Button1 # "Выполнить": the message window
wait_box "the message window, to be closed from outside"
xmessage -default okay -geometry +900+20 other >/dev/null 2>&1 &
other=$!
check_started "$other"
wait_for 5 "another window did not appear" xdotool search --onlyvisible --class xmessage
other_window=$(xdotool search --onlyvisible --class xmessage | head -n 1)
xdotool windowactivate --sync "$other_window" >/dev/null 2>&1
wait_for 3 "the other window did not take the keyboard" \
    sh -c "[ \"\$(xdotool getactivewindow)\" = $other_window ]"
wmctrl -i -c "$box"
wait_box_closed "the message window, closed by the window manager"
# Whatever takes the activation back does so within the next few events: the keyboard must
# stay where it is for a second.
for _ in $(seq 20); do
    active=$(xdotool getactivewindow 2>/dev/null)
    [[ $active == "$other_window" ]] ||
        fail "after a box closed from outside, the window $active took the keyboard from the other program"
    sleep 0.05
done
key Return
# The other program's default button ends it with status 0.
wait_for 3 "Return did not reach the other program" ended "$other"
wait "$other" || fail "the other program ended with status $? on Return"
sleep 0.3
! xdotool search --onlyvisible --name '^Project1$' >/dev/null ||
    fail "Return after a box closed from outside opened a box of the program"
note "a box closed from outside left the keyboard with the other program"

# The window cannot be made smaller than its controls need.
read -r need_w need_h <<<"$("$steps" --extent 2>/dev/null)"
xdotool windowsize "$window" 500 350
sleep 0.5
read -r w h <<<"$(size_of "$window")"
((w >= need_w && h >= need_h)) ||
    fail "the window was made ${w}x$h, smaller than its controls (${need_w}x$need_h)"
note "asked for 500 × 350, the window is ${w}x$h"

# The window manager's close.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key alt+F4
check_ends "the window manager's close (Alt+F4)"
x_desktop_stop

# --- 1920 × 1080, scale 2 -------------------------------------------------------------------
scale=2
x_desktop_start 1920x1080 --openbox
start_program env QT_SCALE_FACTOR=2
sleep 0.3
read -r x y <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')"
# The controls take need_w × need_h of the window's pixels from the client area's corner.
((x >= 0 && y >= 0 && x + need_w * scale <= 1920 && y + need_h * scale <= 1080)) ||
    fail "at scale 2 the controls (client area at $x,$y, $((need_w * scale))x$((need_h * scale))) run off the 1920x1080 screen"
note "scale 2: every control on the screen (client area at $x,$y)"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
click Button2 # "Выход"
check_ends "a click on «Выход» at scale 2"
x_desktop_stop

# --- 1280 × 1024, scale 3 -------------------------------------------------------------------
scale=3
x_desktop_start 1280x1024 --openbox
start_program env QT_SCALE_FACTOR=3
xdotool windowactivate --sync "$window" >/dev/null 2>&1
# The window is fitted again once the window manager has told its frame: the frame as it stands
# when two readings 0.2 s apart agree.
last=""
for _ in $(seq 25); do
    frame=$(frame_of "$window")
    [[ $frame == "$last" ]] && break
    last=$frame
    sleep 0.2
done
[[ $frame == "$last" ]] || fail "at scale 3 the window did not stop moving within 5 s, last at $frame"
read -r x y w h <<<"$frame"
((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024)) ||
    fail "at scale 3 the window's frame $x,$y ${w}x$h runs off the 1280x1024 screen"
note "scale 3: frame $x,$y ${w}x$h on the screen"
key alt+F4
check_ends "the window manager's close (Alt+F4) at scale 3"
x_desktop_stop
note "passed"

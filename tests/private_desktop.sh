# A private X desktop for a check or a tool that drives the program under X, and the check's own
# scaffolding around it: a scratch folder, the clean-up of every process started, the failure's
# message; sourced (bash, with or without set -e and set -u). It sources wait_for.sh.
#
#   check_begin NAME     $work := a fresh scratch folder. On the way out (any exit; INT and TERM
#                        end with status 2) every process registered with check_started is
#                        stopped with what it started, the last started first, then the
#                        desktop's; then the script's on_exit runs where it defines one, and
#                        $work goes. Defines note MESSAGE ("NAME: MESSAGE") and fail MESSAGE
#                        ("NAME: FAIL: MESSAGE" on the standard error, then the script's on_fail
#                        where it defines one, the last $check_log_lines (20) lines of each log in
#                        $work, exit 1); both put "$check_context: " before MESSAGE where the
#                        script sets check_context.
#   check_started PID    registers a process for the clean-up
#   x_desktop_start WxH [--bus] [--openbox] [--depth N]
#                        Xvfb on a display it picks itself (-displayfd), with -noreset, at
#                        W × H × 24 (× N with --depth); exports DISPLAY once the server answers. --bus adds a
#                        session bus of its own (DBUS_SESSION_BUS_ADDRESS), --openbox the window
#                        manager, waited for until it manages the screen. Logs: $work/xvfb.log,
#                        bus.log, openbox.log. Each wait lasts at most $x_desktop_wait_limit (10) s.
#   x_desktop_stop       stops what x_desktop_start started, so that another can start
#   stop_tree PID        stops a process and what it started; kills what is left after 2 s
#   check_ends WHAT      waits at most 5 s for the program $app to end; fails unless WHAT ended it
#                        with status 0
#   print_logs LINES     the last LINES lines of each log in $work that is not empty
#   play_steps WINDOW [SCALE]
#                        plays the steps on its standard input (scenario_steps's: click X Y,
#                        type TEXT, key NAME) in the window with xdotool, at the window's scale
#   wait_for SECONDS WHAT COMMAND..., now_ms    from wait_for.sh
#
# Every check and tool that starts an X display starts it here: wm_check, display_check,
# orca_check, package_check, tools/screenshot.sh, the Windows try in tools/windows/try.sh and
# bench/startup; desktop_check takes the scaffolding alone (its desktops are in desktops.sh).

source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

check_pids=()
x_desktop_pids=()
x_desktop_wait_limit=10

check_begin() {
    check_name=$1
    work=$(mktemp -d)
    trap check_cleanup EXIT
    trap 'exit 2' INT TERM
}

check_log_lines=20
note() { echo "$check_name: ${check_context:+$check_context: }$*"; }
fail() {
    echo "$check_name: FAIL: ${check_context:+$check_context: }$*" >&2
    if declare -F on_fail >/dev/null; then on_fail || true; fi
    print_logs "$check_log_lines"
    exit 1
}

check_started() { check_pids+=("$1"); }

check_cleanup() {
    local i
    for ((i = ${#check_pids[@]} - 1; i >= 0; i--)); do
        stop_tree "${check_pids[i]}"
        wait "${check_pids[i]}" 2>/dev/null || true
    done
    check_pids=()
    x_desktop_stop
    if declare -F on_exit >/dev/null; then on_exit || true; fi
    [[ -n ${work:-} ]] && rm -rf "$work"
    return 0
}

x_desktop_start() {
    local size=$1 bus=0 wm=0 depth=24
    shift
    while (($# > 0)); do
        case $1 in
        --bus) bus=1 ;;
        --openbox) wm=1 ;;
        --depth)
            depth=${2:?x_desktop_start: --depth needs a number}
            shift
            ;;
        *) fail "x_desktop_start: no option $1" ;;
        esac
        shift
    done
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    x_desktop_pids+=($!)
    wait_for "$x_desktop_wait_limit" "Xvfb did not tell its display" test -s "$work/display"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    wait_for "$x_desktop_wait_limit" "the X server on $DISPLAY did not answer" xdpyinfo
    if ((bus)); then
        : >"$work/bus"
        dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
        x_desktop_pids+=($!)
        wait_for "$x_desktop_wait_limit" "the session bus did not tell its address" test -s "$work/bus"
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
        export DBUS_SESSION_BUS_ADDRESS
    fi
    if ((wm)); then
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        x_desktop_pids+=($!)
        wait_for "$x_desktop_wait_limit" "openbox did not come up on $DISPLAY" \
            sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
    fi
    return 0
}

x_desktop_stop() {
    local i
    for ((i = ${#x_desktop_pids[@]} - 1; i >= 0; i--)); do
        stop_tree "${x_desktop_pids[i]}"
        wait "${x_desktop_pids[i]}" 2>/dev/null || true
    done
    x_desktop_pids=()
}

ended() { [[ $(ps -o stat= -p "$1" 2>/dev/null) != [^Z]* ]]; }
stop_tree() {
    local child
    for child in $(pgrep -P "$1"); do stop_tree "$child"; done
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 40); do ended "$1" && return 0; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null || true
}

check_ends() {
    local what=$1 status=0
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "$what did not end the program within 5 s"
    wait "$app" || status=$?
    ((status == 0)) || fail "$what ended the program with status $status"
    note "$what ended the program with status 0"
}

print_logs() {
    local log
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- ${log##*/}:" >&2; tail -n "$1" "$log" >&2; }
    done
    return 0
}

play_steps() {
    local window=$1 scale=${2:-1} action rest x y
    while read -r action rest; do
        case $action in
        click)
            read -r x y <<<"$rest"
            xdotool mousemove --window "$window" \
                "$(awk -v v="$x" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')" \
                "$(awk -v v="$y" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }')" click 1
            sleep 0.15
            ;;
        type) xdotool type --delay 20 "$rest" ;;
        key) xdotool key "$rest"; sleep 0.05 ;;
        esac
    done
}

#!/usr/bin/env bash
# What a blind user hears: the typical use driven by the keyboard alone, with the Orca screen
# reader on a private desktop (Xvfb, openbox, a session bus of its own, speech-dispatcher), and
# what Orca says at each step checked against what the step must tell. Speech goes to no sound
# card: speech-dispatcher's generic module appends every text to a file, one "LANGUAGE<TAB>TEXT"
# line each, and each step waits, with a time limit, until its text is there.
#   tests/orca_check.sh PROGRAM SCENARIO_STEPS [TRANSCRIPT]
# SCENARIO_STEPS (build/tests/scenario_steps) gives the texts the program tells; TRANSCRIPT, when
# given, receives everything Orca said. Ends with 77 where Orca is not installed.
# Every process started is stopped on the way out.
set -uo pipefail
usage="usage: tests/orca_check.sh PROGRAM SCENARIO_STEPS [TRANSCRIPT]"
program=${1:?$usage}
steps=${2:?$usage}
transcript=${3:-}

command -v orca >/dev/null || { echo "orca_check: SKIP: orca is not installed"; exit 77; }

source "$(dirname "$0")/private_desktop.sh"
check_begin orca_check
check_log_lines=10
# Every process is stopped with what it started (stop_tree), since Orca may not end on SIGTERM
# while it shuts down.
on_exit() { [[ -n $transcript && -f $work/spoken.txt ]] && cp "$work/spoken.txt" "$transcript"; }
on_fail() {
    echo "--- what Orca said last:" >&2
    tail -n 25 "$work/spoken.txt" >&2
}

for tool in Xvfb openbox xdotool xdpyinfo dbus-daemon speech-dispatcher; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"
[[ -x $steps ]] || fail "no scenario_steps at $steps"
orca_environment=()
source "$(dirname "$0")/orca_desktop.sh"

# --- the window opens, the focus on «Выполнить» --------------------------------------------
step="the window opens"
from=$(wc -l <"$work/spoken.txt")
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app=$!
check_started "$app"
expect "Класс матрица" 20
expect "Выполнить"

source "$(dirname "$0")/orca_steps.sh"

note "passed in $(($(now_ms) - started)) ms"

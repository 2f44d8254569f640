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
# The text the program tells, as scenario_steps makes it: told NAME [VALUE...].
told() { "$steps" --message "$@" 2>/dev/null || fail "scenario_steps has no text $*"; }
# Orca must say the whole of the text.
expect_told() { expect "$(told "$@")"; }
# Orca must say the text up to its colon: the key names after it Orca says in its own words.
expect_told_start() { local text; text=$(told "$@"); expect "${text%%:*}"; }
# Orca will not start beside another Orca of the same user, whatever its display.
pgrep -u "$(id -u)" -x orca >/dev/null && fail "another Orca of this user is running; stop it first"

started=$(now_ms)

# A home of its own: speech to the null sound device (with none, speech-dispatcher stops
# answering after two texts and Orca waits for it), Orca's settings made anew.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/speechd/modules"
chmod 700 "$XDG_RUNTIME_DIR"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
unset AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS DBUS_SESSION_BUS_ADDRESS
: >"$work/spoken.txt"
cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "ru" "file"
LanguageDefaultModule "en" "file"
EOF
cat >"$work/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\t%s\\\\n' '\$LANGUAGE' \\'\$DATA\\' >> $work/spoken.txt"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
EOF

x_desktop_start 1280x1024 --bus --openbox

export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher -s -t 0 -C "$work/speechd" -S "$work/speechd.sock" >"$work/speechd.log" 2>&1 &
check_started $!
wait_for 10 "speech-dispatcher did not open its socket" test -S "$work/speechd.sock"

orca >"$work/orca.log" 2>&1 &
check_started $!

# The lines Orca has said since line $from; Orca splits a text into sentences, one line each.
from=0
said() { tail -n +"$((from + 1))" "$work/spoken.txt" | cut -f 2-; }
heard() { said | grep -qF -- "$1"; }
# Waits until Orca has said the text since the last step began.
expect() { wait_for "${2:-10}" "$step: Orca did not say «$1»" heard "$1"; }
# One step: the keys, then what Orca must say after them.
press() {
    step="$1"
    shift
    from=$(wc -l <"$work/spoken.txt")
    xdotool key --delay 20 "$@"
}
typed() { xdotool type --delay 20 "$1"; }

wait_for 20 "Orca did not start" grep -q . "$work/spoken.txt"
note "Orca speaks after $(($(now_ms) - started)) ms"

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

# The private desktop of a check of what Orca says, with Orca started on it, and the check's
# words for its steps; sourced by orca_check.sh and web_orca_check.sh after check_begin, with
# $steps (scenario_steps) set, and orca_environment (VAR=VALUE words for Orca, may be empty).
# Brings up Xvfb with openbox and a session bus, speech-dispatcher writing every text to
# $work/spoken.txt, and Orca; then defines told, expect_told, expect_told_start, said, heard,
# expect, press and typed, and waits until Orca speaks.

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

env "${orca_environment[@]}" orca >"$work/orca.log" 2>&1 &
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

#!/usr/bin/env bash
# What a blind user hears on the web page: the page in Chromium, read by the Orca screen reader
# on a private desktop (Xvfb, openbox, a session bus of its own, speech-dispatcher) as
# orca_check.sh has it on the desktop, driven by the keyboard alone with real X input; what Orca
# says at each step is checked against what the step must tell. Speech goes to no sound card:
# speech-dispatcher's generic module appends every text to a file, one "LANGUAGE<TAB>TEXT" line
# each, and each step waits, with a time limit, until its text is there.
#   tests/web_orca_check.sh PAGE_DIR SCENARIO_STEPS [TRANSCRIPT]
# PAGE_DIR is the folder tools/web-build.sh makes; SCENARIO_STEPS (build/tests/scenario_steps)
# gives the texts the program tells; TRANSCRIPT, when given, receives everything Orca said, which
# a run that passes also prints. Ends with 77 where Orca is not installed. Every process started
# is stopped on the way out.
set -uo pipefail
usage="usage: tests/web_orca_check.sh PAGE_DIR SCENARIO_STEPS [TRANSCRIPT]"
page=${1:?$usage}
steps=${2:?$usage}
transcript=${3:-}

command -v orca >/dev/null || { echo "web_orca_check: SKIP: orca is not installed"; exit 77; }

source "$(dirname "$0")/private_desktop.sh"
check_begin web_orca_check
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
browser=$(command -v chromium || command -v chromium-browser) || fail "chromium is not installed (setup.sh installs it)"
[[ -f $page/index.html && -f $page/Project1.wasm ]] || fail "no page in $page (tools/web-build.sh makes it)"
[[ -x $steps ]] || fail "no scenario_steps at $steps"
# Orca's own words («Focus mode») in English, whatever the machine's language.
orca_environment=(LC_ALL=C.UTF-8)
source "$(dirname "$0")/orca_desktop.sh"

# Waits until Orca has said the text since the last step began; a move into an entry field
# as expect_field says.
expect() {
    if [[ $step == *Tab\ to\ «* ]] && is_field "$1"; then
        expect_field "$1"
        return
    fi
    wait_for "${2:-10}" "$step: Orca did not say «$1»" heard "$1"
}
# The window's entry fields, by the names Orca says of them.
is_field() { [[ $1 == "Введите "[nm][12] || $1 == "Элемент "[12]" матрицы" || $1 == "Номер столбца "[12]" матрицы" ]]; }
# A Tab or Shift+Tab into an entry field: Chromium tells the caret's move into the field before
# the focus, and Orca 43 then at times makes the field its place without a word (docs/web.md, "A
# screen reader on the page"): in 4 runs of 27, once each. The focus is there all the same, as the
# accessibility tree check holds, and what is typed there shows in every result said after, which
# is checked; so a silence there is noted, and more than 3 in a run fail.
silent_moves=0
expect_field() {
    local end=$(($(now_ms) + 10000))
    until heard "$1"; do
        if (($(now_ms) >= end)); then
            silent_moves=$((silent_moves + 1))
            ((silent_moves <= 3)) || fail "$step: Orca said nothing of «$1», the 4th such silence"
            note "$step: Orca said nothing of the field (a silence of Orca's, noted)"
            return 0
        fi
        sleep 0.05
    done
}


# The page, served from 127.0.0.1.
python3 "$(dirname "$0")/serve_page.py" "$page" >"$work/port" 2>"$work/server.log" &
check_started $!
wait_for 10 "the web server did not start" test -s "$work/port"
url=http://127.0.0.1:$(head -n 1 "$work/port")/index.html

# --- the page opens, the focus on «Выполнить» ----------------------------------------------
step="the page opens"
from=$(wc -l <"$work/spoken.txt")
mkdir -p "$work/profile/Default"
echo '{"translate":{"enabled":false}}' >"$work/profile/Default/Preferences"
sandbox=()
((EUID == 0)) && sandbox=(--no-sandbox)
"$browser" "${sandbox[@]}" --user-data-dir="$work/profile" --kiosk --test-type \
    --no-first-run --no-default-browser-check --disable-background-networking \
    --disable-component-update --disable-sync --disable-default-apps --disable-extensions \
    --password-store=basic --disable-features=Translate --enable-unsafe-swiftshader \
    --force-renderer-accessibility --window-position=0,0 --window-size=1024,768 \
    --enable-logging=stderr --v=0 "$url" >"$work/browser.log" 2>&1 &
check_started $!
expect "Класс матрица" 90
expect "Выполнить" 30
# In a page Orca starts in its browse mode, where the arrows move its own reading place; a user
# of a web application turns focus mode on (Orca+A), in which Orca stays while the focus is in
# the window, an application, and the keys go to the program.
press "Orca+A, focus mode" Insert+a
expect "Focus mode"

source "$(dirname "$0")/orca_steps.sh"

note "passed in $(($(now_ms) - started)) ms; what Orca said:"
cut -f 2- "$work/spoken.txt" | sed 's/^/    /'

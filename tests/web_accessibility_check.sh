#!/usr/bin/env bash
# The web page as a screen reader is given it: Chromium's accessibility tree, read over the
# browser's DevTools protocol (tests/web_accessibility_check.py says what it checks), with the
# page served on 127.0.0.1 and the browser on an X server of its own (Xvfb).
#   tests/web_accessibility_check.sh PAGE_DIR SCENARIO_STEPS [TREE]
# PAGE_DIR is the folder tools/web-build.sh makes; SCENARIO_STEPS (build/tests/scenario_steps)
# gives the texts the program tells; TREE, when given, receives the tree as it was at the end.
# Every wait has a time limit; every process started is stopped on the way out.
set -uo pipefail
usage="usage: tests/web_accessibility_check.sh PAGE_DIR SCENARIO_STEPS [TREE]"
page=${1:?$usage}
steps=${2:?$usage}
tree=${3:-}

source "$(dirname "$0")/private_desktop.sh"
check_begin web_accessibility_check
check_log_lines=15

browser=$(command -v chromium || command -v chromium-browser) || fail "chromium is not installed (setup.sh installs it)"
for tool in Xvfb xdpyinfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -f $page/index.html && -f $page/Project1.wasm ]] || fail "no page in $page (tools/web-build.sh makes it)"
[[ -x $steps ]] || fail "no scenario_steps at $steps"

python3 "$(dirname "$0")/serve_page.py" "$page" >"$work/port" 2>"$work/server.log" &
check_started $!
wait_for 10 "the web server did not start" test -s "$work/port"
url=http://127.0.0.1:$(head -n 1 "$work/port")/index.html

x_desktop_start 1024x768
# The driver starts the browser and stops it; the whole run has a limit besides its waits'.
WEB_ACCESSIBILITY_TREE=$tree timeout 240 python3 "$(dirname "$0")/web_accessibility_check.py" \
    "$browser" "$url" "$work/profile" "$steps" "$work/browser.log" &
driver=$!
check_started "$driver"
wait "$driver" || fail "the driver's message is above, the logs below"

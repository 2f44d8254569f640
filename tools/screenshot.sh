#!/usr/bin/env bash
# Takes a screenshot of the program's window under Xvfb.
#   tools/screenshot.sh OUT.png [typical]
# With "typical", the window is first driven through the typical use with xdotool, the steps the
# window tests take too (tests/support/TypicalUse.h, printed by build/tests/scenario_steps).
# QT_SCALE_FACTOR, when set, scales the window, and the screen grows with it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/screenshot.sh OUT.png [typical]}
scenario=${2:-}
# How long to wait for the server and for the window, in seconds.
wait_limit=${SCREENSHOT_WAIT:-30}

source tests/private_desktop.sh
check_begin screenshot
x_desktop_wait_limit=$wait_limit

[[ -x build/Project1 ]] || fail "build the program first (build/Project1)"
steps=
if [[ $scenario == typical ]]; then
    [[ -x build/tests/scenario_steps ]] || fail "build the steps first (build/tests/scenario_steps)"
    steps=$(build/tests/scenario_steps 2>/dev/null) || fail "scenario_steps failed"
elif [[ -n $scenario ]]; then
    fail "unknown scenario '$scenario'; usage: tools/screenshot.sh OUT.png [typical]"
fi

scale=${QT_SCALE_FACTOR:-1}
# A length of the window, in its own pixels, on the screen at the scale.
scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

x_desktop_start "$(scaled 1024)x$(scaled 768)"

build/Project1 &
check_started $!
window=$(timeout "$wait_limit" xdotool search --sync --name 'Класс матрица' | head -n 1) || true
[[ -n $window ]] || fail "the window did not appear within $wait_limit s"
sleep 0.5

play_steps "$window" "$scale" <<<"$steps"
sleep 0.5
import -window root "$out"
echo "saved $out"

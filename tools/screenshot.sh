#!/usr/bin/env bash
# Takes a screenshot of the program's window under Xvfb.
#   tools/screenshot.sh OUT.png [typical]
# With "typical", the window is first driven through the typical use with xdotool, the steps the
# window tests take too (tests/TypicalUse.h, printed by build/tests/scenario_steps).
# QT_SCALE_FACTOR, when set, scales the window, and the screen grows with it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/screenshot.sh OUT.png [typical]}
scenario=${2:-}
# How long to wait for the server and for the window, in seconds.
wait_limit=${SCREENSHOT_WAIT:-30}

fail() { echo "screenshot: $*" >&2; exit 1; }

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

# Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
program= xvfb=
trap 'kill $program $xvfb 2>/dev/null || true; exec 3<&- 2>/dev/null || true' EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 "$(scaled 1024)x$(scaled 768)x24" -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r -t "$wait_limit" number <&3 || fail "Xvfb did not start within $wait_limit s"
export DISPLAY=:$number

build/Project1 &
program=$!
window=$(timeout "$wait_limit" xdotool search --sync --name 'Класс матрица' | head -n 1) || true
[[ -n $window ]] || fail "the window did not appear within $wait_limit s"
sleep 0.5

while read -r action rest; do
    case $action in
    click)
        read -r x y <<<"$rest"
        xdotool mousemove --window "$window" "$(scaled "$x")" "$(scaled "$y")" click 1
        sleep 0.15
        ;;
    type) xdotool type --delay 20 "$rest" ;;
    key) xdotool key "$rest"; sleep 0.05 ;;
    esac
done <<<"$steps"
sleep 0.5
import -window root "$out"
echo "saved $out"

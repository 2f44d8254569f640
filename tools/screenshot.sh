#!/usr/bin/env bash
# Takes a screenshot of the program's window under Xvfb.
#   tools/screenshot.sh OUT.png [typical]
# With "typical", the window is first driven through a typical use with xdotool: dimensions
# 2 × 3 and 3 × 2, both matrices filled, the product shown and two columns compared.
# QT_SCALE_FACTOR, when set, scales the window, and the screen grows with it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/screenshot.sh OUT.png [typical]}
scenario=${2:-}

scale=${QT_SCALE_FACTOR:-1}
# A length of the window, in its own pixels, on the screen at the scale.
scaled() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 "$(scaled 1024)x$(scaled 768)x24" -nolisten tcp &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

build/Project1 &
program=$!
window=$(xdotool search --sync --name 'Класс матрица' | head -n 1)
sleep 0.5

# Clicks at a point of the window's client area.
click() { xdotool mousemove --window "$window" "$(scaled "$1")" "$(scaled "$2")" click 1; sleep 0.15; }
# Types values into the focused field, each followed by Enter.
enter() { for v in "$@"; do xdotool type --delay 20 "$v"; xdotool key Return; sleep 0.05; done; }

if [[ $scenario == typical ]]; then
    click 300 37                 # "введите данные"
    for field in "136 122:2" "136 154:3" "320 122:3" "320 154:2"; do   # n1, m1, n2, m2
        click ${field%%:*}; xdotool key ctrl+a; xdotool type "${field##*:}"
    done
    click 208 204                # Ok!
    click 106 236                # Заполнить/Очистить 1 матр
    click 80 274; enter 1 4 2 5 3 6
    click 334 236                # Заполнить/Очистить 2 матр
    click 316 274; enter 7 9 11 8 10 12
    click 512 224                # умножение
    click 633 484                # Наследник
    click 188 466; xdotool type 1
    click 300 466; xdotool type 1
    click 185 508                # Выполнить
fi
sleep 0.5
import -window root "$out"
echo "saved $out"

#!/usr/bin/env bash
# A screen reader's questions of the program's text, over the AT-SPI bus as Orca asks them: on a
# private desktop (Xvfb, a session bus of its own and the AT-SPI bus it starts), the program's
# field is given a few texts, and for each the text before, at and after every offset by every
# boundary is asked for, each query with a time limit (tests/atspi_text_queries.py); a named
# label's new text must be told as it changes (tests/atspi_name_events.py); then the program must
# still answer and still run.
#   tests/atspi_text_check.sh PROGRAM
# Ends with 77 where the AT-SPI bus or Python's D-Bus client is not installed. Every process
# started is stopped on the way out.
set -uo pipefail
program=${1:?usage: tests/atspi_text_check.sh PROGRAM}
queries=$(dirname "$0")/atspi_text_queries.py
# Debian's own Python, which python3-gi is installed for, whatever python3 comes first in PATH.
python=/usr/bin/python3

[[ -x /usr/libexec/at-spi-bus-launcher ]] ||
    { echo "atspi_text_check: SKIP: the AT-SPI bus is not installed"; exit 77; }
"$python" -c 'from gi.repository import Gio' 2>/dev/null ||
    { echo "atspi_text_check: SKIP: python3-gi is not installed"; exit 77; }

source "$(dirname "$0")/private_desktop.sh"
check_begin atspi_text_check
for tool in Xvfb xdpyinfo dbus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

# A home and a runtime folder of its own, where the AT-SPI bus keeps its socket.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

x_desktop_start 1280x1024 --bus

# Qt joins the AT-SPI bus where a screen reader runs, or always where told to.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
app=$!
check_started "$app"

# Each query has its own limit; this one holds the whole run to a bound too.
timeout 240 "$python" "$queries" "Класс матрица" "Номер столбца 1 матрицы" ||
    fail "a screen reader's query of the field's text failed"
# A named label's new text, told as a screen reader listens for it: the comparison's outcome.
timeout 60 "$python" "$(dirname "$0")/atspi_name_events.py" "Класс матрица" "Итог сравнения" \
    "Номер столбца 1 матрицы" "Номер столбца 2 матрицы" "Выполнить" ||
    fail "the comparison's outcome was not told as the label's new name"
kill -0 "$app" 2>/dev/null || fail "the program ended while it was asked"
note "passed"

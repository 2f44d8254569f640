#!/usr/bin/env bash
# The program's web page in Chromium on the devices and in the ways web_check does not try
# (tests/web_device_check.py says which), on an X server of its own:
#   tests/web_device_check.sh CASE PAGE_DIR SCENARIO_STEPS [SHOTS_DIR]
# CASE is end, file, offline, revisit, touch, phone, rotate or resize; SCENARIO_STEPS
# (build/tests/scenario_steps) gives the places of the controls; the screenshots are left in
# SHOTS_DIR (by default web-device-shots/ in the current folder).
# Every wait has a time limit; every process started is stopped on the way out.
set -uo pipefail
usage="usage: tests/web_device_check.sh CASE PAGE_DIR SCENARIO_STEPS [SHOTS_DIR]"
case=${1:?$usage}
page=${2:?$usage}
steps=${3:?$usage}
shots=${4:-$PWD/web-device-shots}

source "$(dirname "$0")/private_desktop.sh"
check_begin "web_${case}_check"
command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
    fail "chromium is not installed (setup.sh installs it)"
for tool in Xvfb xdpyinfo convert tesseract python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -f $page/index.html && -f $page/Project1.wasm ]] || fail "no page in $page (tools/web-build.sh makes it)"
[[ -x $steps ]] || fail "no scenario_steps at $steps"
mkdir -p "$shots"

x_desktop_start 1280x1024
# The check's own limits are shorter; this one holds should the browser stop answering at all.
timeout 400 python3 "$(dirname "$0")/web_device_check.py" "$case" "$page" "$steps" "$shots" &
check_started $!
wait $! || fail "see above"

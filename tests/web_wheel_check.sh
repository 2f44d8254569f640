#!/usr/bin/env bash
# The wheel over the program's window scrolls a page larger than the browser's view, in
# Firefox ESR, WebKitGTK's MiniBrowser or Chromium, on an X server of its own, with real X
# input (XTEST, through xdotool):
#   tests/web_wheel_check.sh ENGINE PAGE_DIR [SHOTS_DIR]
# ENGINE is firefox, webkit or chromium. The browser fills a screen of 1024 × 560, which the
# page (880 × 700 at 100 %) overflows below. A notch of the wheel down over the page's margin
# moves the window's title bar up the screen by at least 20 px (the browser's own scrolling);
# so does a notch down over the window's face between its controls, and a notch up brings it
# back. The screenshots are left in SHOTS_DIR (by default web-wheel-shots/ in the current
# folder). WebKitGTK's MiniBrowser, with no window manager, keeps a window of 1024 × 768
# whatever the screen, where the page fits: there the check fails at the page's margin.
# Every wait has a time limit; every process started is stopped on the way out.
set -uo pipefail
usage="usage: tests/web_wheel_check.sh ENGINE PAGE_DIR [SHOTS_DIR]"
engine=${1:?$usage}
page=${2:?$usage}
shots=${3:-$PWD/web-wheel-shots}

source "$(dirname "$0")/private_desktop.sh"
check_begin "web_wheel_check"
check_context=$engine
case $engine in
chromium) browser=$(command -v chromium || command -v chromium-browser) || fail "chromium is not installed (setup.sh installs it)" ;;
firefox) browser=$(command -v firefox-esr || command -v firefox) || fail "firefox-esr is not installed (setup.sh installs it)" ;;
webkit)
    browser=$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser 2>/dev/null | head -n 1)
    [[ -x $browser ]] || fail "WebKitGTK's MiniBrowser is not installed (libwebkit2gtk-4.1-0, setup.sh installs it)"
    ;;
*) fail "no browser $engine: ENGINE is firefox, webkit or chromium" ;;
esac
for tool in Xvfb xdotool convert import python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
[[ -f $page/index.html && -f $page/Project1.wasm ]] || fail "no page in $page (tools/web-build.sh makes it)"
mkdir -p "$shots"

python3 "$(dirname "$0")/serve_page.py" "$page" >"$work/port" 2>"$work/server.log" &
check_started $!
wait_for 10 "the web server did not start" test -s "$work/port"
url=http://127.0.0.1:$(head -n 1 "$work/port")/index.html

width=1024 height=560
x_desktop_start "${width}x$height"
mkdir -p "$work/profile/Default"
case $engine in
chromium)
    echo '{"translate":{"enabled":false}}' >"$work/profile/Default/Preferences"
    sandbox=()
    ((EUID == 0)) && sandbox=(--no-sandbox)
    "$browser" "${sandbox[@]}" --user-data-dir="$work/profile" --kiosk --test-type --no-first-run \
        --no-default-browser-check --disable-background-networking --disable-component-update \
        --disable-sync --disable-default-apps --disable-extensions --disable-features=Translate \
        --password-store=basic --enable-unsafe-swiftshader --force-device-scale-factor=1 \
        --window-position=0,0 --window-size="$width,$height" "$url" >"$work/browser.log" 2>&1 &
    ;;
firefox)
    cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("browser.translations.enable", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("layout.css.devPixelsPerPx", "1.0");
user_pref("general.smoothScroll", false);
PREFS
    MOZ_CRASHREPORTER_DISABLE=1 "$browser" --kiosk --no-remote --new-instance --profile "$work/profile" \
        --width "$width" --height "$height" "$url" >"$work/browser.log" 2>&1 &
    ;;
webkit)
    XDG_DATA_HOME=$work/profile XDG_CACHE_HOME=$work/profile GDK_SCALE=1 \
        "$browser" --full-screen "$url" >"$work/browser.log" 2>&1 &
    ;;
esac
browser_pid=$!
check_started "$browser_pid"

xdo() { timeout 10 xdotool "$@"; }
shot() { timeout 20 import -window root "$1" || fail "no screenshot $1"; }
# The top of the window's title bar (Qt's frame blue) in the screen's column 450, or nothing.
bar_top() {
    convert "$1" -crop "1x$height+450+0" +repage -depth 8 txt:- |
        awk -F'[:(), ]+' 'NR > 1 && $3 < 100 && $5 > 150 { print $2; exit }'
}

# The window is there once its title bar is drawn where its design puts it (116 px down).
top=
end=$(($(now_ms) + 90000))
while (($(now_ms) < end)); do
    shot "$work/poll.png"
    top=$(bar_top "$work/poll.png")
    [[ $top ]] && ((top >= 100 && top <= 130)) && break
    top=
    sleep 0.5
done
[[ $top ]] || { shot "$shots/$engine-failed-start.png"; fail "the window's title bar did not show within 90 s"; }
sleep 2
shot "$shots/$engine-1-start.png"
top=$(bar_top "$shots/$engine-1-start.png")
note "the window's title bar is at $top px from the screen's top"

# One notch of the wheel down at a point of the screen, then one up: the title bar's place
# after each.
notch() {
    local x=$1 y=$2 name=$3
    xdo mousemove "$x" "$y"
    sleep 0.5
    xdo click 5
    sleep 1.5
    shot "$shots/$engine-$name-down.png"
    down=$(bar_top "$shots/$engine-$name-down.png")
    xdo click 4
    sleep 1.5
    shot "$shots/$engine-$name-up.png"
    up=$(bar_top "$shots/$engine-$name-up.png")
}
# The page's margin right of the window: the browser's own scrolling, which shows that the page
# is larger than the view.
notch 960 300 margin
note "a notch down over the page's margin puts it at ${down:-none} px, one up at ${up:-none} px"
[[ $down ]] && ((down <= top - 20)) ||
    fail "the wheel over the page's margin did not scroll it (the title bar at $top px, then ${down:-none}): the view is not smaller than the page (the screen's windows: $(timeout 10 xwininfo -root -children | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | sort -u | tr '\n' ' '))"
# The window's face right of the dimension fields and above the groups: no control there.
notch 790 242 window
note "a notch down over the window puts it at ${down:-none} px, one up at ${up:-none} px"
[[ $down ]] && ((down <= top - 20)) ||
    fail "the wheel over the window did not scroll the page (the title bar at $top px, then ${down:-none})"
[[ $up ]] && ((up >= top - 2)) ||
    fail "the wheel up over the window did not scroll the page back (the title bar at ${up:-none} px, first at $top)"
note "passed; screenshots in $shots"

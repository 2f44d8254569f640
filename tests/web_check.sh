#!/usr/bin/env bash
# The program in a web page: the folder tools/web-build.sh makes, served on 127.0.0.1 and opened
# in Chromium in a real window on an X server of its own (Xvfb), driven with real X input
# (XTEST, through xdotool) and read back from the screen by OCR (tesseract), at device pixel
# ratios 1 and 2:
#   - the window shows (OCR reads the captions of two of its buttons: not the page's loading
#     line, not a canvas not yet drawn) with every button's caption whole, and the time to it
#     is told;
#   - «abc» in n1 and «Ok!» show the error box with the conversion's message, and the window
#     goes on; «abc» and Enter in the entry field of matrix 1 show it too, and after OK the
#     field has the focus: the values typed next, without a click, land in the matrix;
#   - the typical use gives the product 58 64 / 139 154 and «Столбцы не равны», its first two
#     values pasted from the X clipboard with Ctrl+V and with Shift+Insert (two lines each, of
#     which the field takes the first) and taken with Enter;
#   - the clipboard, read back from X: a block of the product selected with the mouse and
#     copied with Ctrl+C; Tab from matrix 1's entry field through the controls in the desktop's
#     order, Ctrl+C (Ctrl+A first in a grid) copying what each holds, and Shift+Tab back; Ctrl+C
#     where there is nothing to copy leaving what was copied outside the page;
#   - dimensions that cannot be multiplied show the multiplication box (MultiplicationMessage),
#     and Esc closes it;
#   - the page writes no error to the browser's console;
#   - with WEB_CHECK_RATIOS=zoom, the browser's zoom changed while the page is open: at 110 %
#     a click and the window whole, then at 200 % all of the above; at 250 %, where the page no
#     longer fits the view, the wheel over the window scrolls the page;
#   - with WEB_CHECK_BROWSER=firefox (Firefox ESR) or webkit (WebKitGTK's MiniBrowser, Safari's
#     engine), the window, the error boxes, the typical use with its pastes, the box of
#     multiplication and the menu, as in Chromium (not the copies, read back from X,
#     nor the console, which only Chromium writes out); in Firefox after a zoom to 110 % and a
#     click, and back at 100 %.
#   tests/web_check.sh PAGE_DIR SCENARIO_STEPS [SHOTS_DIR]
# where SCENARIO_STEPS (build/tests/scenario_steps) gives the places of the controls, and the
# screenshots are left in SHOTS_DIR (by default web-check-shots/ in the current folder).
# WEB_CHECK_RATIOS (default "1 2") gives the ratios tried (or zoom), WEB_CHECK_BROWSER (default
# chromium) the browser, chromium, firefox or webkit; WEB_CHECK_WINDOW_ONLY=1 only times
# the window's coming, for any page whose window has a grid there.
# Every wait has a time limit; every process started is stopped on the way out.
set -uo pipefail
page=${1:?usage: tests/web_check.sh PAGE_DIR SCENARIO_STEPS [SHOTS_DIR]}
steps=${2:?usage: tests/web_check.sh PAGE_DIR SCENARIO_STEPS [SHOTS_DIR]}
shots=${3:-$PWD/web-check-shots}

source "$(dirname "$0")/private_desktop.sh"
# tesseract on one thread: on a loaded machine its threads wait on one another, and one small
# crop took 76 s where one thread reads it in half a second.
export OMP_THREAD_LIMIT=1
check_begin web_check
check_log_lines=30

engine=${WEB_CHECK_BROWSER:-chromium}
case $engine in
chromium) browser=$(command -v chromium || command -v chromium-browser) || fail "chromium is not installed (setup.sh installs it)" ;;
firefox) browser=$(command -v firefox-esr || command -v firefox) || fail "firefox-esr is not installed (setup.sh installs it)" ;;
webkit)
    browser=$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser 2>/dev/null | head -n 1)
    [[ -x $browser ]] || fail "WebKitGTK's MiniBrowser is not installed (libwebkit2gtk-4.1-0, setup.sh installs it)"
    ;;
*) fail "no browser $engine: WEB_CHECK_BROWSER is chromium, firefox or webkit" ;;
esac
for tool in Xvfb xdotool xclip xdpyinfo import convert tesseract python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (setup.sh installs it)"
done
tesseract --list-langs 2>/dev/null | grep -qx rus || fail "tesseract has no Russian (tesseract-ocr-rus)"
[[ -f $page/index.html && -f $page/Project1.wasm ]] || fail "no page in $page (tools/web-build.sh makes it)"
[[ -x $steps ]] || fail "no scenario_steps at $steps"
ask() { timeout 30 env QT_QPA_PLATFORM=offscreen "$steps" "$@" 2>/dev/null; }
rm -rf "$shots"
mkdir -p "$shots"

# The page, served from 127.0.0.1 on a port the server picks, the .wasm as application/wasm.
python3 "$(dirname "$0")/serve_page.py" "$page" >"$work/port" 2>"$work/server.log" &
check_started $!
wait_for 10 "the web server did not start" test -s "$work/port"
url=http://127.0.0.1:$(head -n 1 "$work/port")/index.html

# Every X client call has a time limit.
xdo() { timeout 10 xdotool "$@"; }
shot() { timeout 20 import -window root "$1" || fail "no screenshot $1"; }
# A page's CSS pixels as the screen's at the try's scale (the device pixel ratio times the
# browser's zoom, in hundredths).
px() { echo $((($1 * scale + 50) / 100)); }
# The colour of a pixel of a screenshot, as "R,G,B".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info: 2>/dev/null; }
# The text in a part of a screenshot (left top width height), as OCR reads it.
read_text() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -resize $((40000 / scale))% \
        -bordercolor white -border 40 "$work/ocr.png"
    timeout 60 tesseract "$work/ocr.png" - --psm 6 -l rus+eng 2>/dev/null | tr -s ' \n' '  ' |
        sed 's/^ //; s/ $//'
}
# A caption's word without its first letter and its last two, which OCR reads most surely.
word_middle() {
    local LC_ALL=C.UTF-8 word=${1// /}
    printf '%s' "${word:1:${#word}-3}"
}
# A button's caption (the button named, as scenario_steps places it), as OCR reads it.
read_caption() {
    local bl bt bw bh
    read -r bl bt bw bh <<<"$(ask --box "$2")" && [[ $bh ]] || fail "scenario_steps gives no place for $2"
    read_text "$1" "$(px $((client_x + bl)))" "$(px $((client_y + bt)))" "$(px "$bw")" "$(px "$bh")"
}
# The number in a grid cell (left top width height, inside its lines), as one line of digits
# with its sign: a product of the wrong sign must not read as the right one.
read_cell() {
    convert "$1" -crop "$(($4 - $(px 4)))x$(($5 - $(px 4)))+$(($2 + $(px 2)))+$(($3 + $(px 2)))" +repage \
        -colorspace Gray -resize $((40000 / scale))% -bordercolor white -border 20 "$work/cell.png"
    timeout 30 tesseract "$work/cell.png" - --psm 7 -c tessedit_char_whitelist=-0123456789 2>/dev/null |
        tr -d ' \n'
}
# Where the dark ink of a part of a screenshot lies within it: "LEFT RIGHT TOP BOTTOM" margins.
ink_margins() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 50% -compress none pbm:- |
        tail -n +3 | tr -s ' \n' ' ' | fold -w $((2 * $4)) | sed 's/ //g' |
        awk -v w="$4" '{ i = index($0, "1"); if (i) { j = length($0); while (substr($0, j, 1) != "1") j--
            if (!seen++) top = NR - 1; bottom = NR; if (!l || i < l) l = i; if (j > r) r = j } }
            END { if (seen) print l - 1, w - r, top, NR - bottom }'
}

# The X clipboard: a text offered on it from outside the page (xclip stays in the foreground
# until another client takes the clipboard, and is stopped on the way out), and what it holds.
to_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
    check_started $!
    wait_for 5 "xclip did not offer \"$1\" on the clipboard" sh -c '[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]' - "$1"
}
from_clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# The window's client area in the page: the window at its designed place 46, 116 in the page's
# screen, in the frame Qt's web platform draws (4 px on each side, and a 18 px title bar above).
client_x=${WEB_CHECK_CLIENT_X:-50} client_y=${WEB_CHECK_CLIENT_Y:-142}

# The browser of the try on the X display, at device pixel ratio $1 on a screen of $2 × $3,
# the page filling the screen so that its corner is the screen's, its output in the file $4.
# A fresh profile each time, nothing fetched or reported in the background, WebGL in software.
start_browser() {
    rm -rf "$work/profile"
    mkdir -p "$work/profile/Default"
    case $engine in
    chromium)
        # A profile that offers no translation bar over the page.
        echo '{"translate":{"enabled":false}}' >"$work/profile/Default/Preferences"
        local sandbox=()
        ((EUID == 0)) && sandbox=(--no-sandbox)
        "$browser" "${sandbox[@]}" --user-data-dir="$work/profile" --kiosk --test-type \
            --no-first-run --no-default-browser-check --disable-background-networking \
            --disable-component-update --disable-sync --disable-default-apps --disable-extensions \
            --disable-domain-reliability --disable-client-side-phishing-detection --password-store=basic \
            --disable-features=Translate --enable-unsafe-swiftshader --force-device-scale-factor="$1" \
            --window-position=0,0 --window-size="$(($2 / $1)),$(($3 / $1))" \
            --enable-logging=stderr --v=0 "$url" >"$4" 2>&1 &
        ;;
    firefox)
        # No first-run pages, reports, updates or translation offer; the kiosk fills the screen.
        cat >"$work/profile/user.js" <<PREFS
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
user_pref("layout.css.devPixelsPerPx", "$1.0");
PREFS
        # With no window manager the kiosk takes the size it is given.
        MOZ_CRASHREPORTER_DISABLE=1 "$browser" --kiosk --no-remote --new-instance --profile "$work/profile" \
            --width "$2" --height "$3" "$url" >"$4" 2>&1 &
        ;;
    webkit)
        # MiniBrowser keeps no profile but in its own XDG folders, which the try's are.
        XDG_DATA_HOME=$work/profile XDG_CACHE_HOME=$work/profile GDK_SCALE=$1 \
            "$browser" --full-screen "$url" >"$4" 2>&1 &
        ;;
    esac
    browser_pid=$!
    check_started "$browser_pid"
}

# The window whole in a screenshot: every button's caption clear of its bevel on every side.
captions_whole() {
    local button bl bt bw bh inset margins left right top bottom
    inset=$(px 3)
    for button in Button1 Button2 Button3 Button4 Button5 Button6; do
        read -r bl bt bw bh <<<"$(ask --box "$button")" && [[ $bh ]] || fail "scenario_steps gives no place for $button"
        margins=$(ink_margins "$1" $(($(px $((client_x + bl))) + inset)) \
            $(($(px $((client_y + bt))) + inset)) $(($(px "$bw") - 2 * inset)) $(($(px "$bh") - 2 * inset)))
        read -r left right top bottom <<<"${margins:-0 0 0 0}"
        ((left > 0 && right > 0 && top > 0 && bottom > 0)) ||
            fail "$2: the caption of $button is not whole in its button (margins: ${margins:-no ink})"
    done
}

# Changes the browser's zoom with its keys ($1: ctrl+equal, ctrl+minus or ctrl+0) to the
# scale $2, and waits a moment for the page to be laid out anew.
zoom_to() {
    local press
    for press in $1; do
        xdo key "$press"
        sleep 0.4
    done
    scale=$2
    sleep 1.5
}

# One try at device pixel ratio $1, or with the browser's zoom changed while the page is open
# (zoom: on a screen of 2048 × 1536 at ratio 1, so that at 200 % the page's view is that of a
# try at ratio 2).
try_page() {
    local zoom=
    if [[ $1 == zoom ]]; then
        zoom=1 ratio=1
    else
        ratio=$1
    fi
    scale=$((100 * ratio))
    local tag=ratio-$ratio
    [[ $zoom ]] && tag=zoom
    [[ $engine != chromium ]] && tag=$engine-$tag
    local screen_w=$((1024 * ratio)) screen_h=$((768 * ratio))
    [[ $zoom ]] && screen_w=2048 screen_h=1536
    x_desktop_start "${screen_w}x$screen_h"
    local t0 browser_pid
    t0=$(now_ms)
    start_browser "$ratio" "$screen_w" "$screen_h" "$work/browser-$tag.log"
    check_started "$browser_pid"
    # The window is there once OCR reads the captions of «Выполнить» and «Наследник» in their
    # buttons: neither the page's loading line nor a canvas not yet drawn has them there.
    local seen= waited_ms caption_1 caption_3 designed_1 designed_3 middle_1 middle_3
    designed_1=$(ask --caption Button1) && designed_3=$(ask --caption Button3) ||
        fail "scenario_steps gives no caption for Button1 or Button3"
    middle_1=$(word_middle "$designed_1")
    middle_3=$(word_middle "$designed_3")
    local end=$(($(now_ms) + 90000))
    while (($(now_ms) < end)); do
        if timeout 20 import -window root "$work/poll.png" 2>/dev/null; then
            caption_1=$(read_caption "$work/poll.png" Button1)
            caption_3=$(read_caption "$work/poll.png" Button3)
            # The middles of the words, which a plain form that cuts its captions shows too.
            [[ ${caption_1// /} == *"$middle_1"* && ${caption_3// /} == *"$middle_3"* ]] && { seen=1; break; }
        fi
        sleep 0.2
    done
    waited_ms=$(($(now_ms) - t0))
    [[ $seen ]] || {
        shot "$shots/$tag-failed-start.png"
        fail "at $tag the window did not show within 90 s (OCR of «$designed_1»: \"${caption_1:-}\", of «$designed_3»: \"${caption_3:-}\")"
    }
    note "at device pixel ratio $ratio the window shows $waited_ms ms after the browser started (to the screenshot OCR read it in)"
    # WEB_CHECK_WINDOW_ONLY=1 stops here, to time pages one against another.
    if [[ ${WEB_CHECK_WINDOW_ONLY:-} ]]; then
        stop_tree "$browser_pid"
        x_desktop_stop
        return 0
    fi
    sleep 1
    shot "$shots/$tag-1-start.png"
    # Zoomed in once, to 110 % (in Chromium and in Firefox), and a click on the mode that shows
    # n1 and a click in n1, each of which draws a part of the window anew: the window stays
    # whole. In Chromium on to 200 %, where the rest is done as at ratio 2; in Firefox back to
    # 100 %, where the window is whole again and the rest is done.
    if [[ $zoom || $engine == firefox ]]; then
        # Firefox counts 60 units a CSS pixel: at its 110 % a CSS pixel is 66 / 60.5 = 1.0909
        # of the screen's.
        if [[ $engine == firefox ]]; then zoom_to ctrl+equal 109; else zoom_to ctrl+equal 110; fi
        local item nx ny
        for item in RadioGroup1Item1 Edit1; do
            read -r nx ny <<<"$(ask --point "$item")" && [[ $ny ]] || fail "scenario_steps gives no place for $item"
            xdo mousemove "$(px $((client_x + nx)))" "$(px $((client_y + ny)))" click 1
            sleep 0.5
        done
        sleep 0.5
        shot "$shots/$tag-110.png"
        captions_whole "$shots/$tag-110.png" "at $tag after a zoom to 110 % and a click"
        note "at 110 % after a click every button's caption is whole"
        if [[ $zoom ]]; then
            zoom_to "ctrl+equal ctrl+equal ctrl+equal ctrl+equal" 200
        else
            zoom_to ctrl+0 100
            xdo mousemove "$(px $((client_x + nx)))" "$(px $((client_y + ny)))" click 1
            sleep 1
        fi
        shot "$shots/$tag-1-start.png"
    fi

    click() {
        local x y
        read -r x y <<<"$(ask --point "$1")" && [[ $x && $y ]] || fail "scenario_steps gives no place for $1"
        xdo mousemove "$(px $((client_x + x)))" "$(px $((client_y + y)))" click 1
        sleep 0.3
    }
    typed() { xdo type --delay 40 "$1"; sleep 0.2; }
    key() { xdo key "$1"; sleep 0.3; }
    box_text() {
        shot "$work/box.png"
        # OCR reads a straight quote as a curved one at times.
        read_text "$work/box.png" "$(px 212)" "$(px 284)" "$(px 600)" "$(px 200)" | sed "s/[‘’]/'/g"
    }
    # The title in the title bar of the box shown. Every box is centred, so the middle column of
    # the screen crosses its bar: the first run of the frame's blue down that column below the
    # window's own bar, as wide as the run of blue along its row above the title's letters.
    # The run of blue pixels along a one-pixel line of a screenshot (crop, axis x or y) that
    # holds the place given, or the first where none is given.
    blue_run() {
        convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[:(), ]+' -v axis="$3" -v holds="${4:--1}" '
            function found() { return seen && (holds < 0 || (first <= holds && last >= holds)) }
            NR > 1 && $3 < 100 && $5 > 150 { at = axis == "x" ? $1 : $2
                if (seen && at > last + 1) { if (found()) exit; seen = 0 }
                if (!seen++) first = at; last = at }
            END { if (found()) print first, last }'
    }
    box_title() {
        local top bottom left right row
        read -r top bottom <<<"$(blue_run "$1" "1x$(px 568)+$(px 512)+$(px 200)" y)"
        [[ $bottom ]] || return 0
        row=$(($(px 200) + top + 1))
        read -r left right <<<"$(blue_run "$1" "$(px 1024)x1+0+$row" x "$(px 512)")"
        [[ $right ]] || return 0
        # Its white letters, made black on white for OCR.
        convert "$1" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$(($(px 200) + top))" +repage \
            -colorspace Gray -negate -threshold 40% -resize $((40000 / scale))% -bordercolor white -border 40 \
            "$work/title.png"
        timeout 30 tesseract "$work/title.png" - --psm 7 -l eng 2>/dev/null | tr -d ' \n'
    }
    # The top of the window's title bar: the first run of the frame's blue down the column
    # through the window's middle, in a screenshot taken into the file given.
    bar_top() {
        shot "$1"
        local top bottom
        read -r top bottom <<<"$(blue_run "$1" "1x$screen_h+$(px $((client_x + 400)))+0" y)"
        echo "$top"
    }
    # A text to compare as OCR reads it: without blanks, and with the Cyrillic letters that OCR
    # reads for Latin ones (the m and n of "m1=n2", the abc of "'abc' is not…") as those Latin
    # letters, on both sides.
    as_read() { printf '%s' "$1" | tr -d ' ' | sed 's/т/m/g; s/п/n/g; s/а/a/g; s/б/b/g; s/с/c/g; s/е/e/g; s/о/o/g; s/р/p/g; s/х/x/g'; }
    # Waits for a box that reads the text given (named for its screenshot), runs what is to be
    # done with it open (the third argument, if any), then closes it with the key given (the
    # fourth, Enter by default); with another key, waits until the box is gone.
    expect_box() {
        local want text= t=0 name=$2 closer=${4:-Return}
        want=$(as_read "$1")
        while ((t < 20)); do
            sleep 0.5
            text=$(box_text)
            [[ $(as_read "$text") == *"$want"* ]] && break
            t=$((t + 1))
        done
        cp "$work/box.png" "$shots/$tag-$name.png"
        [[ $(as_read "$text") == *"$want"* ]] || fail "at $tag no box reads \"$1\" (OCR: \"$text\")"
        note "the box reads: $text"
        # Its title is the program's, as on the desktop (OCR reads the 1 as an l at times).
        local title
        title=$(box_title "$work/box.png")
        [[ ${title// /} == *Project[1l]* ]] || fail "at $tag the box's title bar reads \"$title\", not Project1"
        # What is done with the box open, if anything.
        [[ ${3:-} ]] && "$3"
        key "$closer"
        [[ $closer == Return ]] && return 0
        for ((t = 0; t < 10; t++)); do
            if [[ $(as_read "$(box_text)") != *"$want"* ]]; then
                cp "$work/box.png" "$shots/$tag-$name-closed.png"
                note "$closer closed the box"
                return 0
            fi
            sleep 0.5
        done
        cp "$work/box.png" "$shots/$tag-$name-after-$closer.png"
        fail "at $tag $closer did not close the box that reads \"$1\""
    }
    # Presses the keys given, then waits until the X clipboard holds the text given.
    copies() {
        local keys=$1 want=$2 held= t k
        for k in $keys; do key "$k"; done
        for ((t = 0; t < 15; t++)); do
            held=$(from_clipboard)
            [[ $held == "$want" ]] && return 0
            sleep 0.2
        done
        fail "at $tag after $3 the clipboard holds \"$(printf '%q' "$held")\", not \"$(printf '%q' "$want")\""
    }

    # Every button's caption whole: its ink keeps clear of the button's bevel on every side.
    captions_whole "$shots/$tag-1-start.png" "at $tag"
    note "every button's caption is whole, clear of its bevel"

    # The error box of the dispatch point, for «abc» in n1 (m1 is converted first, and holds 3).
    click RadioGroup1Item1
    click Edit1; key ctrl+a; typed abc
    click Edit2; key ctrl+a; typed 3
    click Button6
    # While the box is open the window takes no input: a click on the other mode (which would
    # hide m1), a click in m1 and a digit typed leave m1 as it was, and Enter still closes the
    # box.
    poke_window() { click RadioGroup1Item0; click Edit2; typed 9; }
    expect_box "$(ask --message NotAnIntegerMessage abc)." error-n1 poke_window
    sleep 0.5
    shot "$work/after-box.png"
    local m1 el et ew eh
    read -r el et ew eh <<<"$(ask --box Edit2)" && [[ $eh ]] || fail "scenario_steps gives no place for Edit2"
    m1=$(read_cell "$work/after-box.png" "$(px $((client_x + el)))" "$(px $((client_y + et)))" "$(px "$ew")" "$(px "$eh")")
    [[ $m1 == 3 ]] || fail "at $tag m1 reads \"$m1\" after a click and a key with the box open: the window took input"
    note "with the box open the window took no input (m1 still reads $m1)"

    # The typical use; «abc» and Enter in matrix 1's entry field first: after the box, the field
    # has the focus back, so the values typed next land in matrix 1 without a click. The first
    # two of them are pasted from outside the page, with Ctrl+V and with Shift+Insert, each with
    # a second line that the field leaves out.
    local step rest entry_field entered_abc= pasted=
    entry_field=$(ask --point Edit4)
    while read -r step rest; do
        case $step in
        click)
            if [[ $rest == "$entry_field" && ! $entered_abc ]]; then
                xdo mousemove "$(px $((client_x + ${rest% *})))" "$(px $((client_y + ${rest#* })))" click 1
                sleep 0.3
                typed abc
                key Return
                expect_box "$(ask --message NotAnIntegerMessage abc)." error-entry
                key ctrl+a
                entered_abc=1
                continue
            fi
            xdo mousemove "$(px $((client_x + ${rest% *})))" "$(px $((client_y + ${rest#* })))" click 1
            sleep 0.3
            ;;
        type)
            if [[ $entered_abc && ${#pasted} -lt 2 ]]; then
                to_clipboard "$rest"$'\n'"999"
                if [[ $pasted ]]; then key shift+Insert; else key ctrl+v; fi
                pasted+=1
                continue
            fi
            typed "$rest"
            ;;
        key) key "$rest" ;;
        esac
    done < <(ask)
    [[ $entered_abc && $pasted == 11 ]] || fail "the typical use has no click on Edit4"
    sleep 1
    shot "$shots/$tag-2-typical.png"
    local png=$shots/$tag-2-typical.png shown= cell cx cy cw ch
    for cell in "0 0" "1 0" "0 1" "1 1"; do
        read -r cx cy cw ch <<<"$(ask --cell StringGrid3 $cell)" && [[ $ch ]] ||
            fail "scenario_steps gives no cell $cell of StringGrid3"
        shown+=" $(read_cell "$png" "$(px $((client_x + cx)))" "$(px $((client_y + cy)))" "$(px "$cw")" "$(px "$ch")")"
    done
    note "the result grid reads:$shown"
    [[ $shown == ' 58 64 139 154' ]] || fail "at $tag the result grid shows \"${shown# }\", not 58 64 / 139 154"
    local gx gy gw gh outcome
    read -r gx gy gw gh <<<"$(ask --box GroupBox1)"
    outcome=$(read_text "$png" "$(px $((client_x + gx)))" "$(px $((client_y + gy)))" "$(px "$gw")" "$(px "$gh")")
    note "the result group reads: $outcome"
    local differ
    differ=$(ask --message ColumnsDifferText)
    [[ ${outcome// /} == *${differ// /}* ]] || fail "at $tag the comparison does not read «$differ»"

    # The copies, read back from X: in Chromium.
    if [[ $engine == chromium ]]; then
        # The clipboard. A block of the product, the second row, selected with the mouse.
        local fx fy fw fh tx ty tw th
        read -r fx fy fw fh <<<"$(ask --cell StringGrid3 0 1)"
        read -r tx ty tw th <<<"$(ask --cell StringGrid3 1 1)"
        xdo mousemove "$(px $((client_x + fx + fw / 2)))" "$(px $((client_y + fy + fh / 2)))" mousedown 1 \
            sleep 0.2 mousemove "$(px $((client_x + tx + tw / 2)))" "$(px $((client_y + ty + th / 2)))" \
            sleep 0.2 mouseup 1
        sleep 0.3
        copies ctrl+c $'139\t154' "the product's second row selected with the mouse and Ctrl+C"
        # Tab from matrix 1's entry field (empty now) goes as on the desktop: matrix 2's entry
        # field, the two column numbers (Tab selects a field's text, Ctrl+C copies it), the product,
        # the action's item, matrix 1; Shift+Tab goes back.
        click Edit4
        copies "Tab Tab ctrl+c" 1 "Tab twice from Edit4 and Ctrl+C (Edit7)"
        copies "Tab ctrl+c" 2 "Tab and Ctrl+C (Edit8)"
        copies "Tab ctrl+a ctrl+c" $'58\t64\n139\t154' "Tab, Ctrl+A and Ctrl+C (StringGrid3)"
        copies "Tab Tab ctrl+a ctrl+c" $'1\t2\t3\n4\t5\t6' "Tab twice, Ctrl+A and Ctrl+C (StringGrid1)"
        copies "shift+Tab shift+Tab ctrl+c" $'58\t64\n139\t154' "Shift+Tab twice and Ctrl+C (StringGrid3)"
        # On the action's item there is nothing to copy: what was copied outside the page stays.
        to_clipboard outside
        key Tab; key ctrl+c
        sleep 1
        local held
        held=$(from_clipboard)
        [[ $held == outside ]] ||
            fail "at $tag Ctrl+C on the action's item put \"$(printf '%q' "$held")\" on the clipboard over what was copied outside the page"
        shot "$shots/$tag-3-copied.png"
        note "copies reach the clipboard, and Tab and Shift+Tab go in the desktop's order"
    fi

    # Matrices that cannot be multiplied: 2 × 2 by 3 × 2.
    click Edit2; key ctrl+a; typed 2
    click Button6
    click Button3
    expect_box "$(ask --message MultiplicationMessage)" multiplication "" Escape

    # Qt's own texts are in Russian, as on the desktop: the entry field's context menu.
    local ex ey menu
    read -r ex ey <<<"$(ask --point Edit4)" && [[ $ey ]] || fail "scenario_steps gives no place for Edit4"
    xdo mousemove "$(px $((client_x + ex)))" "$(px $((client_y + ey)))" click 3
    sleep 1
    shot "$shots/$tag-menu.png"
    menu=$(read_text "$shots/$tag-menu.png" "$(px $((client_x + ex)))" "$(px $((client_y + ey)))" "$(px 260)" "$(px 260)")
    note "the entry field's menu reads: $menu"
    [[ ${menu// /} == *Вставить* && ${menu// /} == *Выделить* ]] ||
        fail "at $tag the entry field's menu does not read «Вставить» and «Выделить всё» (OCR: \"$menu\")"
    key Escape

    # The wheel: at 250 % the page (880 × 700) is larger than the view (819 × 614), and the
    # wheel turned over the window's face between its controls scrolls it, as the browser
    # scrolls it over the page's margin.
    if [[ $zoom ]]; then
        zoom_to ctrl+equal 250
        local before after
        before=$(bar_top "$work/zoomed.png")
        xdo mousemove "$(px $((client_x + 740)))" "$(px $((client_y + 100)))"
        sleep 0.3
        xdo click --repeat 4 --delay 150 5
        sleep 1.5
        after=$(bar_top "$shots/$tag-250-wheel.png")
        note "at 250 % the window's title bar is at $before px from the screen's top, after the wheel at ${after:-none}"
        [[ $before && $after ]] && ((after <= before - $(px 40))) ||
            fail "at 250 % the wheel over the window did not scroll the page (the window's title bar at $before px, then ${after:-none})"
        # Back to 100 %: the window whole again.
        zoom_to ctrl+0 100
        shot "$shots/$tag-100-again.png"
        captions_whole "$shots/$tag-100-again.png" "back at 100 %"
        note "back at 100 % every button's caption is whole"
    fi

    # The console: the page's own messages and Qt's; none may be there. Chromium's own notes on
    # WebGL in software are no fault of the page: that it reads pixels back slowly, and the
    # context a WebGL probe gives back; nor is Qt's note that a copy reached the clipboard.
    if [[ $engine == chromium ]]; then
        local errors
        errors=$(grep -E 'CONSOLE|Uncaught|RuntimeError|Aborted' "$work/browser-$tag.log" |
            grep -vE 'GL Driver Message \(OpenGL, Performance|CONTEXT_LOST_WEBGL: loseContext|"copy succeeeded", source: [^ ]*/qtloader\.js' || true)
        [[ ! $errors ]] || fail "at $tag the page wrote to the console: $errors"
        note "the console holds no error"
    fi
    stop_tree "$browser_pid"
    x_desktop_stop
}

for ratio_wanted in ${WEB_CHECK_RATIOS:-1 2}; do
    try_page "$ratio_wanted"
done
note "passed; screenshots in $shots"

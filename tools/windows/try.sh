#!/usr/bin/env bash
# Tries the zip and the installer that tools/windows/package.sh made under Wine, the last step
# of tools/windows-build.sh: the zip's program on a private Xvfb display, driven with xdotool
# and read back by OCR, then the MSI installed over an older version's, the installed program
# started from its Start menu shortcut at 100, 150 and 200 % and removed. Its screenshots are
# left in build-windows/smoke/.
#   tools/windows/try.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

# The whole script is read before any of it runs, so that it can be edited during a long build.
{

. tools/windows/common.sh
[[ -f build-windows/$zip_name && -f build-windows/$msi_name && -d $out ]] ||
    die "no build-windows/$zip_name or $msi_name: tools/windows/package.sh makes them"

# Wine, an X server with a window manager, input, screenshots and OCR, the locale sources to
# give Wine a Russian system, the fonts of the window's layout, wixl and msitools for the older
# installer, and what builds scenario_steps for this machine.
install_debian_packages cmake ninja-build g++ qt6-base-dev unzip wixl msitools \
    wine wine64 fonts-wine xvfb xauth x11-utils x11-xserver-utils xdotool xclip openbox imagemagick \
    tesseract-ocr tesseract-ocr-rus locales fonts-liberation2
. tools/windows/msi.sh

# Where the smoke test clicks and reads, and the message it expects, the program tells itself
# (tests/scenario_steps.cpp), built for this machine and laid out in Qt's Windows style.
say "building scenario_steps for this machine"
{ cmake -S . -B build-windows/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DMATRIX_TESTS=AUTO \
    -DMATRIX_BENCHMARKS=OFF && cmake --build build-windows/host --target scenario_steps; } \
    >build-windows/host.log 2>&1 || { tail -n 30 build-windows/host.log; die "cannot build scenario_steps"; }
ask() { timeout 30 build-windows/host/tests/scenario_steps -style windows "$@" 2>/dev/null; }

# --- The smoke test: the zip's program and the installed one under Wine, through real input. ---
say "smoke test under Wine"
t_smoke=$(date +%s)
shots=build-windows/smoke
rm -rf "$shots"
mkdir -p "$shots"
source tests/private_desktop.sh
check_begin windows-try
x_desktop_wait_limit=20
# Wine's menu builder would copy the Start menu's shortcuts into this machine's own menus.
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
on_exit() { [[ -d $WINEPREFIX ]] && { timeout 20 wineserver -k 2>/dev/null || true; }; }
unzip -q "build-windows/$zip_name" -d "$work"
# Waits up to $1 seconds for the command after it to succeed; returns 1 where it does not.
wait_until() {
    local limit=$1 t0=$SECONDS
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS - t0 < limit)) || return 1
        sleep 0.2
    done
}
# Every X client call has a time limit.
xdo() { timeout 10 xdotool "$@"; }
# The id of the window with exactly this caption (no output while there is none).
window_named() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() { [[ $(window_named "$1") ]]; }
shot() { timeout 20 import -window root "$shots/$1.png"; echo "   screenshot $shots/$1.png"; }
# The position and size on the screen of a window's client area: "X Y WIDTH HEIGHT".
client_area() {
    timeout 10 xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# The same with the window manager's frame: "X Y WIDTH HEIGHT".
frame_area() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_area "$1")"
    read -r left right top bottom < <(timeout 10 xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}
# The window's pixels for $1 pixels of its design at the try's display scale (dpi / 96).
px() { echo $((($1 * dpi + 48) / 96)); }
# The text in a part of a screenshot (left top width height, on the screen), as OCR reads it.
read_text() {
    local png=$1 language=$2
    shift 2
    convert "$png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -resize $((400 * 96 / dpi))% \
        -bordercolor white -border 40 "$work/ocr.png"
    timeout 60 tesseract "$work/ocr.png" - --psm 6 -l "$language" 2>/dev/null | tr -s ' \n' '  ' |
        sed 's/^ //; s/ $//'
}
# The number in a grid cell of a screenshot (the cell's left, top, width and height on the screen,
# inside its lines), as OCR reads it: two pixels further in, as one line of digits. Wine draws
# text without smoothing here; the pixels are enlarged as squares and then blurred, which OCR
# reads better than interpolation.
read_cell() {
    convert "$1" -crop "$(($4 - $(px 4)))x$(($5 - $(px 4)))+$(($2 + $(px 2)))+$(($3 + $(px 2)))" +repage \
        -colorspace Gray -scale $((400 * 96 / dpi))% -blur 0x2 -bordercolor white -border 20 "$work/cell.png"
    timeout 30 tesseract "$work/cell.png" - --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null |
        tr -d ' \n'
}
# The dark pixels of an image (a part of a screenshot: left top width height) as rows of 0 and 1.
ink_rows() {
    convert "$1" ${5:+-crop "$4x$5+$2+$3" +repage} -colorspace Gray -threshold 50% \
        -compress none pbm:- | tail -n +3 | tr -s ' \n' ' ' | fold -w $((2 * ${4:-$2})) |
        sed 's/ //g'
}
# The number of dark pixels in such rows.
ink_count() { tr -cd 1 | wc -c; }
# Where the ink of a part of a screenshot lies within it: "LEFT RIGHT TOP BOTTOM" margins, or
# nothing where it has no ink.
ink_margins() {
    ink_rows "$@" | awk -v w="$4" '{ i = index($0, "1"); if (i) { j = length($0) - index(reverse($0), "1") + 1
            if (!seen++) top = NR - 1; bottom = NR; if (!l || i < l) l = i; if (j > r) r = j } }
        function reverse(s,   t, k) { t = ""; for (k = length(s); k > 0; k--) t = t substr(s, k, 1); return t }
        END { if (seen) print l - 1, w - r, top, rows - bottom } { rows = NR }'
}

# A screen large enough for the window at 200 %.
x_desktop_start 2048x1536 --openbox
read -r screen_w screen_h < <(timeout 10 xdpyinfo | awk '/dimensions:/ { sub(/x/, " ", $2); print $2 }')

# A Windows of the program's users, made afresh for each try, so that nothing of an earlier one
# stays: Russian, with the fonts a Windows comes with. Wine takes its code page and locale from
# the environment, here a Russian locale made for the try alone.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 || true
[[ -f $work/ru_RU.UTF-8/LC_CTYPE ]] || { cat "$work/localedef.log"; die "cannot make the locale ru_RU.UTF-8"; }
# Wine draws every font in the folders that fontconfig lists, and keeps a list of them in its
# prefix. A Windows as it comes has Arial, Times New Roman and Courier New, but no narrow or
# condensed face: Wine sees only the Liberation fonts, of the same metrics as those three, the
# font set captions_test also runs on.
liberation=/usr/share/fonts/truetype/liberation2
sed -e "s|@MATRIX_LIBERATION_DIR@|$liberation|" \
    -e "s|@MATRIX_FONT_CACHE@|$work/fontconfig|" tests/fonts-without-narrow.conf.in >"$work/fonts.conf"
windows_env=(env LOCPATH="$work" LC_ALL=ru_RU.UTF-8 FONTCONFIG_FILE="$work/fonts.conf")
timeout 300 "${windows_env[@]}" wineboot --init >"$work/wineboot.log" 2>&1 ||
    { cat "$work/wineboot.log"; die "wineboot failed"; }
timeout 60 wineserver -w || die "Wine did not finish making its prefix"
# Wine's own fonts, among them the MS Sans Serif and Tahoma that every Windows has in its font
# folder: Debian's Wine keeps them in its data folder but opens none of them from there.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# Debian's wine64 package keeps its loader out of PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
win() { timeout "$1" "${windows_env[@]}" "$wine64" "${@:2}"; }

# The display scale of Windows, as its users set it: Wine's LogPixels, 96 for 100 %. Every
# program started afterwards takes it.
set_dpi() {
    dpi=$1
    win 60 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null ||
        die "cannot set LogPixels to $dpi"
    timeout 60 wineserver -w || die "Wine did not finish"
}

# The caption «Наследник» in Liberation Sans of the window's size at the try's scale, regular or
# bold, as FreeType draws it without smoothing, as Wine draws the regular face at these sizes:
# its dark pixels.
reference_caption() {
    convert -background white -fill black -font "$liberation/LiberationSans-$1.ttf" -pointsize "$(px 11)" \
        +antialias label:Наследник "$work/caption-$1.png"
    ink_rows "$work/caption-$1.png" "$(identify -format '%w' "$work/caption-$1.png")" | ink_count
}

# One try of the window at the display scale dpi, its screenshots named $1-…; the program is
# started by the command after it and ends with status 0.
try_window() {
    local tag=$1 scale=$((dpi * 100 / 96))
    shift
    echo "   [$tag] at $scale % (LogPixels $dpi)"
    "$@" >"$shots/$tag-wine.log" 2>&1 &
    program=$!
    check_started "$program"
    wait_until 90 has_window 'Класс матрица' || { shot "$tag-failed-start"; die "no window captioned \"Класс матрица\""; }
    window=$(window_named 'Класс матрица')
    sleep 1
    # Started through the shell, the program is no child of the try: it is found by the path
    # Wine gives it as its command line.
    if [[ ${program_path:-} ]]; then
        local pid
        program=
        for pid in $(pgrep -f 'Project1\.exe'); do
            [[ $(tr '\0' '\n' <"/proc/$pid/cmdline" | head -n 1 | tr -d '"') == "$program_path" ]] && program=$pid
        done
        [[ $program ]] || die "no program $program_path runs"
        echo "   the program that runs is $program_path"
    fi
    local wx wy ww wh
    read -r wx wy ww wh <<<"$(client_area "$window")"
    echo "   the window \"Класс матрица\" is shown, its client area ${ww}×${wh} pixels"
    # Qt scales the window by the display's scale: its size in pixels is that at 100 % times it,
    # to 2 % (the window manager's frame, which the window's outer size includes, is not scaled).
    if [[ ${base_size:-} ]]; then
        local bw=${base_size% *} bh=${base_size#* }
        ((ww * 9600 >= bw * dpi * 98 && ww * 9600 <= bw * dpi * 102 &&
            wh * 9600 >= bh * dpi * 98 && wh * 9600 <= bh * dpi * 102)) ||
            die "at $scale % the window is ${ww}×${wh} pixels, not ${bw}×${bh} at 100 % times $scale %"
        echo "   that is its size at 100 %, ${bw}×${bh}, times $scale %"
    else
        ((dpi == 96)) && base_size="$ww $wh"
    fi
    shot "$tag-1-start"

    # The focused button at start is "Выполнить": with both column fields empty, it asks for them.
    xdo windowactivate --sync "$window" 2>/dev/null || true
    xdo key space
    wait_until 20 has_window Project1 || { shot "$tag-failed-message"; die "Space gave no message window \"Project1\""; }
    sleep 0.5
    shot "$tag-2-message"
    local box bx by bw bh message expected
    box=$(window_named Project1)
    read -r bx by bw bh <<<"$(client_area "$box")"
    # Read at 100 % only: the box is in the system's message font, which Wine gives as its own
    # Tahoma. Drawn by Qt at 150 % through GDI scaled by 1.5, Wine draws that font's glyphs from
    # the bitmaps the file carries with strokes missing (build-windows/smoke/installed-150-2-
    # message.png), as it does a plain Qt program's QMessageBox (docs/windows.md); a Windows
    # draws its own Tahoma or Segoe UI whole.
    if ((dpi == 96)); then
        message=$(read_text "$shots/$tag-2-message.png" rus "$bx" "$by" "$bw" "$bh") || message=
        echo "   Space on \"Выполнить\" shows the message window \"Project1\", which reads: $message"
        expected=$(ask --message ColumnNumbersMessage) || die "scenario_steps gives no message"
        [[ $message == *"$expected"* ]] || die "the message is not \"$expected\""
    else
        echo "   Space on \"Выполнить\" shows the message window \"Project1\""
    fi
    # The box is centred on the screen by its frame, to 7 pixels at 100 % and that scaled: Qt
    # centres the frame Windows reports, whose title bar Wine scales with the display while
    # Openbox draws its own of one height (off by 3, 7 and 12 pixels at 100, 150 and 200 %).
    read -r bx by bw bh <<<"$(frame_area "$box")"
    local off_x=$((2 * bx + bw - screen_w)) off_y=$((2 * by + bh - screen_h)) near=$((2 * $(px 7)))
    echo "   its frame: ${bw}×${bh} at $bx,$by, off the screen's centre by $((off_x / 2)),$((off_y / 2))"
    ((off_x >= -near && off_x <= near && off_y >= -near && off_y <= near)) ||
        die "the message window is not centred on the screen"
    xdo key Return
    wait_until 20 bash -c "! xdotool search --onlyvisible --name '^Project1\$'" || die "the message window did not close"

    # The typical use, as tools/screenshot.sh plays it: the steps scenario_steps prints, each
    # click where it places the control in the window's client area at 100 %, scaled to the
    # try's display scale.
    click() {
        local x y
        read -r x y <<<"$(ask --point "$1")" && [[ $x && $y ]] || die "scenario_steps gives no place for $1"
        xdo mousemove --window "$window" "$(px "$x")" "$(px "$y")" click 1
        sleep 0.3
    }
    local steps action rest x y
    steps=$(ask) && [[ $steps ]] || die "scenario_steps gives no steps"
    while read -r action rest; do
        case $action in
        click)
            read -r x y <<<"$rest"
            xdo mousemove --window "$window" "$(px "$x")" "$(px "$y")" click 1
            sleep 0.3
            ;;
        type) xdo type --delay 30 "$rest" ;;
        key) xdo key "$rest"; sleep 0.1 ;;
        esac
    done <<<"$steps"
    sleep 1
    shot "$tag-3-typical"
    local png=$shots/$tag-3-typical.png

    # The product, as the result grid shows it and as it copies it: its 2 × 2 cells, where
    # scenario_steps places them, are read from the screenshot, then selected with the mouse from
    # the middle of the first to the middle of the last and copied with Ctrl+C, and Wine hands the
    # Windows clipboard to X.
    local shown= cell cx cy cw ch first_x= first_y= last_x last_y copied
    for cell in "0 0" "1 0" "0 1" "1 1"; do
        read -r cx cy cw ch <<<"$(ask --cell StringGrid3 $cell)" && [[ $ch ]] ||
            die "scenario_steps gives no cell $cell of StringGrid3"
        shown+=" $(read_cell "$png" $((wx + $(px "$cx"))) $((wy + $(px "$cy"))) "$(px "$cw")" "$(px "$ch")" || true)"
        ((first_x)) || read -r first_x first_y <<<"$(px $((cx + cw / 2))) $(px $((cy + ch / 2)))"
        read -r last_x last_y <<<"$(px $((cx + cw / 2))) $(px $((cy + ch / 2)))"
    done
    echo "   the result grid reads:$shown"
    [[ $shown == ' 58 64 139 154' ]] || die "the result grid shows \"${shown# }\", not 58 64 / 139 154"
    xdo mousemove --window "$window" "$first_x" "$first_y" mousedown 1 \
        mousemove --window "$window" $(((first_x + last_x) / 2)) $(((first_y + last_y) / 2)) \
        mousemove --window "$window" "$last_x" "$last_y" mouseup 1
    sleep 0.3
    xdo key ctrl+c
    sleep 0.5
    copied=$(timeout 10 xclip -selection clipboard -o | tr -d '\r' | sed -z 's/\n$//' | tr '\t\n' ' /') ||
        copied=
    echo "   the result grid copies: $copied"
    [[ $copied == '58 64/139 154' ]] || die "the product is \"$copied\", not 58 64 / 139 154"

    # Every button's caption whole: its ink keeps clear of the button's bevel on every side.
    local button bl bt bwid bhei inset margins
    inset=$(px 3)
    for button in Button1 Button2 Button3 Button4 Button5 Button6; do
        read -r bl bt bwid bhei <<<"$(ask --box "$button")" && [[ $bhei ]] ||
            die "scenario_steps gives no place for $button"
        margins=$(ink_margins "$png" $((wx + $(px "$bl") + inset)) $((wy + $(px "$bt") + inset)) \
            $(($(px "$bwid") - 2 * inset)) $(($(px "$bhei") - 2 * inset)))
        read -r left right top bottom <<<"${margins:-0 0 0 0}"
        ((left > 0 && right > 0 && top > 0 && bottom > 0)) ||
            die "the caption of $button is not whole in its button (margins: ${margins:-no ink})"
    done
    echo "   every button's caption is whole, clear of its bevel"

    # «Наследник» bold: the button's caption has 1.2 times the dark pixels of the regular caption
    # of the same text and size, at the least.
    local regular bold drawn
    regular=$(reference_caption Regular)
    bold=$(reference_caption Bold)
    read -r bl bt bwid bhei <<<"$(ask --box Button3)"
    drawn=$(ink_rows "$png" $((wx + $(px "$bl") + $(px 4))) $((wy + $(px "$bt") + $(px 4))) \
        $(($(px "$bwid") - 2 * $(px 4))) $(($(px "$bhei") - 2 * $(px 4))) | ink_count)
    echo "   «Наследник» has $drawn dark pixels: the regular caption $regular, the bold one $bold"
    ((drawn * 10 >= regular * 12)) || die "«Наследник» is drawn with the strokes of a regular caption"

    # Qt's own texts in Russian, from the catalogue beside the program: the context menu of the
    # entry field n1, opened with the right button, read from the screen where it opens, below and
    # to the right of the pointer. Read at 100 % only, as the message box: the menu is in Wine's
    # Tahoma too, drawn with strokes missing at 150 % (installed-150-4-menu.png).
    local mx my menu word words=0
    read -r mx my <<<"$(ask --point Edit1)"
    xdo mousemove --window "$window" "$(px "$mx")" "$(px "$my")" click 3
    sleep 1
    shot "$tag-4-menu"
    if ((dpi == 96)); then
        menu=$(read_text "$shots/$tag-4-menu.png" rus $((wx + $(px "$mx"))) $((wy + $(px "$my"))) \
            "$(px 240)" "$(px 200)") || menu=
        echo "   the entry field's context menu reads: $menu"
        for word in Отменить Повторить Вырезать Копировать Вставить Удалить; do
            [[ $menu == *"$word"* ]] && words=$((words + 1))
        done
        ((words >= 3)) && [[ $menu != *Paste* && $menu != *Undo* ]] ||
            die "the entry field's context menu is not in Qt's Russian: \"$menu\""
    else
        echo "   the entry field's context menu opens"
    fi
    xdo key Escape
    sleep 0.3

    click Button2                # Выход
    local status=0
    timeout 30 tail --pid="$program" -f /dev/null || die "the program did not end after \"Выход\""
    if [[ ${program_path:-} ]]; then
        echo "   \"Выход\" ends the program"
    else
        wait "$program" || status=$?
        ((status == 0)) || die "the program ended with status $status"
        echo "   \"Выход\" ends the program with status 0"
    fi
    timeout 60 wineserver -w || die "Wine did not finish"
}

# The zip's program, at 100 %.
start_zip() { cd "$work/Project1-windows" && exec "${windows_env[@]}" "$wine64" Project1.exe; }
set_dpi 96
try_window zip-100 start_zip

# --- The installer: an older version installed, replaced by this one, its shortcut started at
# each display scale, then removed. ---
# The prefix's drive C: "file PATH" and "folder PATH", to compare before and after.
prefix_files() {
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 \( -type d -printf 'folder %p\n' -o -printf 'file %p\n' \)) |
        LC_ALL=C sort
}
# A text as Wine's registry files write it: characters beyond ASCII as \x and their code.
reg_text() {
    local v
    printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tu2 | tr -s ' ' '\n' | sed '/^$/d' |
        while read -r v; do
            if ((v < 128)); then printf "\\$(printf '%03o' "$v")"; else printf '\\x%x' "$v"; fi
        done
}
# The entries of "Apps and features" named «Класс матрица», from the prefix's registry: the
# product code and the version of each.
arp_entries() {
    timeout 60 wineserver -w || die "Wine did not finish"
    # The name goes through the environment: awk -v would read its backslashes as escapes.
    name="\"DisplayName\"=\"$(reg_text 'Класс матрица')\"" awk '
        BEGIN { name = ENVIRON["name"] }
        function flush() { if (code != "" && named) print code, version; code = ""; named = 0; version = "" }
        /^\[/ {
            flush()
            if (match($0, /\\\\Uninstall\\\\[{][^}]*[}]\]/)) code = substr($0, RSTART + 13, RLENGTH - 14)
            next
        }
        code != "" && $0 == name { named = 1 }
        code != "" && /^"DisplayVersion"="/ { version = substr($0, 19, length($0) - 19) }
        END { flush() }' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
}
# The target of a shortcut as its link information holds it, in Windows's code page (1251).
lnk_target() {
    local file=$1 flags at base
    u32() { od -An -tu4 -j "$1" -N 4 "$file" | tr -d ' '; }
    u16() { od -An -tu2 -j "$1" -N 2 "$file" | tr -d ' '; }
    flags=$(u32 20)
    at=76
    ((flags & 1)) && at=$((at + 2 + $(u16 76)))
    ((flags & 2)) || return 1
    base=$(u32 $((at + 16)))
    tail -c +$((at + base + 1)) "$file" | tr '\0' '\n' | head -n 1 | iconv -f CP1251 -t UTF-8
}
msi_install() {
    win 300 msiexec "$@" /qn || die "msiexec $* failed"
    timeout 60 wineserver -w || die "Wine did not finish"
}
before=$(prefix_files)
older_version=0.0.1
dpkg --compare-versions "$version" gt "$older_version" || die "the version $version is not above $older_version"
make_msi "$older_version" "$work/older.msi"
msi_install /i "$(winepath -w "$work/older.msi")"
entries=$(arp_entries)
[[ $entries == *" $older_version" && $(wc -l <<<"$entries") == 1 ]] ||
    die "after the older installer, \"Apps and features\" lists: ${entries:-nothing}"
older_code=${entries%% *}
echo "   the installer of version $older_version installs: \"Apps and features\" lists «Класс матрица» $older_version"
msi_install /i "$(winepath -w "build-windows/$msi_name")"
entries=$(arp_entries)
[[ $entries == *" $version" && $(wc -l <<<"$entries") == 1 && $entries != "$older_code "* ]] ||
    die "after the installer of $version, \"Apps and features\" lists: ${entries:-nothing}"
echo "   the installer of version $version replaces it: one entry, «Класс матрица» $version ($entries)"
! win 300 msiexec /i "$(winepath -w "$work/older.msi")" /qn || die "the older installer replaced the newer version"
timeout 60 wineserver -w || die "Wine did not finish"
[[ $(arp_entries) == "$entries" ]] || die "the older installer changed the entry: $(arp_entries)"
echo "   the older installer, started again, refuses to replace the newer version"
installed=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Programs/Класс матрица/Project1.exe')
[[ $installed ]] || die "no Project1.exe in the user's Programs\\Класс матрица folder"
diff -r "$work/Project1-windows" "${installed%/*}" >/dev/null || die "the installed folder differs from the zip's"
lnk=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Класс матрица.lnk')
[[ $lnk ]] || die "no shortcut «Класс матрица» in the Start menu"
target=$(lnk_target "$lnk") || die "the shortcut has no link information"
[[ $(winepath -u "$target" 2>/dev/null) -ef $installed ]] || die "the shortcut points at $target"
echo "   the Start menu has «Класс матрица», which points at $target"
# Opened as Explorer opens it: the shell reads the shortcut and starts its target.
start_shortcut() { exec "${windows_env[@]}" "$wine64" start /unix "$lnk"; }
program_path=$target
for dpi in 96 144 192; do
    set_dpi "$dpi"
    try_window "installed-$((dpi * 100 / 96))" start_shortcut
done
set_dpi 96
msi_install /x "$(winepath -w "build-windows/$msi_name")"
entries=$(arp_entries)
[[ ! $entries ]] || die "after the removal \"Apps and features\" still lists: $entries"
! grep -qF 'matrix-class' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || die "the removal left registry keys"
# Windows Installer keeps its own folders, empty, which every Windows has: its cache of
# installers and its per-user folder of icons.
left=$(LC_ALL=C comm -13 <(echo "$before") <(prefix_files) |
    grep -vxE 'folder \./windows/Installer|folder \./users/[^/]*/AppData/Roaming/Microsoft/Installer' || true)
gone=$(LC_ALL=C comm -23 <(echo "$before") <(prefix_files))
[[ ! $left && ! $gone ]] || die "the removal leaves the prefix changed: ${left:+added: $left} ${gone:+gone: $gone}"
echo "   the removal takes every file and the entry: the prefix's $(wc -l <<<"$before") files and folders are as before"
say "smoke test passed in $(($(date +%s) - t_smoke)) s; done in $(($(date +%s) - started)) s"
exit
}

#!/usr/bin/env bash
# Cross-builds the program for Windows x64 from Debian's packages, zips it, makes its installer
# and tries both under Wine.
#   tools/windows-build.sh [--no-smoke]
# Qt has no MinGW build in Debian, so the first run builds a small Qt (Core, Gui, Widgets, the
# Windows platform and style plugins) from Debian's own qt6-base source with MinGW-w64, against
# Debian's Qt host tools (about 31 minutes on two idle cores). That Qt is kept in
#   ${XDG_CACHE_HOME:-~/.cache}/matrix-class/qt-<Debian's qt6-base version>-<options hash>/
# and reused while the version and the options stay the same; remove that folder (or the whole
# matrix-class folder) to build Qt afresh.
# The program is built in build-windows/, gathered in build-windows/Project1-windows/ and zipped as
# build-windows/matrix-class-<version>-windows-x64.zip, and its installer is built beside it as
# build-windows/matrix-class-<version>-windows-x64.msi. Then, unless --no-smoke, the smoke test
# runs the zip's program under Wine on a private Xvfb display and drives it with xdotool, then
# installs the MSI over an older version's, runs the installed program from its Start menu
# shortcut at 100, 150 and 200 % and removes it; its screenshots are left in build-windows/smoke/.
set -euo pipefail
cd "$(dirname "$0")/.."

# The whole script is read before any of it runs, so that it can be edited during a long build.
{

smoke=1
case "${1:-}" in
'') ;;
--no-smoke) smoke=0 ;;
*)
    echo "usage: $0 [--no-smoke]" >&2
    exit 2
    ;;
esac

started=$(date +%s)
trap 'echo "== failed at line $LINENO: $BASH_COMMAND" >&2' ERR
say() { printf '== [%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() {
    printf '== %s\n' "$*" >&2
    exit 1
}

# Everything the cross-build and the smoke test need, from Debian 12's packages: the MinGW-w64
# compilers with POSIX threads (Qt needs std::thread), Debian's Qt host tools (moc, rcc, uic, …)
# of the same version as the sources, dpkg-dev to unpack the source packages, wixl and msitools to
# build and check the installer, Wine, and an X server with a window manager, input, screenshots
# and OCR for the smoke test, and the locale sources to give Wine a Russian system; Qt's Russian
# catalogue, the one Debian's Qt programs read, goes into the zip.
packages=(
    cmake ninja-build g++ dpkg-dev zip unzip wixl msitools
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev qt6-base-dev-tools
    wine wine64 fonts-wine xvfb xauth x11-utils x11-xserver-utils xdotool xclip openbox imagemagick
    tesseract-ocr tesseract-ocr-rus locales fonts-liberation2 qt6-translations-l10n
)
# Installs what is missing (tools/debian-packages.sh, which also fetches Qt's source below).
. tools/debian-packages.sh
install_debian_packages "${packages[@]}"

# The host tools must be those of the sources' version: Qt's cross-build checks it.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
[[ $qt_version ]] || die "cannot tell the version of qt6-base"
cxx=x86_64-w64-mingw32-g++-posix
cc=x86_64-w64-mingw32-gcc-posix

# A Release Qt of shared libraries with the modules the program needs. Debian's source lacks the
# tablet header (wintab.h), hence no tablet events. Windows draws text through GDI here, so
# neither FreeType nor the Direct2D platform plugin is built. QtGui builds its DirectWrite 3 font
# database only together with Direct2D, while the Windows platform plugin asks for it whenever
# directwrite3 is on: without Direct2D, that link fails, so directwrite3 is off as well.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_freetype=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_xml=OFF
)
toolchain_text="# MinGW-w64 for Windows x64, with POSIX threads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER $cc)
set(CMAKE_CXX_COMPILER $cxx)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"
options_hash=$(printf '%s\n' "$($cxx -dumpfullversion)" "$toolchain_text" \
    "${qt_options[@]}" | sha256sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/matrix-class
cache=$cache_root/qt-$qt_version-$options_hash
prefix=$cache/install
jobs=2
mkdir -p "$cache"
printf '%s' "$toolchain_text" >"$cache/mingw-w64-x86_64.cmake"

say "Qt for Windows in $cache"
build_qt_module qt6-base "$qt_version" -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-x86_64.cmake" \
    "${qt_options[@]}"
cat "$cache"/*.done

say "building the program"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMATRIX_TESTS=OFF -DMATRIX_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build build-windows -j"$jobs"

version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ $version ]] || die "no version in CMakeLists.txt's project()"
say "gathering Project1-windows/ (version $version)"
# Qt's default style on Windows is the native one, a plugin; without it the window would fall
# back to the plain Windows 95 look.
out=build-windows/Project1-windows
rm -rf "$out"
mkdir -p "$out"/{platforms,styles,translations,licenses/Qt,licenses/MinGW-w64}
cp build-windows/Project1.exe "$out/"
x86_64-w64-mingw32-strip "$out/Project1.exe"
for lib in Qt6Core Qt6Gui Qt6Widgets; do cp "$prefix/bin/$lib.dll" "$out/"; done
cp "$prefix/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"
# Qt's own texts (the entry fields' context menu, the standard buttons) in Russian: Qt's catalogue
# of the same release, in translations/ beside Qt6Core.dll, where QLibraryInfo's translations
# path points when Qt's DLLs lie beside the program, as windeployqt lays them out.
translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
[[ ${translations_version%%-*} == "${qt_version%%+*}" ]] ||
    die "qt6-translations-l10n is of Qt ${translations_version%%-*}, Qt's source of ${qt_version%%+*}"
cp /usr/share/qt6/translations/qtbase_ru.qm "$out/translations/"
for lib in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    path=$($cxx -print-file-name="$lib")
    [[ -f $path ]] || die "no $lib for $cxx"
    cp "$path" "$out/"
done
# Without their debugging symbols the DLLs take 25 MB instead of 60, the zip 10 instead of 19.
find "$out" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp LICENSE "$out/licenses/LICENSE.txt"
cp "$prefix"/licenses/qt6-base/* "$out/licenses/Qt/"
cp /usr/share/doc/qt6-translations-l10n/copyright "$out/licenses/Qt/translations-debian-copyright"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$out/licenses/MinGW-w64/gcc-copyright.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$out/licenses/MinGW-w64/mingw-w64-copyright.txt"
cp /usr/share/common-licenses/GPL-3 "$out/licenses/MinGW-w64/GPL-3.txt"
qt_release=${qt_version%%+*}
cat >"$out/licenses/README.txt" <<EOF
Project1.exe is under the MIT licence (LICENSE.txt). It comes with these libraries, unchanged
but for their debugging symbols, which were removed with strip:

Qt $qt_release: Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms/qwindows.dll and
styles/qwindowsvistastyle.dll. Qt is used under the GNU Lesser General Public License
version 3 (Qt/LGPL-3.0-only.txt), which adds to the GNU General Public License version 3
(Qt/GPL-3.0-only.txt). Qt/ holds the licence texts that Qt's source ships, and
Qt/debian-copyright the notices of Qt and of the code it includes (HarfBuzz, libpng, zlib,
PCRE2 and others). You may replace these DLLs with other builds of Qt $qt_release.

Qt's Russian texts: translations/qtbase_ru.qm, unchanged, from Debian 12's package
qt6-translations-l10n, version $translations_version, Qt's qttranslations of release
${translations_version%%-*}, under the GNU General Public License version 3 with the Qt
Company GPL Exception 1.0 (Qt/translations-debian-copyright, which holds the exception, and
Qt/GPL-3.0-only.txt).

Where Qt's source is: these DLLs were built with MinGW-w64 from Debian 12's source package
qt6-base, version $qt_version, with Debian's patches and no change of ours. It is Qt's
release $qt_release less a few files Debian does not ship. On Debian 12 it comes with
    apt-get source qt6-base=$qt_version
Qt was configured with CMake for win32-g++ with
    ${qt_options[*]}

The GCC run-time: libstdc++-6.dll and libgcc_s_seh-1.dll, under the GNU General Public License
version 3 with the GCC Runtime Library Exception (MinGW-w64/gcc-copyright.txt, which holds the
exception, and MinGW-w64/GPL-3.txt). The MinGW-w64 POSIX threads library: libwinpthread-1.dll,
under the MIT (expat) licence (MinGW-w64/mingw-w64-copyright.txt), as is the MinGW-w64 start-up
code in every executable and DLL here. These come from Debian 12's packages
gcc-mingw-w64-x86-64-posix and mingw-w64-x86-64-dev.
EOF

# Every DLL that the program or a plugin loads is either shipped or part of Windows.
system_dlls='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|comdlg32|imm32|winmm|ws2_32|uxtheme|dwmapi|version|netapi32|userenv|mpr|shlwapi|setupapi|d3d9|dxgi|d3d11|dwrite|authz|wtsapi32|rpcrt4|msvcrt|shcore|api-ms-win-.*)\.dll$|^winspool\.drv$'
while IFS= read -r pe; do
    while IFS= read -r dll; do
        dll_lower=${dll,,}
        [[ $dll_lower =~ $system_dlls ]] && continue
        [[ -f $out/$dll ]] || die "$(basename "$pe") needs $dll, which is neither shipped nor part of Windows"
    done < <(x86_64-w64-mingw32-objdump -p "$pe" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$out" -name '*.exe' -o -name '*.dll')

zip_name=matrix-class-$version-windows-x64.zip
rm -f "build-windows/$zip_name"
(cd build-windows && zip -qr9 "$zip_name" Project1-windows)
say "made build-windows/$zip_name ($(du -k "build-windows/$zip_name" | cut -f1) KiB)"

# --- The installer: packaging/windows/matrix-class.wxs with the zip folder's files, by wixl. ---
# An identifier for the installer's tables from a path in the folder: letters, digits, _ and .
msi_id() {
    local id=${2//[^A-Za-z0-9_.]/_}
    echo "$1${id:+_$id}"
}
# A GUID that stays the same for the same text, made from its SHA-1 as a version 5 UUID is. A
# component keeps its GUID from version to version while it installs into the same folder.
stable_guid() {
    local h
    h=$(printf '%s' "$1" | sha1sum | cut -c1-32)
    h=${h:0:12}5${h:13:3}$(printf '%x' $(((0x${h:16:1} & 3) | 8)))${h:17}
    h=${h^^}
    echo "${h:0:8}-${h:8:4}-${h:12:4}-${h:16:4}-${h:20:12}"
}
# The files of the folder $1 (relative to the working folder) as WiX, under INSTALLDIR: one
# component for each folder, with all its files. A per-user install keeps its components' key
# paths in the user's registry, a value each under Software\matrix-class, and removes each folder
# on uninstall: what Windows Installer asks of components in the user's profile.
msi_files() {
    local root=$1 ids=()
    msi_folder() {
        local rel=$1 indent=$2 path=$root${1:+/$1} entry name component
        component=$(msi_id program "$rel")
        ids+=("$component")
        printf '%s<Component Id="%s" Guid="%s">\n' "$indent" "$component" \
            "$(stable_guid "matrix-class installer component ${rel:-.}")"
        printf '%s  <RegistryValue Root="HKCU" Key="Software\\matrix-class" Name="folder %s"' "$indent" "${rel:-.}"
        printf ' Type="integer" Value="1" KeyPath="yes"/>\n'
        printf '%s  <RemoveFolder Id="%s" On="uninstall"/>\n' "$indent" "$(msi_id remove "$rel")"
        for entry in "$path"/*; do
            [[ -f $entry ]] || continue
            name=${entry##*/}
            printf '%s  <File Id="%s" Name="%s" Source="%s"/>\n' "$indent" \
                "$(msi_id file "${rel:+$rel/}$name")" "$name" "$entry"
        done
        printf '%s</Component>\n' "$indent"
        for entry in "$path"/*; do
            [[ -d $entry ]] || continue
            name=${entry##*/}
            printf '%s<Directory Id="%s" Name="%s">\n' "$indent" "$(msi_id folder "${rel:+$rel/}$name")" "$name"
            msi_folder "${rel:+$rel/}$name" "$indent  "
            printf '%s</Directory>\n' "$indent"
        done
    }
    printf '<?xml version="1.0" encoding="utf-8"?>\n<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">\n'
    printf '  <Fragment>\n    <DirectoryRef Id="INSTALLDIR">\n'
    msi_folder "" "      "
    printf '    </DirectoryRef>\n    <ComponentGroup Id="ProgramFolder">\n'
    printf '      <ComponentRef Id="%s"/>\n' "${ids[@]}"
    printf '    </ComponentGroup>\n  </Fragment>\n</Wix>\n'
}
# The tables of the installer; wixl also makes empty ones of features the program does not use
# (services, custom actions, searches, ...), which are dropped.
msi_tables=(_SummaryInformation _ForceCodepage AdminExecuteSequence AdminUISequence AdvtExecuteSequence
    Component Directory Feature FeatureComponents File Icon InstallExecuteSequence InstallUISequence
    LaunchCondition Media MsiFileHash Property Registry RemoveFile Shortcut Upgrade)
# Builds the installer of version $1 as the file $2 from build-windows/Project1-windows/.
make_msi() {
    local msi_version=$1 msi dir=build-windows/msi table rows
    msi=$(realpath -m "$2")
    rm -rf "$dir" "$msi"
    mkdir -p "$dir"
    (cd build-windows && msi_files Project1-windows) >"$dir/files.wxs"
    # The texts are Russian: libmsi writes them in the Windows code page of WINDOWS_LANGUAGE, and
    # the database is then marked as one of that code page, 1251, as Windows Installer reads it.
    (cd build-windows && WINDOWS_LANGUAGE=ru wixl --arch x64 -D Version="$msi_version" \
        -D Icon=../data/matrix-class.ico -o "$msi" ../packaging/windows/matrix-class.wxs msi/files.wxs) \
        >"$dir/wixl.log" 2>&1 || { cat "$dir/wixl.log"; die "wixl failed"; }
    printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$dir/_ForceCodepage.idt"
    WINDOWS_LANGUAGE=ru msibuild "$msi" -i "$dir/_ForceCodepage.idt" \
        -s "Класс матрица $msi_version" "The matrix-class developers" "x64;1049" ||
        die "msibuild could not set the installer's code page"
    for table in $(msiinfo tables "$msi"); do
        [[ " ${msi_tables[*]} " == *" $table "* ]] && continue
        rows=$(msiinfo export "$msi" "$table" | tail -n +4 | wc -l)
        ((rows == 0)) || die "the installer has $rows rows in the table $table, which it should not have"
        msibuild "$msi" -q "DROP TABLE \`$table\`" || die "cannot drop the table $table"
    done
}
msi_name=matrix-class-$version-windows-x64.msi
t_msi=$(date +%s)
make_msi "$version" "build-windows/$msi_name"
tables=$(msiinfo tables "build-windows/$msi_name" | sort | tr '\n' ' ')
[[ $tables == "$(printf '%s\n' "${msi_tables[@]}" | sort | tr '\n' ' ')" ]] ||
    die "the installer's tables are $tables"
msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
[[ $(msi_property "build-windows/$msi_name" ProductVersion) == "$version" ]] ||
    die "the installer does not carry the version $version"
[[ $(msi_property "build-windows/$msi_name" ProductName) == 'Класс матрица' ]] ||
    die "the installer's product name is not «Класс матрица»"
say "made build-windows/$msi_name ($(du -k "build-windows/$msi_name" | cut -f1) KiB, version $version," \
    "in $(($(date +%s) - t_msi)) s); its tables: $tables"

((smoke)) || { say "done in $(($(date +%s) - started)) s"; exit 0; }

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
check_begin windows-build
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

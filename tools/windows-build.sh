#!/usr/bin/env bash
# Cross-builds the program for Windows x64 from Debian's packages, tries it under Wine and zips it.
#   tools/windows-build.sh [--no-smoke]
# Qt has no MinGW build in Debian, so the first run builds a small Qt (Core, Gui, Widgets, the
# Windows platform and style plugins) from Debian's own qt6-base source with MinGW-w64, against
# Debian's Qt host tools (about 31 minutes on two idle cores). That Qt is kept in
#   ${XDG_CACHE_HOME:-~/.cache}/matrix-class/qt-<Debian's qt6-base version>-<options hash>/
# and reused while the version and the options stay the same; remove that folder (or the whole
# matrix-class folder) to build Qt afresh.
# The program is built in build-windows/, gathered in build-windows/Project1-windows/ and zipped as
# build-windows/matrix-class-<version>-windows-x64.zip. Then, unless --no-smoke, the smoke test
# runs the zip's program under Wine on a private Xvfb display and drives it with xdotool; its
# screenshots are left in build-windows/smoke/.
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
# and OCR for the smoke test, and the locale sources to give Wine a Russian system.
packages=(
    cmake ninja-build dpkg-dev zip unzip wixl msitools
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev qt6-base-dev-tools
    wine wine64 fonts-wine xvfb xauth x11-utils x11-xserver-utils xdotool xclip openbox imagemagick
    tesseract-ocr tesseract-ocr-rus locales fonts-liberation2
)
sudo=()
((EUID == 0)) || sudo=(sudo)
# apt-get source needs source lists, which a minimal system lacks. They are made from the
# machine's own package lists: every Debian list of this release (its suite is the release's
# codename, alone or with a suffix such as -updates or -security) once more as a source list,
# with the same addresses, suites, components and keys, so the sources come from wherever the
# machine already gets its packages.
src_list=/etc/apt/sources.list.d/matrix-class-sources
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
source_lists() {
    local file
    # One-line lists: "deb [options] URI suite components…".
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file && $file != "$src_list.list" ]] || continue
        awk -v release="$release" '
            $1 == "deb" {
                suite = $2 ~ /^\[/ ? "" : $3
                for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite = $(i + 2); break }
                if (suite ~ ("^" release "(-[a-z]+)?/?$")) { $1 = "deb-src"; print }
            }' "$file"
    done >"$1.list"
    # deb822 lists: each stanza of type deb whose suites are all this release's.
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file && $file != "$src_list.sources" ]] || continue
        awk -v release="$release" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; suites = ""; enabled = "yes"; out = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    if ($i ~ /^Types:/) { types = $i; sub(/^Types:[ \t]*/, "", types); continue }
                    if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
                    if ($i ~ /^Enabled:/) { enabled = tolower($i); sub(/^enabled:[ \t]*/, "", enabled) }
                    out = out $i "\n"
                }
                if (enabled == "no" || (" " types " ") !~ / deb / || suites == "") next
                n = split(suites, each, /[ \t]+/)
                for (i = 1; i <= n; i++) if (each[i] !~ ("^" release "(-[a-z]+)?$")) next
                printf "%sTypes: deb-src\n%s", (printed++ ? "\n" : ""), out
            }' "$file"
    done >"$1.sources"
}
if ! grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources; then
    [[ $release ]] || die "cannot tell this system's release from /etc/os-release"
    scratch_lists=$(mktemp -d)
    source_lists "$scratch_lists/lists"
    [[ -s $scratch_lists/lists.list || -s $scratch_lists/lists.sources ]] ||
        die "no package list of $release to make source lists from in /etc/apt"
    for kind in list sources; do
        if [[ -s $scratch_lists/lists.$kind ]]; then
            say "adding the source packages of $release's lists to apt ($src_list.$kind)"
            "${sudo[@]}" install -m 644 "$scratch_lists/lists.$kind" "$src_list.$kind"
        fi
    done
    rm -rf "$scratch_lists"
    need_update=1
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]} > 0)) || [[ ${need_update:-} ]]; then
    "${sudo[@]}" apt-get update -q
fi
if ((${#missing[@]} > 0)); then
    say "installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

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
mkdir -p "$cache"
printf '%s' "$toolchain_text" >"$cache/mingw-w64-x86_64.cmake"

# The unpacked source folder of a package in the cache, if there is one.
source_dir() {
    local dir
    for dir in "$cache/src/$1"-*/; do
        [[ -d $dir ]] && { echo "${dir%/}"; return 0; }
    done
    return 0
}

# Builds one Qt module from its Debian source package into the cache, once.
build_qt_module() {
    local package=$1 version=$2 stamp=$cache/$1.done
    shift 2
    [[ -f $stamp ]] && return 0
    local t0
    t0=$(date +%s)
    local src
    src=$(source_dir "$package")
    if [[ ! $src ]]; then
        say "fetching the source of $package $version"
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source -q "$package=$version" >"$cache/$package-source.log" 2>&1) ||
            { tail -n 20 "$cache/$package-source.log"; die "apt-get source $package=$version failed"; }
        src=$(source_dir "$package")
        [[ $src ]] || die "apt-get source $package=$version left no source folder"
    fi
    say "configuring $package"
    cmake -S "$src" -B "$cache/build-$package" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$cache/$package-configure.log" 2>&1 ||
        { tail -n 40 "$cache/$package-configure.log"; die "configuring $package failed"; }
    say "building $package (log: $cache/$package-build.log)"
    nice -n 19 cmake --build "$cache/build-$package" -j2 >"$cache/$package-build.log" 2>&1 ||
        { tail -n 40 "$cache/$package-build.log"; die "building $package failed"; }
    cmake --install "$cache/build-$package" >"$cache/$package-install.log" 2>&1 ||
        { tail -n 20 "$cache/$package-install.log"; die "installing $package failed"; }
    # Qt's own license texts, as Qt ships them, go into the zip.
    mkdir -p "$prefix/licenses/$package"
    cp "$src"/LICENSES/*.txt "$prefix/licenses/$package/"
    cp "$src/debian/copyright" "$prefix/licenses/$package/debian-copyright"
    echo "$package $version built in $(($(date +%s) - t0)) s" | tee "$stamp"
    rm -rf "$cache/build-$package" "$src"
}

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
cmake --build build-windows -j2

version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ $version ]] || die "no version in CMakeLists.txt's project()"
say "gathering Project1-windows/ (version $version)"
# Qt's default style on Windows is the native one, a plugin; without it the window would fall
# back to the plain Windows 95 look.
out=build-windows/Project1-windows
rm -rf "$out"
mkdir -p "$out"/{platforms,styles,licenses/Qt,licenses/MinGW-w64}
cp build-windows/Project1.exe "$out/"
x86_64-w64-mingw32-strip "$out/Project1.exe"
for lib in Qt6Core Qt6Gui Qt6Widgets; do cp "$prefix/bin/$lib.dll" "$out/"; done
cp "$prefix/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"
for lib in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    path=$($cxx -print-file-name="$lib")
    [[ -f $path ]] || die "no $lib for $cxx"
    cp "$path" "$out/"
done
# Without their debugging symbols the DLLs take 25 MB instead of 60, the zip 10 instead of 19.
find "$out" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp LICENSE "$out/licenses/LICENSE.txt"
cp "$prefix"/licenses/qt6-base/* "$out/licenses/Qt/"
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

# --- The smoke test: the zip's program under Wine, driven through real input. ---
say "smoke test under Wine"
shots=build-windows/smoke
rm -rf "$shots"
mkdir -p "$shots"
work=$(mktemp -d)
pids=()
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -d $WINEPREFIX ]] && { timeout 20 wineserver -k 2>/dev/null || true; }
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
unzip -q "build-windows/$zip_name" -d "$work"
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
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
# The text in a part of a screenshot (left top width height, on the screen), as OCR reads it.
read_text() {
    local png=$1 language=$2
    shift 2
    convert "$png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -resize 400% -bordercolor white \
        -border 40 "$work/ocr.png"
    timeout 60 tesseract "$work/ocr.png" - --psm 6 -l "$language" 2>/dev/null | tr -s ' \n' '  ' |
        sed 's/^ //; s/ $//'
}
# The number in a grid cell of a screenshot (the cell's left and top on the screen), as OCR reads
# it: inside the cell's lines, as one line of digits. Wine draws text without smoothing here;
# the pixels are enlarged as squares and then blurred, which OCR reads better than interpolation.
read_cell() {
    convert "$1" -crop "30x20+$(($2 + 2))+$(($3 + 2))" +repage -colorspace Gray -scale 400% \
        -blur 0x2 -bordercolor white -border 20 "$work/cell.png"
    timeout 30 tesseract "$work/cell.png" - --psm 7 -c tessedit_char_whitelist=0123456789 2>/dev/null |
        tr -d ' \n'
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 20 test -s "$work/display" || die "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || die "openbox did not start"

# A Windows of the program's users, made afresh for each try, so that nothing of an earlier one
# stays: Russian, with the fonts a Windows comes with. Wine takes its code page and locale from
# the environment, here a Russian locale made for the try alone.
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 || true
[[ -f $work/ru_RU.UTF-8/LC_CTYPE ]] || { cat "$work/localedef.log"; die "cannot make the locale ru_RU.UTF-8"; }
# Wine draws every font in the folders that fontconfig lists, and keeps a list of them in its
# prefix. A Windows as it comes has Arial, Times New Roman and Courier New, but no narrow or
# condensed face: Wine sees only the Liberation fonts, of the same metrics as those three, the
# font set captions_test also runs on.
sed -e 's|@MATRIX_LIBERATION_DIR@|/usr/share/fonts/truetype/liberation2|' \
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
(cd "$work/Project1-windows" && exec "${windows_env[@]}" "$wine64" Project1.exe) >"$shots/wine.log" 2>&1 &
program=$!
pids+=($program)
wait_for 90 has_window 'Класс матрица' || { shot failed-start; die "no window captioned \"Класс матрица\""; }
window=$(window_named 'Класс матрица')
sleep 1
echo "   the window \"Класс матрица\" is shown"
shot 1-start

# The focused button at start is "Выполнить": with both column fields empty, it asks for them.
xdo windowactivate --sync "$window" 2>/dev/null || true
xdo key space
wait_for 20 has_window Project1 || { shot failed-message; die "Space gave no message window \"Project1\""; }
sleep 0.5
shot 2-message
read -r bx by bw bh <<<"$(client_area "$(window_named Project1)")"
message=$(read_text "$shots/2-message.png" rus "$bx" "$by" "$bw" "$bh") || message=
echo "   Space on \"Выполнить\" shows the message window \"Project1\", which reads: $message"
[[ $message == *'Введите номера столбцов для сравнения'* ]] || die "the message is not \"Введите номера столбцов для сравнения\""
xdo key Return
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^Project1\$'" || die "the message window did not close"

# The typical use, as tools/screenshot.sh drives it: positions are in the window's client area.
click() { xdo mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
enter() { for v in "$@"; do xdo type --delay 30 "$v"; xdo key Return; sleep 0.1; done; }
click 300 37                 # "введите данные"
for field in "136 122:2" "136 154:3" "320 122:3" "320 154:2"; do   # n1, m1, n2, m2
    click ${field%%:*}; xdo key ctrl+a; xdo type "${field##*:}"
done
click 208 204                # Ok!
click 106 236                # Заполнить/Очистить 1 матр
click 80 274; enter 1 4 2 5 3 6
click 334 236                # Заполнить/Очистить 2 матр
click 316 274; enter 7 9 11 8 10 12
click 512 224                # умножение
click 633 484                # Наследник
click 188 466; xdo type 1
click 300 466; xdo type 1
click 185 508                # Выполнить
sleep 1
shot 3-typical

# The product, as the result grid shows it and as it copies it: its 2 × 2 cells, 34 × 24 pixels
# each from client position 536, 296, are read from the screenshot, then selected with the mouse
# and copied with Ctrl+C, and Wine hands the Windows clipboard to X.
read -r wx wy _ <<<"$(client_area "$window")"
shown=
for cell in "0 0" "34 0" "0 24" "34 24"; do
    read -r cx cy <<<"$cell"
    shown+=" $(read_cell "$shots/3-typical.png" $((wx + 536 + cx)) $((wy + 296 + cy)) || true)"
done
echo "   the result grid reads:$shown"
[[ $shown == ' 58 64 139 154' ]] || die "the result grid shows \"${shown# }\", not 58 64 / 139 154"
xdo mousemove --window "$window" 553 308 mousedown 1 mousemove --window "$window" 570 320 \
    mousemove --window "$window" 587 332 mouseup 1
sleep 0.3
xdo key ctrl+c
sleep 0.5
copied=$(timeout 10 xclip -selection clipboard -o | tr -d '\r' | sed -z 's/\n$//' | tr '\t\n' ' /') ||
    copied=
echo "   the result grid copies: $copied"
shot 4-product-selected
[[ $copied == '58 64/139 154' ]] || die "the product is \"$copied\", not 58 64 / 139 154"

click 313 508                # Выход
status=0
timeout 30 tail --pid="$program" -f /dev/null || die "the program did not end after \"Выход\""
wait "$program" || status=$?
((status == 0)) || die "the program ended with status $status"
echo "   \"Выход\" ends the program with status 0"
say "smoke test passed; done in $(($(date +%s) - started)) s"
exit
}

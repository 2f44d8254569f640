#!/usr/bin/env bash
# Builds the program for WebAssembly, for a web browser, from Debian's packages.
#   tools/web-build.sh [--qt-only] [--plain]
# Debian has no Qt for WebAssembly, so the first run builds a static Qt (Core, Gui, OpenGL,
# Widgets and the wasm platform, no threads) from Debian's own qt6-base source with Debian's
# emscripten, against Debian's Qt host tools (about 16 minutes on 3 cores). That Qt is kept in
#   ${XDG_CACHE_HOME:-~/.cache}/matrix-class/qt-wasm-<Debian's qt6-base version>-<options hash>/
# and reused while the version and the options stay the same; remove that folder to build Qt
# afresh. --qt-only stops there.
# The program is then built in build-web/, whose folder build-web/matrix-class-web/ is the page:
# index.html, Project1.js, Project1.wasm, qtloader.js, the icon and the licences, served as it
# is by any web server. It is zipped as build-web/matrix-class-web-<version>.zip.
# --plain builds besides, in build-web/plain/, a plain Qt Widgets form of the same controls with
# the same Qt and flags, to weigh the program against (bench/web-plain/).
set -euo pipefail
cd "$(dirname "$0")/.."

# The whole script is read before any of it runs, so that it can be edited during a long build.
{

qt_only=0 plain=0
for arg in "$@"; do
    case $arg in
    --qt-only) qt_only=1 ;;
    --plain) plain=1 ;;
    *)
        echo "usage: $0 [--qt-only] [--plain]" >&2
        exit 2
        ;;
    esac
done

started=$(date +%s)
trap 'echo "== failed at line $LINENO: $BASH_COMMAND" >&2' ERR
say() { printf '== [%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() {
    printf '== %s\n' "$*" >&2
    exit 1
}
jobs=${MATRIX_WEB_JOBS:-$(nproc)}

# Debian 12's emscripten (with its LLVM and node), Debian's Qt host tools (moc, rcc, uic, …) of
# the same version as the sources, dpkg-dev to unpack the source package, zip, the fonts the
# window's layout is made for, which go into the page, and Qt's Russian catalogue with the tool
# that takes the page's part of it, and librsvg's rsvg-convert, which draws the installed
# app's icons from the program's SVG.
packages=(
    cmake ninja-build dpkg-dev zip emscripten python3
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n
    fonts-liberation fonts-liberation2 librsvg2-bin
)
# Installs what is missing (tools/debian-packages.sh, which also fetches Qt's source below).
. tools/debian-packages.sh
install_debian_packages "${packages[@]}"

qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
[[ $qt_version ]] || die "cannot tell the version of qt6-base"
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
# Debian's emcc looks for its JavaScript modules (acorn, …) where Debian puts them, which this
# machine's node need not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# And it runs on Debian's Python, not on whichever python3 comes first on the PATH.
export EMSDK_PYTHON=/usr/bin/python3

# A static Release Qt of the modules the program needs. Qt for WebAssembly has no threads here,
# no network, D-Bus or SQL; the page draws through WebGL, hence OpenGL.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_thread=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
)
options_hash=$(printf '%s\n' "$emscripten_version" "${qt_options[@]}" | sha256sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/matrix-class
cache=$cache_root/qt-wasm-$qt_version-$options_hash
prefix=$cache/install
mkdir -p "$cache"

# Qt's CMake finds emscripten through an emsdk folder, as emscripten's own installer lays it
# out: a .emscripten file naming emscripten's root, emcc and em++ in that root, and the CMake
# toolchain file under it. Debian's emscripten is in /usr/share/emscripten, its commands in /usr/bin; the toolchain file
# includes Debian's, which finds emscripten from its own place (a link to it would not).
export EMSDK=$cache/emsdk
emroot=$EMSDK/upstream/emscripten
mkdir -p "$emroot/cmake/Modules/Platform"
for tool in emcc em++ emar emranlib; do
    [[ -x /usr/bin/$tool ]] || die "no $tool in /usr/bin"
    ln -sfn "/usr/bin/$tool" "$emroot/$tool"
done
# Qt reads the root as emsdk's own file gives it, below the emsdk folder.
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$EMSDK/.emscripten"
echo 'include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)' \
    >"$emroot/cmake/Modules/Platform/Emscripten.cmake"
export PATH=$emroot:$PATH

say "Qt for WebAssembly in $cache"
build_qt_module qt6-base "$qt_version" "${qt_options[@]}"
cat "$cache"/*.done
((qt_only)) && { say "done in $(($(date +%s) - started)) s"; exit 0; }

# Builds the sources in $1 into the folder $2 with this Qt.
build_for_web() {
    mkdir -p "$2"
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DMATRIX_TESTS=OFF -DMATRIX_BENCHMARKS=OFF >"$2/web-configure.log" 2>&1 ||
        { tail -n 30 "$2/web-configure.log"; die "configuring $1 for the web failed"; }
    nice -n 10 cmake --build "$2" -j"$jobs" >"$2/web-build.log" 2>&1 ||
        { tail -n 40 "$2/web-build.log"; die "building $1 for the web failed"; }
}

# Gathers the page of the program built in $1 into the folder $2.
gather_page() {
    local from=$1 out=$2 size build side
    rm -rf "$out"
    mkdir -p "$out/licenses/Qt" "$out/licenses/fonts"
    cp "$from/Project1.js" "$from/Project1.wasm" "$from/qtloader.js" "$out/"
    size=$(stat -c %s "$out/Project1.wasm")
    # The build's name: what the page's files hold. The page asks for the program's files by
    # it, and the service worker keeps the files of one build under it.
    build=$(cat "$out/Project1.wasm" "$out/Project1.js" "$out/qtloader.js" platform/web/page/index.html \
        platform/web/page/device.js platform/web/page/sw.js platform/web/page/manifest.webmanifest data/matrix-class.svg |
        sha256sum | cut -c1-12)
    sed "s/@PROGRAM_WASM_SIZE@/$size/; s/@PROGRAM_BUILD@/$build/" platform/web/page/index.html >"$out/index.html"
    sed "s/@PROGRAM_BUILD@/$build/" platform/web/page/sw.js >"$out/sw.js"
    cp platform/web/page/device.js platform/web/page/manifest.webmanifest platform/web/page/README.txt "$out/"
    cp data/matrix-class.svg "$out/"
    # The installed app's icons, drawn from the program's SVG.
    for side in 192 512; do
        rsvg-convert -w "$side" -h "$side" data/matrix-class.svg -o "$out/icon-$side.png"
    done
    cp LICENSE "$out/licenses/LICENSE.txt"
    cp "$prefix"/licenses/qt6-base/* "$out/licenses/Qt/"
    cp /usr/share/doc/fonts-liberation2/copyright "$out/licenses/fonts/liberation2-copyright.txt"
    cp /usr/share/doc/fonts-liberation/copyright "$out/licenses/fonts/liberation-copyright.txt"
    cat >"$out/licenses/README.txt" <<TEXT
Project1.wasm and Project1.js hold the program «Класс матрица», under the MIT licence
(LICENSE.txt), linked statically with Qt ${qt_version%%+*} and with emscripten's run-time
libraries (emscripten $emscripten_version: the MIT licence and the University of Illinois/NCSA
Open Source Licence), and with these fonts: Liberation Sans and Liberation Sans Narrow, regular
and bold, under the SIL Open Font License 1.1 (fonts/), and Qt's own DejaVu Sans and Bitstream
Vera Sans (their notices are in Qt/debian-copyright).

Qt is used under the GNU Lesser General Public License version 3 (Qt/LGPL-3.0-only.txt), which
adds to the GNU General Public License version 3 (Qt/GPL-3.0-only.txt); qtloader.js is Qt's.
Qt/debian-copyright holds the notices of Qt and of the code it includes (FreeType, HarfBuzz,
libpng, zlib, PCRE2 and others).

Where Qt's source is: Qt was built with Debian's emscripten from Debian 12's source package
qt6-base, version $qt_version, with Debian's patches and no change of ours. On Debian 12 it
comes with
    apt-get source qt6-base=$qt_version
Qt was configured with CMake with
    ${qt_options[*]}
The program is linked statically with Qt; its own source is free (MIT), so it can be relinked
with another build of Qt: tools/web-build.sh in its source does that.
TEXT
}

say "building the program into build-web/"
build_for_web . build-web
version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ $version ]] || die "no version in CMakeLists.txt's project()"
page=build-web/matrix-class-web
gather_page build-web "$page"
zip_name=matrix-class-web-$version.zip
rm -f "build-web/$zip_name"
(cd build-web && zip -q -r -X "$zip_name" matrix-class-web)
say "the page: $page/ ($(du -sh "$page" | cut -f1)), zipped as build-web/$zip_name" \
    "($(stat -c %s "build-web/$zip_name") bytes)"

if ((plain)); then
    say "building the plain Qt Widgets form into build-web/plain/"
    build_for_web bench/web-plain build-web/plain-build
    gather_page build-web/plain-build build-web/plain
fi
say "done in $(($(date +%s) - started)) s"
exit 0
}

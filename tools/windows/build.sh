#!/usr/bin/env bash
# Cross-builds the program for Windows x64 from Debian's packages into build-windows/, the first
# step of tools/windows-build.sh.
#   tools/windows/build.sh
# Qt has no MinGW build in Debian, so the first run builds a small Qt (Core, Gui, Widgets, the
# Windows platform and style plugins) from Debian's own qt6-base source with MinGW-w64, against
# Debian's Qt host tools, with every core (MATRIX_WINDOWS_JOBS sets another number). That Qt is
# kept in
#   ${XDG_CACHE_HOME:-~/.cache}/matrix-class/qt-<Debian's qt6-base version>-<options hash>/
# and reused while the version and the options stay the same; remove that folder (or the whole
# matrix-class folder) to build Qt afresh.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The whole script is read before any of it runs, so that it can be edited during a long build.
{

. tools/windows/common.sh

# The MinGW-w64 compilers with POSIX threads (Qt needs std::thread), Debian's Qt host tools (moc,
# rcc, uic, …) of the same version as the sources, and dpkg-dev to unpack the source package.
install_debian_packages cmake ninja-build g++ dpkg-dev g++-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools
. tools/windows/qt.sh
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
say "built build-windows/Project1.exe in $(($(date +%s) - started)) s"
exit
}

# shellcheck shell=bash
# The Qt for Windows that tools/windows/build.sh builds and package.sh ships, sourced after
# tools/windows/common.sh, once MinGW-w64's compiler and qt6-base-dev are installed: the
# compilers, the version of Debian's qt6-base, Qt's options and the cache folder they give. Qt
# and the program are built with every core of the machine (MATRIX_WINDOWS_JOBS sets another
# number), as the web build's are.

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
jobs=${MATRIX_WINDOWS_JOBS:-$(nproc)}

#!/usr/bin/env bash
# Installs whatever is missing, builds the program, and then either starts it or runs every test.
#   ./setup.sh run    start the program
#   ./setup.sh test   check the C++ files' format, build the web page (tools/web-build.sh, which
#                     builds Qt for WebAssembly the first time), then run every test headless:
#                     the suite with the page's check in a browser, the suite again under
#                     AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded fuzz run
#                     of the conversion
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# From Debian 12's packages. What building and starting the program needs: the fonts give the
# window's stand-in family and the condensed ones for captions too wide in it, libqt6svg6 draws
# the SVG icon, qt6-translations-l10n puts Qt's own texts (an entry field's context menu) in
# Russian.
packages=(
    cmake g++ make
    qt6-base-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-liberation2
)
# What the tests, the benchmarks and the screenshots need besides: clang with its run-time builds
# the sanitizer suite and the fuzz target, desktop-file-utils and appstream validate the desktop
# entry and the AppStream data, dpkg-dev and file (CPack finds the libraries linked with them) and
# lintian build and check the Debian package, openbox is the window manager of the check on a real
# X server and wmctrl sends it a close request there, clang-format checks the format, dbus-daemon
# gives the start-up benchmark the session bus a desktop has, Orca with speech-dispatcher and the
# AT-SPI bus is the screen reader of the check of what a blind user hears, Python's D-Bus client
# (python3-gi) asks the fields' text over that bus as a screen reader does, and the desktops most
# people have, KDE Plasma's KWin and GNOME Shell with XWayland and Qt's Wayland platform, with the
# protocol and the tools that build KWin's input client, are where the desktop check runs the
# program. Chromium is the browser of the web page's check, Firefox ESR and WebKitGTK's
# MiniBrowser (in libwebkit2gtk-4.1-0; webkit2gtk-driver brings it with WebKit's driver) the
# other two engines it is played in, tesseract with its Russian reads the page back and xclip
# puts a text on the X clipboard and reads the page's copies back (tools/web-build.sh installs
# what building the page needs).
if [[ $mode == test ]]; then
    packages+=(
        clang libclang-rt-14-dev clang-format
        libgtest-dev libbenchmark-dev libxcb1-dev
        desktop-file-utils appstream dpkg-dev file lintian
        xvfb xauth x11-utils xdotool wmctrl imagemagick openbox dbus-daemon
        valgrind
        orca speech-dispatcher at-spi2-core python3-gi
        gnome-shell mutter kwin-wayland kwin-style-breeze xwayland qt6-wayland wl-clipboard
        plasma-wayland-protocols libwayland-dev libwayland-bin pkg-config
        chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 tesseract-ocr tesseract-ocr-rus xclip
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    echo "== installing: ${missing[*]}"
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ $mode == test ]]; then
    echo "== checking the format (.clang-format)"
    find Project1.cpp model platform ui tests bench fuzz tools \
        -name '*.cpp' -o -name '*.c' -o -name '*.h' | sort | xargs clang-format --dry-run --Werror
fi

echo "== building"
case "$mode" in
run)
    # The program alone: no test or benchmark is configured or built.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMATRIX_TESTS=OFF -DMATRIX_BENCHMARKS=OFF >/dev/null
    cmake --build build -j"$(nproc)" --target Project1

    echo "== starting the program"
    exec build/Project1
    ;;
test)
    # The page first: its check runs with the suite. The first run builds Qt for WebAssembly.
    tools/web-build.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMATRIX_TESTS=ON -DMATRIX_BENCHMARKS=ON \
        -DMATRIX_WEB_PAGE="$PWD/build-web/matrix-class-web" >/dev/null
    cmake --build build -j"$(nproc)"

    echo "== running the tests"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure

    echo "== building under the sanitizers"
    CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMATRIX_SANITIZE=ON -DMATRIX_FUZZ=ON -DMATRIX_SOAK_ACTIONS=20000 >/dev/null
    cmake --build build-sanitize -j"$(nproc)"

    echo "== running the tests under the sanitizers"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-sanitize --output-on-failure

    echo "== fuzzing the integer conversion (bounded run)"
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    cp fuzz/corpus/* "$corpus"
    # 10^7 conversions in two processes of 5·10^6, one per core; each stops at 180 s whatever its
    # count, so a loaded machine makes the run shorter, never the command longer.
    rm -f build-sanitize/fuzz-*.log
    if ! (cd build-sanitize && fuzz/strtoint_fuzz -jobs=2 -workers=2 -runs=5000000 \
        -max_total_time=180 -max_len=64 -artifact_prefix=./ "$corpus") >build-sanitize/fuzz.log 2>&1; then
        tail -n 40 build-sanitize/fuzz-*.log
        echo "== the fuzz run found a fault; the input is saved in build-sanitize/" >&2
        exit 1
    fi
    grep -h -E '^Done ' build-sanitize/fuzz-*.log
    runs=$(awk '/^Done / { n += $2 } END { print n + 0 }' build-sanitize/fuzz-*.log)
    echo "== $runs conversions fuzzed"
    echo "== every test passed"
    ;;
esac

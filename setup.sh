#!/usr/bin/env bash
# Installs whatever is missing, builds the program, and then either starts it or runs every test.
#   ./setup.sh run    start the program
#   ./setup.sh test   run every test headless: the suite, the suite again under AddressSanitizer
#                     and UndefinedBehaviorSanitizer, and a bounded fuzz run of the conversion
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

# Everything the build, the tests, the benchmarks and the screenshots need, from Debian 12's
# packages: the fonts give the window's stand-in family and the condensed ones for captions too
# wide in it, libqt6svg6 draws the SVG icon, desktop-file-utils validates the desktop entry,
# clang with its run-time builds the sanitizer suite and the fuzz target, dbus-daemon gives the
# start-up benchmark the session bus a desktop has.
packages=(
    cmake g++ make clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins libqt6svg6
    libgtest-dev libbenchmark-dev libxcb1-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-liberation2
    desktop-file-utils
    xvfb xauth x11-utils xdotool imagemagick dbus-daemon
    valgrind
)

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

echo "== building"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

case "$mode" in
run)
    echo "== starting the program"
    exec build/Project1
    ;;
test)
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
    if ! build-sanitize/fuzz/strtoint_fuzz -runs=2000000 -max_total_time=90 -max_len=64 \
        -artifact_prefix=build-sanitize/ "$corpus" >build-sanitize/fuzz.log 2>&1; then
        tail -n 40 build-sanitize/fuzz.log
        echo "== the fuzz run found a fault; the input is saved in build-sanitize/" >&2
        exit 1
    fi
    grep -E '^(#[0-9]+ +DONE|Done )' build-sanitize/fuzz.log
    echo "== every test passed"
    ;;
esac

#!/usr/bin/env bash
# Installs whatever is missing, builds the program, and then either starts it or runs every test.
#   ./setup.sh run    start the program
#   ./setup.sh test   run every test headless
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
# packages.
packages=(
    cmake g++ make
    qt6-base-dev qt6-qpa-plugins
    libgtest-dev libbenchmark-dev libxcb1-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xauth x11-utils xdotool imagemagick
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
    ;;
esac

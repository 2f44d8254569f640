#!/usr/bin/env bash
# Cross-builds the program for Windows x64 from Debian's packages, zips it, makes its installer
# and tries both under Wine: the three steps in tools/windows/, one after the other.
#   tools/windows-build.sh [--no-smoke]
#   tools/windows/build.sh     Qt for Windows with MinGW-w64 (built once, then kept in
#                              ~/.cache/matrix-class/) and the program, in build-windows/
#   tools/windows/package.sh   build-windows/Project1-windows/, its zip and its installer:
#                              build-windows/matrix-class-<version>-windows-x64.zip and .msi
#   tools/windows/try.sh       the zip's program and the installed one under Wine on a private
#                              Xvfb display (the smoke test); left out with --no-smoke
# Each step can be run again alone once the steps before it have run.
set -euo pipefail
cd "$(dirname "$0")/.."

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
tools/windows/build.sh
tools/windows/package.sh
((smoke)) && tools/windows/try.sh
printf '== [%s] the Windows build done in %d s\n' "$(date -u +%H:%M:%S)" $(($(date +%s) - started))

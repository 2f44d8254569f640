# shellcheck shell=bash
# What the three steps of the Windows build share (tools/windows/build.sh, package.sh and
# try.sh source it from the project's folder): say and die, the version and the files' names,
# and the installing of Debian's packages (tools/debian-packages.sh).
started=$(date +%s)
trap 'echo "== failed at line $LINENO: $BASH_COMMAND" >&2' ERR
say() { printf '== [%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() {
    printf '== %s\n' "$*" >&2
    exit 1
}
. tools/debian-packages.sh

version=$(sed -n 's/^project([^ ]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ $version ]] || die "no version in CMakeLists.txt's project()"
# The program's folder, as the zip holds it and the installer installs it, and the two files.
out=build-windows/Project1-windows
zip_name=matrix-class-$version-windows-x64.zip
msi_name=matrix-class-$version-windows-x64.msi

#!/usr/bin/env bash
# Makes the Debian package of a build, unpacks it into a scratch folder and checks what a user
# gets: the control fields, every file and the command's link, the desktop entry and the AppStream
# data, lintian's verdict, and the unpacked program starting, offscreen and on an X display, with
# its boxes captioned after the program file.
#   tests/package_check.sh BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
build=$1
scratch=$2
version=$3

source "$(dirname "$0")/private_desktop.sh"
check_begin package_check

rm -rf "$scratch"
mkdir -p "$scratch"

# CPack installs through the build's install script, which writes the build's install manifest;
# the one from the user's own install is kept.
manifest=$build/install_manifest.txt
[[ -e $manifest ]] && cp "$manifest" "$scratch/kept_manifest"
restore_manifest() {
    if [[ -e $scratch/kept_manifest ]]; then cp "$scratch/kept_manifest" "$manifest"; else rm -f "$manifest"; fi
}
on_exit() { restore_manifest; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
restore_manifest

deb=$scratch/matrix-class_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $deb; cpack made: $(cd "$scratch" && ls -- *.deb 2>/dev/null)"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == matrix-class ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == education ]] || fail "Section: $(field Section)"
[[ $(field Priority) == optional ]] || fail "Priority: $(field Priority)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
(($(wc -l <<<"$description") >= 2)) || fail "no long description: $description"
# The dependencies come from the libraries the program links, with their least versions.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library: $depends"
done
[[ ", $depends," == *", libqt6svg6,"* ]] || fail "Depends lacks libqt6svg6: $depends"
# And the font the window is laid out for.
[[ ", $depends," == *", fonts-liberation2,"* ]] || fail "Depends lacks fonts-liberation2: $depends"
# The platform plugin for KDE Plasma on Wayland is recommended, not needed.
[[ ", $(field Recommends)," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland: $(field Recommends)"
[[ ", $depends," != *"qt6-wayland"* ]] || fail "Depends has qt6-wayland: $depends"
# Qt's catalogues, for its own texts in Russian, likewise.
[[ ", $(field Recommends)," == *", qt6-translations-l10n,"* ]] ||
    fail "Recommends lacks qt6-translations-l10n: $(field Recommends)"

# Every file, and nothing else.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
expected='usr/bin/matrix-class
usr/libexec/matrix-class/Project1
usr/share/applications/matrix-class.desktop
usr/share/doc/matrix-class/changelog.gz
usr/share/doc/matrix-class/copyright
usr/share/icons/hicolor/scalable/apps/matrix-class.svg
usr/share/man/man1/matrix-class.1.gz
usr/share/metainfo/org.example.matrix_class.metainfo.xml'
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$expected" ]] || fail "the package's files differ:$(diff <(echo "$expected") <(echo "$actual"))"

program=$root/usr/libexec/matrix-class/Project1
command=$root/usr/bin/matrix-class
[[ -f $program && -x $program && ! -L $program ]] || fail "the program file is no executable file"
[[ -L $command ]] || fail "usr/bin/matrix-class is no link"
[[ $(readlink "$command") == ../libexec/matrix-class/Project1 ]] ||
    fail "usr/bin/matrix-class links to $(readlink "$command")"
[[ $(realpath "$command") == "$(realpath "$program")" ]] || fail "the link does not reach the program"

doc=$root/usr/share/doc/matrix-class
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file names no Expat (MIT) license"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^matrix-class ($version) " ||
    fail "the change log's last entry is not version $version: $(zcat "$doc/changelog.gz" | head -n 1)"

# The desktop entry starts the command, and the AppStream data describes this release.
entry=$root/usr/share/applications/matrix-class.desktop
metainfo=$root/usr/share/metainfo/org.example.matrix_class.metainfo.xml
report=$(desktop-file-validate "$entry" 2>&1) && [[ -z $report ]] || fail "desktop-file-validate: $report"
grep -qx 'Exec=matrix-class' "$entry" || fail "the desktop entry does not start matrix-class"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
! grep -qE '^[EW]:' <<<"$report" || fail "appstreamcli validate: $report"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream data lacks release $version"
grep -q '<launchable type="desktop-id">matrix-class.desktop</launchable>' "$metainfo" ||
    fail "the AppStream data does not launch matrix-class.desktop"

# lintian: no error and no warning (infos and pedantic notes are not asked for).
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; fail "lintian found errors or warnings"; }

# Started offscreen through its link, the program is still running its window's event loop after
# five seconds: it found its libraries and platform plugin and made the window.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$command" >"$scratch/offscreen.log" 2>&1 || status=$?
((status == 124)) || { cat "$scratch/offscreen.log"; fail "offscreen, the program ended with status $status"; }

# On an X display of its own the window is mapped with its caption and the desktop entry's window
# class, and a box the program shows is captioned after the program file, not after the link.
x_desktop_start 1024x768
QT_QPA_PLATFORM=xcb "$command" >"$scratch/x11.log" 2>&1 &
program_pid=$!
check_started "$program_pid"
window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$program_pid" --name '^Класс матрица$' | head -n 1) ||
    { cat "$scratch/x11.log"; fail "no window «Класс матрица» was mapped"; }
class=$(xprop -id "$window" WM_CLASS)
[[ $class == 'WM_CLASS(STRING) = "matrix-class", "matrix-class"' ]] || fail "window class: $class"
grep -qx 'StartupWMClass=matrix-class' "$entry" || fail "the desktop entry names another window class"
# "Выполнить" with the column fields empty asks for the column numbers in a message window.
read -r x y <<<"$("$build/tests/scenario_steps" --point Button1 2>/dev/null)" || fail "no place for «Выполнить»"
xdotool mousemove --window "$window" "$x" "$y" click 1
timeout 10 xdotool search --sync --all --onlyvisible --pid "$program_pid" --name '^Project1$' >/dev/null ||
    fail "no box captioned Project1 after «Выполнить»: $(xdotool search --pid "$program_pid" --name . getwindowname %@ 2>&1)"
echo "package $(basename "$deb") made, unpacked and started: $(field Depends)"

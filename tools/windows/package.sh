#!/usr/bin/env bash
# Gathers the program that tools/windows/build.sh built into build-windows/Project1-windows/,
# with Qt's and MinGW-w64's DLLs, Qt's Russian catalogue and the licences, zips it as
# build-windows/matrix-class-<version>-windows-x64.zip and makes its installer,
# build-windows/matrix-class-<version>-windows-x64.msi: the second step of
# tools/windows-build.sh.
#   tools/windows/package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

# The whole script is read before any of it runs, so that it can be edited during a long build.
{

. tools/windows/common.sh
[[ -f build-windows/Project1.exe ]] || die "no build-windows/Project1.exe: tools/windows/build.sh builds it"

# zip, wixl and msitools to build and check the installer, MinGW-w64's binutils to strip the
# DLLs and list what each loads, its compiler for where its run-time DLLs are, and Qt's Russian
# catalogue, the one Debian's Qt programs read.
install_debian_packages zip wixl msitools g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    qt6-base-dev qt6-translations-l10n
. tools/windows/qt.sh
. tools/windows/msi.sh
[[ -f $prefix/bin/Qt6Core.dll ]] || die "no Qt for Windows in $prefix: tools/windows/build.sh builds it"

say "gathering Project1-windows/ (version $version)"
# Qt's default style on Windows is the native one, a plugin; without it the window would fall
# back to the plain Windows 95 look.
rm -rf "$out"
mkdir -p "$out"/{platforms,styles,translations,licenses/Qt,licenses/MinGW-w64}
cp build-windows/Project1.exe "$out/"
x86_64-w64-mingw32-strip "$out/Project1.exe"
for lib in Qt6Core Qt6Gui Qt6Widgets; do cp "$prefix/bin/$lib.dll" "$out/"; done
cp "$prefix/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"
# Qt's own texts (the entry fields' context menu, the standard buttons) in Russian: Qt's catalogue
# of the same release, in translations/ beside Qt6Core.dll, where QLibraryInfo's translations
# path points when Qt's DLLs lie beside the program, as windeployqt lays them out.
translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
[[ ${translations_version%%-*} == "${qt_version%%+*}" ]] ||
    die "qt6-translations-l10n is of Qt ${translations_version%%-*}, Qt's source of ${qt_version%%+*}"
cp /usr/share/qt6/translations/qtbase_ru.qm "$out/translations/"
for lib in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    path=$($cxx -print-file-name="$lib")
    [[ -f $path ]] || die "no $lib for $cxx"
    cp "$path" "$out/"
done
# Without their debugging symbols the DLLs take 25 MB instead of 60, the zip 10 instead of 19.
find "$out" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
cp LICENSE "$out/licenses/LICENSE.txt"
cp "$prefix"/licenses/qt6-base/* "$out/licenses/Qt/"
cp /usr/share/doc/qt6-translations-l10n/copyright "$out/licenses/Qt/translations-debian-copyright"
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

Qt's Russian texts: translations/qtbase_ru.qm, unchanged, from Debian 12's package
qt6-translations-l10n, version $translations_version, Qt's qttranslations of release
${translations_version%%-*}, under the GNU General Public License version 3 with the Qt
Company GPL Exception 1.0 (Qt/translations-debian-copyright, which holds the exception, and
Qt/GPL-3.0-only.txt).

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

rm -f "build-windows/$zip_name"
(cd build-windows && zip -qr9 "$zip_name" Project1-windows)
say "made build-windows/$zip_name ($(du -k "build-windows/$zip_name" | cut -f1) KiB)"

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
say "done in $(($(date +%s) - started)) s"
exit
}

# shellcheck shell=bash
# The installer's making, sourced after tools/windows/common.sh by tools/windows/package.sh,
# which makes this version's, and by try.sh, which makes an older version's to upgrade from.
# The installer: packaging/windows/matrix-class.wxs with the zip folder's files, by wixl.
# An identifier for the installer's tables from a path in the folder: letters, digits, _ and .
msi_id() {
    local id=${2//[^A-Za-z0-9_.]/_}
    echo "$1${id:+_$id}"
}
# A GUID that stays the same for the same text, made from its SHA-1 as a version 5 UUID is. A
# component keeps its GUID from version to version while it installs into the same folder.
stable_guid() {
    local h
    h=$(printf '%s' "$1" | sha1sum | cut -c1-32)
    h=${h:0:12}5${h:13:3}$(printf '%x' $(((0x${h:16:1} & 3) | 8)))${h:17}
    h=${h^^}
    echo "${h:0:8}-${h:8:4}-${h:12:4}-${h:16:4}-${h:20:12}"
}
# The files of the folder $1 (relative to the working folder) as WiX, under INSTALLDIR: one
# component for each folder, with all its files. A per-user install keeps its components' key
# paths in the user's registry, a value each under Software\matrix-class, and removes each folder
# on uninstall: what Windows Installer asks of components in the user's profile.
msi_files() {
    local root=$1 ids=()
    msi_folder() {
        local rel=$1 indent=$2 path=$root${1:+/$1} entry name component
        component=$(msi_id program "$rel")
        ids+=("$component")
        printf '%s<Component Id="%s" Guid="%s">\n' "$indent" "$component" \
            "$(stable_guid "matrix-class installer component ${rel:-.}")"
        printf '%s  <RegistryValue Root="HKCU" Key="Software\\matrix-class" Name="folder %s"' "$indent" "${rel:-.}"
        printf ' Type="integer" Value="1" KeyPath="yes"/>\n'
        printf '%s  <RemoveFolder Id="%s" On="uninstall"/>\n' "$indent" "$(msi_id remove "$rel")"
        for entry in "$path"/*; do
            [[ -f $entry ]] || continue
            name=${entry##*/}
            printf '%s  <File Id="%s" Name="%s" Source="%s"/>\n' "$indent" \
                "$(msi_id file "${rel:+$rel/}$name")" "$name" "$entry"
        done
        printf '%s</Component>\n' "$indent"
        for entry in "$path"/*; do
            [[ -d $entry ]] || continue
            name=${entry##*/}
            printf '%s<Directory Id="%s" Name="%s">\n' "$indent" "$(msi_id folder "${rel:+$rel/}$name")" "$name"
            msi_folder "${rel:+$rel/}$name" "$indent  "
            printf '%s</Directory>\n' "$indent"
        done
    }
    printf '<?xml version="1.0" encoding="utf-8"?>\n<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">\n'
    printf '  <Fragment>\n    <DirectoryRef Id="INSTALLDIR">\n'
    msi_folder "" "      "
    printf '    </DirectoryRef>\n    <ComponentGroup Id="ProgramFolder">\n'
    printf '      <ComponentRef Id="%s"/>\n' "${ids[@]}"
    printf '    </ComponentGroup>\n  </Fragment>\n</Wix>\n'
}
# The tables of the installer; wixl also makes empty ones of features the program does not use
# (services, custom actions, searches, ...), which are dropped.
msi_tables=(_SummaryInformation _ForceCodepage AdminExecuteSequence AdminUISequence AdvtExecuteSequence
    Component Directory Feature FeatureComponents File Icon InstallExecuteSequence InstallUISequence
    LaunchCondition Media MsiFileHash Property Registry RemoveFile Shortcut Upgrade)
# Builds the installer of version $1 as the file $2 from build-windows/Project1-windows/.
make_msi() {
    local msi_version=$1 msi dir=build-windows/msi table rows
    msi=$(realpath -m "$2")
    rm -rf "$dir" "$msi"
    mkdir -p "$dir"
    (cd build-windows && msi_files Project1-windows) >"$dir/files.wxs"
    # The texts are Russian: libmsi writes them in the Windows code page of WINDOWS_LANGUAGE, and
    # the database is then marked as one of that code page, 1251, as Windows Installer reads it.
    (cd build-windows && WINDOWS_LANGUAGE=ru wixl --arch x64 -D Version="$msi_version" \
        -D Icon=../data/matrix-class.ico -o "$msi" ../packaging/windows/matrix-class.wxs msi/files.wxs) \
        >"$dir/wixl.log" 2>&1 || { cat "$dir/wixl.log"; die "wixl failed"; }
    printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$dir/_ForceCodepage.idt"
    WINDOWS_LANGUAGE=ru msibuild "$msi" -i "$dir/_ForceCodepage.idt" \
        -s "Класс матрица $msi_version" "The matrix-class developers" "x64;1049" ||
        die "msibuild could not set the installer's code page"
    for table in $(msiinfo tables "$msi"); do
        [[ " ${msi_tables[*]} " == *" $table "* ]] && continue
        rows=$(msiinfo export "$msi" "$table" | tail -n +4 | wc -l)
        ((rows == 0)) || die "the installer has $rows rows in the table $table, which it should not have"
        msibuild "$msi" -q "DROP TABLE \`$table\`" || die "cannot drop the table $table"
    done
}

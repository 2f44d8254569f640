# Sourced by the build scripts that need Debian's packages and Qt's source package (the Windows
# build, the web build), after they define say and die and before they set $cache:
#   install_debian_packages PACKAGE...   installs those that are missing
#   source_dir PACKAGE                   the package's unpacked source folder in $cache/src, if any
#   fetch_source PACKAGE VERSION LOG     fetches and unpacks the source into $cache/src
# Another program may be installing packages: apt waits for it for up to a quarter of an hour.
sudo=()
((EUID == 0)) || sudo=(sudo)
apt_get=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
# apt-get source needs source lists, which a minimal system lacks. They are made from the
# machine's own package lists, for the one fetch of Qt's source and for it alone (fetch_source
# below): every Debian list of this release (its suite is the release's codename, alone or with a
# suffix such as -updates or -security) once more as a source list, with the same addresses,
# suites, components and keys, so the sources come from wherever the machine already gets its
# packages.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
source_lists() {
    local file
    # One-line lists: "deb [options] URI suite components…".
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        awk -v release="$release" '
            $1 == "deb" {
                suite = $2 ~ /^\[/ ? "" : $3
                for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite = $(i + 2); break }
                if (suite ~ ("^" release "(-[a-z]+)?/?$")) { $1 = "deb-src"; print }
            }' "$file"
    done >"$1.list"
    # deb822 lists: each stanza of type deb whose suites are all this release's.
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk -v release="$release" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; suites = ""; enabled = "yes"; out = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    if ($i ~ /^Types:/) { types = $i; sub(/^Types:[ \t]*/, "", types); continue }
                    if ($i ~ /^Suites:/) { suites = $i; sub(/^Suites:[ \t]*/, "", suites) }
                    if ($i ~ /^Enabled:/) { enabled = tolower($i); sub(/^enabled:[ \t]*/, "", enabled) }
                    out = out $i "\n"
                }
                if (enabled == "no" || (" " types " ") !~ / deb / || suites == "") next
                n = split(suites, each, /[ \t]+/)
                for (i = 1; i <= n; i++) if (each[i] !~ ("^" release "(-[a-z]+)?$")) next
                printf "%sTypes: deb-src\n%s", (printed++ ? "\n" : ""), out
            }' "$file"
    done >"$1.sources"
}
# Installs those of the packages given that are missing. Earlier runs of the build scripts added
# their source lists to apt's and left them there; they go first.
install_debian_packages() {
    local leftover package missing=()
    for leftover in /etc/apt/sources.list.d/matrix-class-sources.list \
        /etc/apt/sources.list.d/matrix-class-sources.sources; do
        [[ -f $leftover ]] || continue
        say "removing $leftover, which an earlier run of a build script added to apt"
        "${sudo[@]}" rm -f "$leftover"
    done
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if ((${#missing[@]} > 0)); then
        "${apt_get[@]}" update -q
        say "installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# The unpacked source folder of a package in the cache, if there is one.
source_dir() {
    local dir
    for dir in "$cache/src/$1"-*/; do
        [[ -d $dir ]] && { echo "${dir%/}"; return 0; }
    done
    return 0
}

# Fetches the source package $1 of version $2 into $cache/src; apt's output goes to the file $3.
# apt reads the source lists, and keeps their indexes, in a folder of its own for this fetch, which
# is removed after it: the machine's apt is left as it was, with no source list added.
fetch_source() {
    local apt_dir=$cache/apt status=0
    rm -rf "$apt_dir"
    mkdir -p "$apt_dir"/{parts,lists/partial,cache/archives/partial}
    [[ $release ]] || die "cannot tell this system's release from /etc/os-release"
    source_lists "$apt_dir/lists-of-$release"
    [[ -s $apt_dir/lists-of-$release.list || -s $apt_dir/lists-of-$release.sources ]] ||
        die "no package list of $release to make source lists from in /etc/apt"
    mv "$apt_dir/lists-of-$release.sources" "$apt_dir/parts/$release.sources"
    local private=(-o Dir::Etc::SourceList="$apt_dir/lists-of-$release.list"
        -o Dir::Etc::SourceParts="$apt_dir/parts" -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache")
    {
        apt-get "${private[@]}" update -q &&
            (cd "$cache/src" && apt-get "${private[@]}" source -q "$1=$2")
    } >"$3" 2>&1 || status=$?
    rm -rf "$apt_dir"
    return "$status"
}

# Sourced by the build scripts that need Debian's packages and Qt's source package (the Windows
# build, the web build), after they define say and die. The functions work in $cache, and the
# last one installs into $prefix with $jobs jobs:
#   install_debian_packages PACKAGE...   installs those that are missing
#   source_dir PACKAGE                   the package's unpacked source folder in $cache/src, if any
#   fetch_source PACKAGE VERSION LOG     fetches and unpacks the source into $cache/src
#   build_qt_module PACKAGE VERSION OPTION...   builds and installs a Qt module into $prefix, once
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

# Builds one Qt module from its Debian source package into the cache, once: $1 the package, $2
# its version, the rest CMake options for it. Uses $cache, $prefix and $jobs.
build_qt_module() {
    local package=$1 version=$2 stamp=$cache/$1.done
    shift 2
    [[ -f $stamp ]] && return 0
    local t0
    t0=$(date +%s)
    local src
    src=$(source_dir "$package")
    if [[ ! $src ]]; then
        say "fetching the source of $package $version"
        mkdir -p "$cache/src"
        fetch_source "$package" "$version" "$cache/$package-source.log" ||
            { tail -n 20 "$cache/$package-source.log"; die "apt-get source $package=$version failed"; }
        src=$(source_dir "$package")
        [[ $src ]] || die "apt-get source $package=$version left no source folder"
    fi
    say "configuring $package (log: $cache/$package-configure.log)"
    nice -n 19 cmake -S "$src" -B "$cache/build-$package" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$cache/$package-configure.log" 2>&1 ||
        { tail -n 40 "$cache/$package-configure.log"; die "configuring $package failed"; }
    say "building $package (log: $cache/$package-build.log)"
    nice -n 19 cmake --build "$cache/build-$package" -j"$jobs" >"$cache/$package-build.log" 2>&1 ||
        { tail -n 40 "$cache/$package-build.log"; die "building $package failed"; }
    cmake --install "$cache/build-$package" >"$cache/$package-install.log" 2>&1 ||
        { tail -n 20 "$cache/$package-install.log"; die "installing $package failed"; }
    # Qt's own license texts, as Qt ships them, go with the program built on it.
    mkdir -p "$prefix/licenses/$package"
    cp "$src"/LICENSES/*.txt "$prefix/licenses/$package/"
    cp "$src/debian/copyright" "$prefix/licenses/$package/debian-copyright"
    echo "$package $version built in $(($(date +%s) - t0)) s" | tee "$stamp"
    rm -rf "$cache/build-$package" "$src"
}

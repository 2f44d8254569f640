# Sourced by the web build, which needs Debian's packages and source packages.
#   install_debian_packages PACKAGE...
# installs those that are missing and, where apt has no source lists yet, adds them, so that
# apt-get source works. It uses the caller's say and die.
sudo=()
((EUID == 0)) || sudo=(sudo)
# apt-get source needs source lists, which a minimal system lacks. They are made from the
# machine's own package lists: every Debian list of this release (its suite is the release's
# codename, alone or with a suffix such as -updates or -security) once more as a source list,
# with the same addresses, suites, components and keys, so the sources come from wherever the
# machine already gets its packages.
src_list=/etc/apt/sources.list.d/matrix-class-sources
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
source_lists() {
    local file
    # One-line lists: "deb [options] URI suite components…".
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file && $file != "$src_list.list" ]] || continue
        awk -v release="$release" '
            $1 == "deb" {
                suite = $2 ~ /^\[/ ? "" : $3
                for (i = 2; i <= NF; i++) if ($i ~ /\]$/) { suite = $(i + 2); break }
                if (suite ~ ("^" release "(-[a-z]+)?/?$")) { $1 = "deb-src"; print }
            }' "$file"
    done >"$1.list"
    # deb822 lists: each stanza of type deb whose suites are all this release's.
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file && $file != "$src_list.sources" ]] || continue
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
install_debian_packages() {
    local packages=("$@") need_update= scratch_lists kind package missing=()
    if ! grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources; then
        [[ $release ]] || die "cannot tell this system's release from /etc/os-release"
        scratch_lists=$(mktemp -d)
        source_lists "$scratch_lists/lists"
        [[ -s $scratch_lists/lists.list || -s $scratch_lists/lists.sources ]] ||
            die "no package list of $release to make source lists from in /etc/apt"
        for kind in list sources; do
            if [[ -s $scratch_lists/lists.$kind ]]; then
                say "adding the source packages of $release's lists to apt ($src_list.$kind)"
                "${sudo[@]}" install -m 644 "$scratch_lists/lists.$kind" "$src_list.$kind"
            fi
        done
        rm -rf "$scratch_lists"
        need_update=1
    fi
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    if ((${#missing[@]} > 0)) || [[ ${need_update:-} ]]; then
        "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
    fi
    if ((${#missing[@]} > 0)); then
        say "installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
    fi
}

#!/bin/bash
# The folders of platform/ include one another in layers: a sort of the folders by their includes
# (tsort) finds no circle, so no two folders include each other either. Prints the folders from
# the one that includes none of the others to the one that includes most, or the circle found.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

edges=$(mktemp)
for file in platform/*/*.h platform/*/*.cpp; do
    folder=$(basename "$(dirname "$file")")
    # Each folder stands in the sort even where it includes no other.
    echo "$folder $folder" >>"$edges"
    sed -n 's|^#include "platform/\([^/]*\)/.*|\1|p' "$file" | sort -u | while read -r included; do
        [ "$included" = "$folder" ] || echo "$included $folder"
    done >>"$edges"
done

loops=$(mktemp)
trap 'rm -f "$edges" "$loops"' EXIT
# GNU tsort names the folders of a circle on stderr, and may still print an order.
if ! order=$(tsort "$edges" 2>"$loops") || [ -s "$loops" ]; then
    echo "include_layers_check: the folders of platform/ include one another in a circle:" >&2
    sed 's/^tsort: //' "$loops" >&2
    exit 1
fi
echo "the folders of platform/, each including only those before it:" $order

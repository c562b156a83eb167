#!/bin/bash
# The build names its sources in each folder's CMakeLists.txt instead of collecting them, so a
# file that was added but not listed is neither built nor run. Fails on every tracked source,
# test or translation that no CMakeLists.txt of its folder (or a folder above it) names.
#   scripts/check-sources.sh
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(git ls-files -z -- 'src/*' 'tests/*' 'bench/*' 'fuzz/*' 'plugins/*' \
                                        'data/*' 'translations/*' 'examples/*' \
                        | grep -zE '\.(c|cpp|h|ts)$')
missing=0
for file in "${files[@]}"; do
    name=$(basename "$file")
    stem=${name%.*}
    dir=$(dirname "$file")
    found=0
    while :; do
        if [ -f "$dir/CMakeLists.txt" ] \
                && grep -qE "(^|[^A-Za-z0-9_.])($stem|$name)([^A-Za-z0-9_]|$)" "$dir/CMakeLists.txt"; then
            found=1
            break
        fi
        [ "$dir" = . ] && break
        dir=$(dirname "$dir")
    done
    if [ "$found" -eq 0 ]; then
        echo "not named in any CMakeLists.txt of its folder: $file"
        missing=$((missing + 1))
    fi
done
if [ "$missing" -gt 0 ]; then
    echo "$missing files are not in the build: add them to their folder's list"
    exit 1
fi
echo "all ${#files[@]} sources, tests and translations are named in the build"

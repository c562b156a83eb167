#!/bin/bash
# Fails when a tracked C or C++ file differs from what clang-format 14 makes of it with the
# root .clang-format, and names each such file. Nothing is changed; to format a file:
#   clang-format-14 -i FILE
#   scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || true)
[ -n "$format" ] || { echo "clang-format-14 is missing (scripts/setup-deps.sh installs it)"; exit 1; }

mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp')
unformatted=0
for file in "${files[@]}"; do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        lines=$("$format" --style=file "$file" | diff "$file" - | grep -c '^<' || true)
        echo "not formatted: $file ($lines lines differ)"
        unformatted=$((unformatted + 1))
    fi
done

if [ "$unformatted" -gt 0 ]; then
    echo "$unformatted of ${#files[@]} C/C++ files differ from clang-format-14 (see .clang-format)"
    exit 1
fi
echo "all ${#files[@]} C/C++ files are formatted"

#!/bin/sh
# Configures and builds one preset (default, qt5, asan or tsan) after installing what it needs.
#   scripts/build.sh [PRESET] [extra cmake configure arguments...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
[ $# -gt 0 ] && shift

"$root/scripts/setup-deps.sh"
cd "$root"
cmake --preset "$preset" "$@" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
cmake --build --preset "$preset" --parallel "$jobs"

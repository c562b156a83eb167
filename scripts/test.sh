#!/bin/sh
# Builds DialBridge and runs its test suite.
#   scripts/test.sh [PRESET] [ctest arguments...]
# PRESET is default (RelWithDebInfo, Qt 6), qt5 (the same against Qt 5.15, in build-qt5), asan
# (AddressSanitizer + UBSan, leaks on) or tsan.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
[ $# -gt 0 ] && shift

"$root/scripts/build.sh" "$preset"
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
case "$preset" in
    # ThreadSanitizer cannot map its shadow memory under a randomised address space layout.
    tsan) exec setarch "$(uname -m)" -R ctest --preset "$preset" --parallel "$jobs" "$@" ;;
    *) exec ctest --preset "$preset" --parallel "$jobs" "$@" ;;
esac

#!/bin/sh
# Runs the host application once under valgrind memcheck on a real X server, over a private
# demo database, and fails on any memory error.
#   scripts/valgrind-host.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" DBUS_SESSION_BUS_ADDRESS=disabled: \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    valgrind --tool=memcheck --error-exitcode=3 --errors-for-leak-kinds=definite \
             --leak-check=full --suppressions="$root/tests/support/valgrind.supp" \
             --log-file="$work/valgrind.log" \
             "$build/bin/dialbridge-host" --device-db "$work/device.db" --screenshot "$work/host.png" \
    || { cat "$work/valgrind.log"; exit 1; }
grep -E "ERROR SUMMARY|definitely lost" "$work/valgrind.log"

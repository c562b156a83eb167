#!/bin/sh
# Builds DialBridge and starts the host application with its default device database
# (created and seeded with a demo history on first run). Arguments go to the host, e.g.
#   scripts/run.sh --device-db /tmp/other.db --verbose
# Without a display it says so and writes a screenshot of the window instead.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
host="$root/build/bin/dialbridge-host"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    shot="$root/build/dialbridge-host.png"
    echo "No display here (DISPLAY and WAYLAND_DISPLAY are unset): writing a screenshot of the window to $shot instead."
    exec "$host" --screenshot "$shot" "$@"
fi
exec "$host" "$@"

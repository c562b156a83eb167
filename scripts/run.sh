#!/bin/sh
# Builds DialBridge and starts the host application with its default device database
# (created and seeded with a demo history on first run). Arguments go to the host, e.g.
#   scripts/run.sh --device-db /tmp/other.db --verbose
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
exec "$root/build/bin/dialbridge-host" "$@"

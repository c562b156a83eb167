#!/bin/sh
# Builds the Debian packages, installs them with apt-get, starts the installed host application
# under a real X server and checks its screenshot, then removes the packages again.
#   scripts/check-packages.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

"$root/scripts/build.sh" default
out="$root/build/packages"
rm -rf "$out"
(cd "$root/build" && cpack -G DEB -B "$out" >/dev/null)
ls "$out"/*.deb

remove() { $SUDO apt-get purge -y -q dialbridge-host dialbridge-calllog dialbridge-dev >/dev/null 2>&1 || true; }
trap remove EXIT
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -q "$out"/dialbridge-calllog_*.deb "$out"/dialbridge-host_*.deb "$out"/dialbridge-dev_*.deb

work=$(mktemp -d)
env -u DIALBRIDGE_HOME XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/dialbridge-host --screenshot "$work/host.png"
[ -s "$work/host.png" ] || { echo "the installed host wrote no screenshot"; exit 1; }

# A host of one's own against the installed development package.
cmake -S "$root/examples/minimal-host" -B "$work/minimal-host" -G Ninja >/dev/null
cmake --build "$work/minimal-host" >/dev/null
env -u DIALBRIDGE_HOME QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$work/minimal-host/minimal-host" --quit-after 1500
echo "packages install, the installed host runs and the example host builds against them"
rm -rf "$work"

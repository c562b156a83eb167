#!/bin/sh
# Installs the Debian 12 packages needed to build, run and test DialBridge.
# Runs apt-get directly as root, through sudo otherwise.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
qt6-translations-l10n libgl-dev libsqlite3-dev sqlite3 libphonenumber-dev
xvfb xauth clang-14 libclang-rt-14-dev valgrind"
# Packaging, desktop files and formatting.
PACKAGES="$PACKAGES qt6-svg-dev clang-format-14 help2man lintian desktop-file-utils appstream
man-db x11-utils"
# The Qt 5.15 build (preset qt5) for hosts that are Qt 5 applications.
PACKAGES="$PACKAGES qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qttranslations5-l10n libqt5svg5-dev"
# The ModemManager source (--device modemmanager) and its tests: the client library, the daemon
# for a private test bus, a mock of its D-Bus interfaces and a bus daemon of their own.
PACKAGES="$PACKAGES libglib2.0-dev libmm-glib-dev modemmanager modemmanager-dev libmm-glib-doc python3-dbusmock
python3-dbus python3-gi dbus-daemon"
# The plots of the benchmark report (scripts/bench.sh).
PACKAGES="$PACKAGES gnuplot-nox"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing

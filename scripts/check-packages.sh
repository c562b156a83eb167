#!/bin/sh
# Builds the Debian packages and checks them: lintian (any error, warning or information tag
# that is not overridden with its reason fails), then installs them with apt-get, validates the
# installed menu entry, AppStream metainfo and manual page, starts the installed host from the
# menu entry's Exec line under a real X server, builds the example host against the
# development package, and removes the packages again. Then the same for the Qt 5 build's
# packages (dialbridge-calllog-qt5, dialbridge-dev-qt5): lintian, installed beside the Qt 6
# ones, and a Qt 5 example host built against them that embeds the Qt 5 plug-in and refuses
# the Qt 6 one.
#   scripts/check-packages.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
step() { printf '\n-- %s\n' "$*"; }

"$root/scripts/build.sh" default
out="$root/build/packages"
rm -rf "$out"
(cd "$root/build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/*.deb

step "lintian"
status=0
lintian --display-info --show-overrides --fail-on error,warning,info "$out"/*.deb \
    >"$out/lintian.log" 2>&1 || status=$?
# Root is how CI runs; lintian's remark about it is no finding.
grep -v '^running with root privileges is not recommended!$' "$out/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian found errors, warnings or information tags (above)"; exit 1; }
echo "lintian: no errors, warnings or information tags in $(ls "$out"/*.deb | wc -l) packages"

remove() {
    $SUDO apt-get purge -y -q dialbridge-host dialbridge-calllog dialbridge-dev \
        dialbridge-calllog-qt5 dialbridge-dev-qt5 >/dev/null 2>&1 || true
}
trap remove EXIT
export DEBIAN_FRONTEND=noninteractive
step "install"
$SUDO apt-get install -y -q "$out"/dialbridge-calllog_*.deb "$out"/dialbridge-host_*.deb \
    "$out"/dialbridge-dev_*.deb >/dev/null
dpkg-query -W dialbridge-calllog dialbridge-host dialbridge-dev

step "menu entry, metainfo, icon and manual page"
entry=/usr/share/applications/dialbridge-host.desktop
desktop-file-validate "$entry"
echo "desktop-file-validate $entry: passed"
appstreamcli validate --no-net /usr/share/metainfo/org.dialbridge.host.metainfo.xml
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 32x32 48x48 256x256; do
    [ -s "/usr/share/icons/hicolor/$size/apps/$icon.png" ] \
        || { echo "the menu entry's icon $icon is missing at $size"; exit 1; }
done
[ -s "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] \
    || { echo "the menu entry's icon $icon has no scalable version"; exit 1; }
echo "icon $icon: installed at every size and as SVG"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l /usr/share/man/man1/dialbridge-host.1.gz 2>&1 >/dev/null || true)
[ -z "$man_warnings" ] || { echo "the manual page has errors: $man_warnings"; exit 1; }
echo "manual page dialbridge-host(1): renders without warnings"

step "the installed host, started from the menu entry under Xvfb"
# The Exec line as a launcher runs it, with the screenshot option added so that it exits by
# itself; field codes (%f, %u, ...) stand for nothing here.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[a-zA-Z]//g')
[ "$(command -v "${exec_line%% *}")" = /usr/bin/dialbridge-host ] \
    || { echo "the Exec line \"$exec_line\" does not start the installed host"; exit 1; }
work=$(mktemp -d)
echo "Exec=$exec_line"
env -u DIALBRIDGE_HOME -u LD_LIBRARY_PATH XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    xvfb-run -a -s "-screen 0 1280x800x24" sh -c "$exec_line --screenshot '$work/host.png'" \
    | tee "$work/host.log"
[ -s "$work/host.png" ] || { echo "the installed host wrote no screenshot"; exit 1; }
grep -Eq 'call list rows shown: [1-9]' "$work/host.log" \
    || { echo "the installed host showed no calls"; exit 1; }

step "the installed host's window: its menu entry's class and the application icon"
# Started from the Exec line again, interactive this time, and closed once its window has been
# looked at: desktops match the window to the entry by WM_CLASS and show _NET_WM_ICON.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
cat >"$work/window.sh" <<SCRIPT
#!/bin/sh
$exec_line &
pid=\$!
window=""
tries=0
while [ -z "\$window" ] && [ \$tries -lt 60 ] && kill -0 \$pid 2>/dev/null; do
    sleep 0.5
    tries=\$((tries + 1))
    window=\$(xwininfo -root -children | awk 'index(\$0, "(\\"$wmclass\\" ") { print \$1; exit }')
done
if [ -z "\$window" ]; then echo "no window of class $wmclass appeared"; kill \$pid 2>/dev/null; exit 1; fi
xprop -id "\$window" WM_CLASS
xprop -id "\$window" _NET_WM_ICON | head -1
xprop -id "\$window" _NET_WM_ICON | grep -q 'Icon (' || { kill \$pid; echo "the window has no icon"; exit 1; }
kill \$pid
SCRIPT
env -u DIALBRIDGE_HOME -u LD_LIBRARY_PATH XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    xvfb-run -a -s "-screen 0 1280x800x24" sh "$work/window.sh"

step "a host of one's own against the installed development package"
cmake -S "$root/examples/minimal-host" -B "$work/minimal-host" -G Ninja >/dev/null
cmake --build "$work/minimal-host" >/dev/null
env -u DIALBRIDGE_HOME -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$work/minimal-host/minimal-host" --quit-after 1500
echo "packages pass lintian and install, the host starts from its menu entry and the example host builds against them"

step "the Qt 5 build's packages: lintian, installed beside the Qt 6 ones"
"$root/scripts/build.sh" qt5
out5="$root/build-qt5/packages"
rm -rf "$out5"
(cd "$root/build-qt5" && cpack -G DEB -B "$out5" >/dev/null)
rm -rf "$out5/_CPack_Packages"
ls "$out5"/*.deb
status=0
lintian --display-info --show-overrides --fail-on error,warning,info "$out5"/*.deb \
    >"$out5/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$out5/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian found errors, warnings or information tags (above)"; exit 1; }
$SUDO apt-get install -y -q "$out5"/dialbridge-calllog-qt5_*.deb "$out5"/dialbridge-dev-qt5_*.deb \
    >/dev/null
dpkg-query -W dialbridge-calllog dialbridge-dev dialbridge-calllog-qt5 dialbridge-dev-qt5

step "a Qt 5 host against the installed Qt 5 development package"
cmake -S "$root/examples/minimal-host" -B "$work/minimal-host-qt5" -G Ninja \
    -DMINIMAL_HOST_QT_MAJOR=5 >/dev/null
cmake --build "$work/minimal-host-qt5" >/dev/null
run_host() {
    env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
}
run_host env -u DIALBRIDGE_HOME "$work/minimal-host-qt5/minimal-host" --quit-after 1500
# Each host refuses the plug-in of the other Qt's package with the loader's error.
home6=$(dpkg -L dialbridge-calllog | grep '/plugins/CallLogUIPlugin$' | sed 's@/plugins/CallLogUIPlugin$@@')
home5=$(dpkg -L dialbridge-calllog-qt5 | grep '/plugins/CallLogUIPlugin$' | sed 's@/plugins/CallLogUIPlugin$@@')
for pair in "$work/minimal-host-qt5/minimal-host $home6" "$work/minimal-host/minimal-host $home5"; do
    set -- $pair
    if run_host DIALBRIDGE_HOME="$2" "$1" --quit-after 500 >"$work/other.log" 2>&1; then
        echo "$1 loaded the plug-in in $2, built against the other Qt"; exit 1
    fi
    grep -F "minimal-host: cannot load" "$work/other.log"
done
echo "the Qt 5 packages install beside the Qt 6 ones; each Qt's host loads its own plug-in only"
rm -rf "$work"

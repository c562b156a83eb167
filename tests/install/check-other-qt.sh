#!/bin/sh
# check-other-qt.sh EXAMPLE_HOST OTHER_BUILD_DIR QT_MAJOR
# A host loads only plug-ins built against its own Qt major version. The example host built
# by install_prefix (a host on this tree's Qt, QT_MAJOR) is pointed at the plug-in of the
# other Qt's build tree: Qt's loader must refuse it before loading the other Qt's libraries,
# and the host must report the loader's error and exit with 1, not crash. Without the other
# tree (scripts/test.sh default and qt5 build both) there is nothing to try: skipped (77).
set -eu
host=$1 other=$2 qt=$3
plugin=$other/plugins/CallLogUIPlugin/libCallLogUIPlugin.so
if [ ! -f "$plugin" ]; then
    echo "no plug-in of the other Qt at $plugin: build that tree first"
    exit 77
fi
case "$qt" in
    # Qt 6 reads the Qt 5 plug-in's metadata and names the Qt it was built with.
    6) expected="uses incompatible Qt library. (5." ;;
    # Qt 5 cannot read the metadata of a Qt 6 plug-in at all.
    5) expected="Failed to extract plugin meta data from '$plugin'" ;;
    *) echo "QT_MAJOR must be 5 or 6"; exit 2 ;;
esac

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
env -u LD_LIBRARY_PATH DIALBRIDGE_HOME="$other" "$host" --quit-after 500 >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -eq 1 ] || { echo "the Qt $qt host exited with $status, not 1, on the other Qt's plug-in"; exit 1; }
grep -qF "minimal-host: cannot load" "$log" || { echo "the host did not report the refusal"; exit 1; }
grep -qF "$expected" "$log" || { echo "the loader's error is not the expected: $expected"; exit 1; }
echo "the Qt $qt host refused the other Qt's plug-in: $expected"

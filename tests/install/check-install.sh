#!/bin/sh
# check-install.sh BUILD_DIR EXAMPLE_SOURCE WORK_DIR
set -eu
build=$1 example=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for f in bin/dialbridge-host lib/libhostcore.so lib/libdevservice.so \
         lib/dialbridge/plugins/CallLogUIPlugin/libCallLogUIPlugin.so \
         lib/dialbridge/plugins/CallLogUIPlugin/Config.xml \
         lib/dialbridge/translations/CallLogUIPlugin_de.qm \
         include/host/PluginInterfaces.h include/devservice/utps_sdk.h \
         lib/cmake/DialBridgeHost/DialBridgeHostConfig.cmake; do
    [ -e "$prefix/$f" ] || { echo "missing from the installed prefix: $f"; exit 1; }
done

# Nothing may lead back to the build tree.
unset DIALBRIDGE_HOME LD_LIBRARY_PATH

cmake -S "$example" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/example-configure.log"
cmake --build "$work/example" >"$work/example-build.log"
"$work/example/minimal-host" --quit-after 1500

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
"$prefix/bin/dialbridge-host" --screenshot "$work/host.png"
[ -s "$work/host.png" ] || { echo "the installed host wrote no screenshot"; exit 1; }
echo "installed prefix works: example host and dialbridge-host"

#!/bin/sh
# check-install.sh BUILD_DIR EXAMPLE_SOURCE WORK_DIR QT_MAJOR
# QT_MAJOR (5 or 6) is the Qt the build is for; the Qt 5 build installs into folders of its
# own (dialbridge-qt5), and the example is built as a host on the same Qt.
set -eu
build=$1 example=$2 work=$3 qt=$4
suffix=""
[ "$qt" = 5 ] && suffix=-qt5
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

home=lib/dialbridge$suffix
for f in bin/dialbridge-host \
         $home/lib/libhostcore.so $home/lib/libdevservice.so $home/lib/libpeers.so \
         $home/plugins/CallLogUIPlugin/libCallLogUIPlugin.so \
         $home/plugins/CallLogUIPlugin/Config.xml \
         $home/translations/CallLogUIPlugin_de.qm $home/translations/DialBridgeHost_de.qm \
         include/dialbridge$suffix/host/PluginInterfaces.h \
         include/dialbridge$suffix/devservice/utps_sdk.h \
         lib/cmake/DialBridgeHost$suffix/DialBridgeHostConfig.cmake \
         share/applications/dialbridge-host.desktop \
         share/metainfo/org.dialbridge.host.metainfo.xml \
         share/icons/hicolor/48x48/apps/dialbridge-host.png \
         share/icons/hicolor/scalable/apps/dialbridge-host.svg \
         share/man/man1/dialbridge-host.1.gz; do
    [ -e "$prefix/$f" ] || { echo "missing from the installed prefix: $f"; exit 1; }
done
# The project's libraries are private to it: nothing on the linker's default search path.
for f in "$prefix"/lib/*.so*; do
    [ -e "$f" ] && { echo "a public library was installed: $f"; exit 1; }
done

# Nothing may lead back to the build tree: no environment, and no run path.
unset DIALBRIDGE_HOME LD_LIBRARY_PATH
for f in bin/dialbridge-host $home/lib/libhostcore.so $home/lib/libpeers.so \
         $home/plugins/CallLogUIPlugin/libCallLogUIPlugin.so; do
    if readelf -d "$prefix/$f" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        echo "$f has a run path into the build tree:"; readelf -d "$prefix/$f" | grep PATH
        exit 1
    fi
done

cmake -S "$example" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMINIMAL_HOST_QT_MAJOR="$qt" >"$work/example-configure.log"
cmake --build "$work/example" >"$work/example-build.log"
"$work/example/minimal-host" --quit-after 1500
# Installed, the example keeps its way to the private libraries (the package's run path).
cmake --install "$work/example" --prefix "$work/example-installed" >/dev/null
"$work/example-installed/bin/minimal-host" --quit-after 500

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
"$prefix/bin/dialbridge-host" --screenshot "$work/host.png"
[ -s "$work/host.png" ] || { echo "the installed host wrote no screenshot"; exit 1; }
echo "installed prefix works: example host, installed example host and dialbridge-host"

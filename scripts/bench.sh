#!/bin/sh
# Builds the call log benchmark and the host application in their own Release tree, runs every
# workload (each in processes of its own, several times) and prints the report; with the
# default sizes and workloads it also rewrites docs/performance.md and draws its plots
# (docs/performance-times.png, docs/performance-busy.png) with gnuplot.
#   scripts/bench.sh [--quick] [--sizes 1000,10000,100000] [--runs 5] [--workloads W1,W2,...]
#                    [--timeout 90]
# The full run measures 1,000 to 1,000,000 calls (about an hour); --quick stops at 100,000
# (minutes) and, like every partial run, leaves docs/performance.md alone.
# --workloads picks some of W1-W15, W4b, W6b, W7a, W7n, W13b, floor, literal, H1, C1
# (calllog_bench --help).
# A full run also measures W1 and W2 at 10,000 and 100,000 calls with the Qt 5 build and adds
# them to docs/performance.md (BENCH_SKIP_QT5=1 leaves that out).
# A partial run (other sizes or workloads, fewer runs) prints its report without touching
# docs/performance.md unless --markdown FILE is given.
# BENCH_QT_MAJOR=5 measures the Qt 5.15 build (default 6), in build-bench-qt5; its report is
# printed, and written only with --markdown FILE. BENCH_BUILD_DIR overrides the build tree
# (default build-bench), BENCH_JOBS the build's parallel jobs (default: all cores). The device
# databases live in the build tree, on disk.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
qt=${BENCH_QT_MAJOR:-6}
case "$qt" in
    6) build=${BENCH_BUILD_DIR:-$root/build-bench} ;;
    5) build=${BENCH_BUILD_DIR:-$root/build-bench-qt5} ;;
    *) echo "BENCH_QT_MAJOR must be 5 or 6" >&2; exit 2 ;;
esac
jobs=${BENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}

"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDIALBRIDGE_BUILD_BENCH=ON -DDIALBRIDGE_BUILD_TESTS=OFF -DDIALBRIDGE_QT_MAJOR="$qt" >/dev/null
cmake --build "$build" --target calllog_bench_all --parallel "$jobs"

partial=no
# docs/performance.md is the Qt 6 build's; the Qt 5 figures go there by hand (--markdown).
[ "$qt" = 5 ] && partial=yes
quick=no
sized=no
for arg in "$@"; do
    case $arg in
        --quick) quick=yes; partial=yes ;;
        --sizes*) sized=yes; partial=yes ;;
        --runs*|--workloads*|--markdown*) partial=yes ;;
    esac
done
# --quick is this script's own; the benchmark takes the other arguments.
for arg in "$@"; do
    shift
    [ "$arg" = --quick ] || set -- "$@" "$arg"
done
set -- --data "$build/bench-data" "$@"
if [ "$quick" = no ] && [ "$sized" = no ] && [ "$qt" = 6 ]; then
    set -- "$@" --sizes 1000,10000,100000,1000000
fi
plots=""
if [ "$partial" = no ]; then
    mkdir -p "$root/docs"
    plots=$(mktemp -d)
    set -- "$@" --markdown "$root/docs/performance.md" --plot-data "$plots/performance"
fi

# Qt wants a private runtime directory; the benchmark runs headless.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
start=$(date +%s)
QT_QPA_PLATFORM=offscreen DIALBRIDGE_HOME="$build" "$build/bin/calllog_bench" "$@"
echo "Benchmark run took $(( $(date +%s) - start )) s"
if [ -n "$plots" ]; then
    # Each workload's time over the sizes, and each busy stretch against its target.
    gnuplot <<EOF
set terminal pngcairo size 1400,900 font "sans,11"
set logscale xy
set xrange [800:1250000]
set xtics ("1,000" 1000, "10,000" 10000, "100,000" 100000, "1,000,000" 1000000)
set xlabel "calls"
set grid
set key outside right top
set output "$root/docs/performance-times.png"
set title "Median time of each workload (ms) over the history's size"
set ylabel "ms"
plot for [i=0:*] "$plots/performance-times.dat" index i using 1:2 with linespoints \\
    lw 2 pt 7 lc (i % 8) + 1 dt int(i / 8) + 1 title columnheader(1)
set output "$root/docs/performance-busy.png"
set title "Longest GUI busy stretch of each workload, divided by its target (1 = the target)"
set ylabel "busy stretch / target"
plot for [i=0:*] "$plots/performance-busy.dat" index i using 1:2 with linespoints \\
    lw 2 pt 7 lc (i % 8) + 1 dt int(i / 8) + 1 title columnheader(1), \\
    1 with lines lw 3 dt 2 lc "black" title "target"
EOF
    rm -rf "$plots"
    echo "Drew $root/docs/performance-times.png and $root/docs/performance-busy.png"
fi
if [ "$partial" = no ]; then
    # Hosts on Qt 5 load the Qt 5 build: its initialisation and one new call at 10,000 and
    # 100,000 calls, next to the floor, go into a section of their own.
    if [ "${BENCH_SKIP_QT5:-0}" != 1 ]; then
        qt5_report=$(mktemp)
        BENCH_QT_MAJOR=5 BENCH_BUILD_DIR="$root/build-bench-qt5" "$0" --sizes 10000,100000 \
            --workloads W1,W2,floor --markdown "$qt5_report"
        {
            printf '\n## Qt 5.15 build\n\n'
            echo "The same workloads with the plug-in built against Qt 5.15 (dialbridge-calllog-qt5), for hosts"
            echo "on Qt 5; measured right after the run above, on the same machine."
            echo
            sed -n '/^## Times/,/^## /p' "$qt5_report" | sed '1d;$d' | sed '/^$/d'
        } >>"$root/docs/performance.md"
        rm -f "$qt5_report"
    fi
    echo "Wrote $root/docs/performance.md"
fi

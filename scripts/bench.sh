#!/bin/sh
# Builds the call log benchmark in its own Release tree and runs it once: prints the table of
# times, ratios and memory, and writes it to docs/performance.md with the machine's core count
# and the date.
#   scripts/bench.sh [--sizes 1000,10000,100000]
# BENCH_BUILD_DIR overrides the build tree (default build-bench), BENCH_JOBS the build's
# parallel jobs (default: all cores).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
jobs=${BENCH_JOBS:-$(nproc 2>/dev/null || echo 2)}

"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DDIALBRIDGE_BUILD_BENCH=ON -DDIALBRIDGE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target calllog_bench_all --parallel "$jobs"

mkdir -p "$root/docs"
# Qt wants a private runtime directory; the benchmark runs headless.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
QT_QPA_PLATFORM=offscreen DIALBRIDGE_HOME="$build" \
    "$build/bin/calllog_bench" --markdown "$root/docs/performance.md" "$@"
echo "Wrote $root/docs/performance.md"

#!/usr/bin/env bash
# Start-up time to the main window's first paint, offscreen, on a fresh program folder each run.
# Prints the median and the spread of N runs (default 15). Usage: bench/startup_bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -f "$build_dir/build.ninja" ] || scripts/build >/dev/null
cmake --build "$build_dir" --target startup_bench >/dev/null
runs=${1:-15}
times=()
for _ in $(seq "$runs"); do
  home=$(mktemp -d "${TMPDIR:-/tmp}/startup_bench.XXXXXX")
  cp -r "$build_dir/bin/data" "$build_dir/bin/Skins" "$build_dir/bin/Language" "$home/" 2>/dev/null || true
  times+=("$(TULM_HOME=$home QT_QPA_PLATFORM=offscreen TULM_MPV_VO=null TULM_MPV_AO=null \
    "$build_dir/bench/startup_bench" 2>/dev/null | tail -1)")
  rm -rf "$home"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to first paint: median %.1f ms (min %.1f, max %.1f, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'

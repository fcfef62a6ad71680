#!/usr/bin/env bash
# Start-up of the program against a bare Qt main window built the same way (bench/startup_bare.cpp), offscreen,
# the two run in turns, the program on a fresh program folder each run. Counts from the exec, so the dynamic
# loading of either's libraries is inside the figure; the idle resident memory is read a second after the first
# paint. Prints the medians and the ratios of N runs each (default 15), to the first paint and to the end of that
# first frame. Usage: bench/startup_bench.sh [runs]
# With --stages first (bench/startup_bench.sh --stages [runs]) it runs only the program and prints, for each mark
# of its start (core/startup_marks.h), the median milliseconds since the exec and the median step from the mark
# before, in wall time and in the main thread's processor time (a step much longer in wall time waited).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -f "$build_dir/build.ninja" ] || scripts/build >/dev/null
cmake --build "$build_dir" --target startup_bench startup_bare >/dev/null
stages=0
if [ "${1:-}" = --stages ]; then stages=1; shift; fi
runs=${1:-15}
out=$(mktemp -d "${TMPDIR:-/tmp}/startup_bench.XXXXXX")
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen TULM_MPV_VO=null TULM_MPV_AO=null

if ((stages)); then
  home=$(mktemp -d "$out/home.XXXXXX")
  cp -r "$build_dir/bin/data" "$build_dir/bin/Skins" "$build_dir/bin/Language" "$home/"
  for i in $(seq "$runs"); do
    TULM_HOME=$home TULM_STARTUP_MARKS=1 TULM_BENCH_EXEC_US=${EPOCHREALTIME/./} "$build_dir/bench/startup_bench" \
      2>&1 >/dev/null | awk -v run="$i" '$1 == "mark" { $1 = run; print }' >>"$out/marks"
  done
  # Each run's marks in their order; the medians per mark, by its place in the run.
  awk '{ run = $1; key = ++place[run]; wall[key, run] = $2; cpu[key, run] = $3
         text = $0; for (f = 1; f <= 3; f++) sub(/^[^ ]+ /, "", text); name[key] = text
         if (key > marks) marks = key; if (run > runs) runs = run }
       function median(a, key,   n, i, j, t, v) {
         n = 0; for (i = 1; i <= runs; i++) if ((key, i) in a) v[++n] = a[key, i]
         for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
         return v[int((n + 1) / 2)] }
       END { printf "%-34s %9s %8s %9s %8s   (medians of %d starts)\n", "mark", "wall ms", "step", "cpu ms", "step", runs
         for (k = 1; k <= marks; k++) { w = median(wall, k); c = median(cpu, k)
           printf "%-34s %9.2f %8.2f %9.2f %8.2f\n", name[k], w, (k > 1 ? w - pw : 0), c, (k > 1 ? c - pc : 0); pw = w; pc = c } }' \
    "$out/marks"
  exit 0
fi

# One start; its line "paint-ms rss-kB shared-objects main-ms frame-ms" goes to $out/<name>. The clock is read by the shell itself
# ($EPOCHREALTIME, no process of its own) right before the exec.
start() {
  local name=$1 line
  shift
  line=$(TULM_BENCH_EXEC_US=${EPOCHREALTIME/./} "$@" 2>/dev/null | tail -1)
  [ "$(wc -w <<<"$line")" -eq 5 ] || { echo "startup_bench: $name printed '$line'" >&2; exit 1; }
  echo "$line" >>"$out/$name"
}
program() {
  local home
  home=$(mktemp -d "$out/home.XXXXXX")
  cp -r "$build_dir/bin/data" "$build_dir/bin/Skins" "$build_dir/bin/Language" "$home/"
  TULM_HOME=$home start program "$build_dir/bench/startup_bench"
  rm -rf "$home"
}
bare() { start bare "$build_dir/bench/startup_bare"; }

for i in $(seq "$runs"); do
  if ((i % 2)); then program; bare; else bare; program; fi
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { cut -d' ' -f"$2" "$out/$1" | median; }
p_ms=$(column program 1) b_ms=$(column bare 1)
p_rss=$(column program 2) b_rss=$(column bare 2)
p_so=$(column program 3) b_so=$(column bare 3)
p_main=$(column program 4) b_main=$(column bare 4)
p_frame=$(column program 5) b_frame=$(column bare 5)
awk -v pm="$p_ms" -v bm="$b_ms" -v pr="$p_rss" -v br="$b_rss" -v ps="$p_so" -v bs="$b_so" -v pn="$p_main" -v bn="$b_main" -v pf="$p_frame" -v bf="$b_frame" \
    -v n="$runs" 'BEGIN {
  printf "exec to first paint: program %.1f ms, bare Qt window %.1f ms, ratio %.2fx (medians of %d runs each)\n", pm, bm, pm / bm, n
  printf "exec to first frame: program %.1f ms, bare Qt window %.1f ms, ratio %.2fx (the first paint complete)\n", pf, bf, pf / bf
  printf "idle RSS:            program %.1f MB, bare Qt window %.1f MB, ratio %.2fx\n", pr / 1024, br / 1024, pr / br
  printf "exec to main():      program %.1f ms, bare Qt window %.1f ms\n", pn, bn
  printf "shared objects:      program %d, bare Qt window %d\n", ps, bs
}'

#!/usr/bin/env bash
# Makes folders of 10k and 100k files and measures, in one run, the time until a file panel shows each
# folder sorted in all six modes beside `ls -l` with the same order and `ls -U -l`, and the cost of the
# watcher and refresh ticks. Optional: HYPERFINE=1 cross-checks the ls figures with hyperfine.
# Usage: bench/panel_bench.sh [sizes...]   (default: 10000 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -f "$build_dir/build.ninja" ] || scripts/build >/dev/null
cmake --build "$build_dir" --target panel_bench >/dev/null
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000)

work=$(mktemp -d "${TMPDIR:-/tmp}/panel_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
folders=()
for n in "${sizes[@]}"; do
  dir="$work/f$n"
  # Names with and without extensions, some sub-folders, sizes up to past 4 GiB (sparse, nothing written).
  /usr/bin/python3 - "$dir" "$n" <<'PY'
import os, random, sys
d, n = sys.argv[1], int(sys.argv[2])
os.makedirs(d)
random.seed(7)
exts = [".txt", ".jpg", ".PNG", ".mp3", ".doc", ".tar.gz", "", ".c", ".h", ".Html"]
for i in range(n):
    name = "%s_%06d%s" % (random.choice(["file", "Photo", "song", "Readme", "data"]), random.randrange(10**6), random.choice(exts))
    p = os.path.join(d, "%d_%s" % (i, name))
    if i % 50 == 0:
        os.mkdir(p)
        continue
    with open(p, "wb") as f:
        f.truncate(random.choice([0, 1, 512, 4096, 70000, 3 << 30, 5 << 30, random.randrange(1 << 20)]))
PY
  folders+=("$dir")
done

uname -sr
grep -m1 'model name' /proc/cpuinfo || true
df -T "$work" | tail -1
"$build_dir/bench/panel_bench" --repeat "${REPEAT:-5}" "${folders[@]}"

if [ "${HYPERFINE:-0}" = 1 ] && command -v hyperfine >/dev/null; then
  for dir in "${folders[@]}"; do
    LC_ALL=C hyperfine -N --warmup 1 --runs 10 "ls -l $dir" "ls -U -l $dir" --export-markdown /dev/stdout 2>/dev/null |
      grep '^|'
  done
fi

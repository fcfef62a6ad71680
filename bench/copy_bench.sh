#!/usr/bin/env bash
# The Copy window (run offscreen) beside cp on the same machine, in one run: a 2 GiB file (throughput, goal at least 0.95x
# cp's) and a tree of 20,000 small files (time, goal within 1.3x of cp -r). Source and targets lie on the
# same file system (TMPDIR, default /tmp); each run starts from an empty target after a sync.
# Usage: bench/copy_bench.sh [big-file-MiB] [small-files]   (default: 2048 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -f "$build_dir/build.ninja" ] || scripts/build >/dev/null
cmake --build "$build_dir" --target copy_bench >/dev/null
bench=$(realpath "$build_dir/bench/copy_bench")
mib=${1:-2048}
files=${2:-20000}
runs=${RUNS:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/copy_bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "file system: $(stat -f -c %T "$work"), kernel $(uname -r), $(cp --version | head -1)"
head -c $((mib * 1024 * 1024)) /dev/urandom >"$work/big"
/usr/bin/python3 - "$work/tree" "$files" <<'PY'
import os, random, sys
root, n = sys.argv[1], int(sys.argv[2])
random.seed(3)
per = 100
for i in range(n):
    d = os.path.join(root, "d%03d" % (i // per), "s%d" % (i % 4))
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "f%05d.dat" % i), "wb") as f:
        f.write(os.urandom(random.randint(100, 16000)))
PY
sync

prepare="rm -rf $work/out && mkdir $work/out && sync"
hyperfine --runs "$runs" --warmup 1 --prepare "$prepare" --export-json "$work/big.json" \
  -n "cp (big file)" "cp $work/big $work/out/big" \
  -n "copy window (big file)" "$bench $work/big $work/out"
hyperfine --runs "$runs" --warmup 1 --prepare "$prepare" --export-json "$work/tree.json" \
  -n "cp -r (tree)" "cp -r $work/tree $work/out/tree" \
  -n "copy window (tree)" "$bench $work/tree $work/out"

/usr/bin/python3 - "$work/big.json" "$work/tree.json" "$mib" "$files" <<'PY'
import json, sys
big, tree = (json.load(open(p))["results"] for p in sys.argv[1:3])
mib, files = int(sys.argv[3]), int(sys.argv[4])
cp_b, eng_b = big[0]["median"], big[1]["median"]
cp_t, eng_t = tree[0]["median"], tree[1]["median"]
print(f"big file {mib} MiB: cp {mib/cp_b:.0f} MiB/s (median {cp_b:.3f} s), copy window {mib/eng_b:.0f} MiB/s "
      f"(median {eng_b:.3f} s): throughput ratio {cp_b/eng_b:.3f}x of cp (goal >= 0.95)")
print(f"tree of {files} files: cp -r median {cp_t:.3f} s, copy window median {eng_t:.3f} s: "
      f"time ratio {eng_t/cp_t:.3f}x of cp -r (goal <= 1.3)")
PY

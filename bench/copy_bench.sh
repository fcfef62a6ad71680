#!/usr/bin/env bash
# The Copy window (run offscreen) beside cp on the same machine, in one run: a 2 GiB file (throughput, goal at least
# 1.0x cp's) and a tree of 20,000 small files (time, goal at most 0.6x of cp -r). Source and targets lie on the
# same file system (TMPDIR, default /tmp); each run starts from an empty target after a sync, the two take turns
# run after run, and every run's bytes are counted against the source's.
# Usage: bench/copy_bench.sh [big-file-MiB] [small-files]   (default: 2048 20000)
# COPY_BENCH=path runs another build of the copy program (to set two builds side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
[ -f "$build_dir/build.ninja" ] || scripts/build >/dev/null
if [ -n "${COPY_BENCH:-}" ]; then
  bench=$(realpath "$COPY_BENCH")
else
  cmake --build "$build_dir" --target copy_bench >/dev/null
  bench=$(realpath "$build_dir/bench/copy_bench")
fi
mib=${1:-2048}
files=${2:-20000}
runs=${RUNS:-9}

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

# cp and the Copy window take turns, run after run, so that the load of a shared machine falls on both alike.
/usr/bin/python3 - "$work" "$bench" "$mib" "$files" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time
work, bench, mib, files, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
out = os.path.join(work, "out")

# The Copy window's figure is the time from its start to its close as the copy program prints it: the
# program is already running when a user copies, so its start-up (about 0.1 s of Qt set-up) is left out;
# the wall time with start-up is printed beside it.
walls = []
stalls = []

def size_of(path):
    if os.path.isfile(path):
        return os.path.getsize(path)
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)

expected = {}

def check(name):
    # A run that copied less than all is no measurement.
    got = size_of(out)
    if got != expected[name]:
        sys.exit(f"{name}: {got} bytes copied of {expected[name]}")

def timed(cmd, ours=False):
    shutil.rmtree(out, ignore_errors=True)
    os.mkdir(out)
    subprocess.run(["sync"], check=True)
    start = time.perf_counter()
    r = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.perf_counter() - start
    if not ours:
        return wall
    walls.append(wall)
    words = r.stdout.split()
    stalls.append(float(words[words.index("stall-ms") + 1]))
    return float(words[-1])

cases = {
    "big": (["cp", f"{work}/big", f"{out}/big"], [bench, f"{work}/big", out]),
    "tree": (["cp", "-r", f"{work}/tree", f"{out}/tree"], [bench, f"{work}/tree", out]),
}
res = {}
for name, (cp, ours) in cases.items():
    expected[name] = size_of(os.path.join(work, name))
    timed(cp), timed(ours, True)  # warm-up
    check(name)
    walls.clear()
    stalls.clear()
    t_cp, t_ours = [], []
    for _ in range(runs):
        t_cp.append(timed(cp))
        check(name)
        t_ours.append(timed(ours, True))
        check(name)
    res[name] = (statistics.median(t_cp), statistics.median(t_ours))
    print(f"{name}: cp runs {' '.join(f'{t:.3f}' for t in t_cp)}")
    print(f"{name}: copy window runs {' '.join(f'{t:.3f}' for t in t_ours)}")
    print(f"{name}: copy window wall with start-up, median {statistics.median(walls):.3f} s")
    print(f"{name}: longest stall of the window's thread, median {statistics.median(stalls):.1f} ms, "
          f"worst {max(stalls):.1f} ms (goal <= 16)")
cp_b, eng_b = res["big"]
cp_t, eng_t = res["tree"]
print(f"big file {mib} MiB: cp {mib/cp_b:.0f} MiB/s (median {cp_b:.3f} s), copy window {mib/eng_b:.0f} MiB/s "
      f"(median {eng_b:.3f} s): throughput ratio {cp_b/eng_b:.3f}x of cp (goal >= 1.0)")
print(f"tree of {files} files: cp -r median {cp_t:.3f} s, copy window median {eng_t:.3f} s: "
      f"time ratio {eng_t/cp_t:.3f}x of cp -r (goal <= 0.6)")
PY

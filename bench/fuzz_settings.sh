#!/bin/bash
# Fuzzes the settings and list files the program reads at start: mutates them (random bytes, truncations, bit
# flips, huge sizes, hostile numbers, FIFOs, links to devices, folders), starts the program offscreen on a
# temporary program folder, asks it to end with SIGTERM and checks that it exits 0 and wrote its settings.
# Not run by ctest. Usage: bench/fuzz_settings.sh [seconds=180] [build folder=build]
set -u
DURATION=${1:-180}
BUILD=${2:-build}
BIN="$BUILD/bin/tulmcommander"
[ -x "$BIN" ] || { echo "no program at $BIN (build first)"; exit 2; }
BIN=$(realpath "$BIN")
WORK=$(mktemp -d /tmp/tulm-fuzz.XXXXXX)
FINDINGS="$WORK/findings"
mkdir -p "$FINDINGS" "$WORK/xdg"
for d in data config cache state runtime; do mkdir -p "$WORK/xdg/$d"; done
chmod 700 "$WORK/xdg/runtime"
export QT_QPA_PLATFORM=offscreen TULM_MPV_AO=null TULM_MPV_VO=null
export XDG_DATA_HOME="$WORK/xdg/data" XDG_CONFIG_HOME="$WORK/xdg/config" XDG_CACHE_HOME="$WORK/xdg/cache"
export XDG_STATE_HOME="$WORK/xdg/state" XDG_RUNTIME_DIR="$WORK/xdg/runtime"

# A seed program folder: the shipped files and one set of records written by a clean run.
SEED="$WORK/seed"
cp -r "$(dirname "$BIN")" "$SEED"
rm -f "$SEED/tulmcommander"
TULM_HOME="$SEED" timeout -s TERM 3 "$BIN" >/dev/null 2>&1
for f in setup.dat lang.dat panels.dat path.dat; do
  [ -f "$SEED/data/$f" ] || { echo "the clean run wrote no data/$f; cannot fuzz"; exit 2; }
done

# mutate.py HOME SEED: changes one to three of the files and prints what it did, one line per file.
cat >"$WORK/mutate.py" <<'PY'
import os, random, struct, sys
home, seed = sys.argv[1], sys.argv[2]
files = ["setup.dat", "lang.dat", "panels.dat", "path.dat", "ver.ver", "ttype.dat", "itype.dat", "mtype.dat"]
big = [0, 1, -1, 2**31 - 1, -2**31, 100000, 40000, 30000, -100000, 65535]
def seedBytes(name):
    p = os.path.join(seed, "data", name)
    return open(p, "rb").read() if os.path.exists(p) else b""
for name in random.sample(files, random.randint(1, 3)):
    p = os.path.join(home, "data", name)
    if os.path.lexists(p):
        os.remove(p)
    good = seedBytes(name)
    kind = random.choice(["random", "truncate", "flip", "extend", "sparse", "ints", "fifo", "zero", "urandom",
                          "folder", "empty", "lines"])
    if kind == "random":
        data = os.urandom(random.choice([1, 27, 28, 29, 56, 1000, 1544, 2072, 4096, 70000]))
    elif kind == "truncate":
        data = good[:random.randint(0, max(0, len(good)))]
    elif kind == "flip":
        data = bytearray(good or b"\0" * 28)
        for _ in range(random.randint(1, 40)):
            data[random.randrange(len(data))] = random.randrange(256)
        data = bytes(data)
    elif kind == "extend":
        data = good + os.urandom(random.randint(1, 5 * 1024 * 1024))
    elif kind == "ints":
        # Hostile numbers at every 4-byte field (for panels.dat: the placement and the shares).
        n = max(len(good), 28) // 4
        data = b"".join(struct.pack("<i", random.choice(big)) for _ in range(n))
    elif kind == "lines":
        data = b"\n".join(os.urandom(random.randint(0, 300)) for _ in range(random.randint(1, 2000)))
    elif kind == "empty":
        data = b""
    else:
        data = None
    if kind == "sparse":
        with open(p, "wb") as f:
            f.truncate(random.choice([3, 64]) * 1024 ** 3)  # gigabytes that take no disk
    elif kind == "fifo":
        os.mkfifo(p, 0o600)
    elif kind == "zero":
        os.symlink("/dev/zero", p)
    elif kind == "urandom":
        os.symlink("/dev/urandom", p)
    elif kind == "folder":
        os.mkdir(p)
    else:
        open(p, "wb").write(data)
    print(name, kind)
PY

start=$(date +%s)
runs=0
failures=0
declare -A kinds
while [ $(( $(date +%s) - start )) -lt "$DURATION" ]; do
  runs=$((runs + 1))
  HOME_DIR="$WORK/run"
  rm -rf "$HOME_DIR"
  cp -r "$SEED" "$HOME_DIR"
  changes=$(python3 "$WORK/mutate.py" "$HOME_DIR" "$SEED")
  while read -r name kind; do kinds["$kind"]=$(( ${kinds["$kind"]:-0} + 1 )); done <<<"$changes"
  marker="$WORK/marker"
  touch "$marker"
  sleep 0.01
  TULM_HOME="$HOME_DIR" "$BIN" >"$WORK/log" 2>&1 &
  pid=$!
  sleep 1
  kill -TERM "$pid" 2>/dev/null
  # A program that does not end within 20 s after the request has hung.
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    rc="hung"
  fi
  wait "$pid" 2>/dev/null
  rc=${rc:-$?}
  problem=""
  [ "$rc" = 0 ] || problem="exit $rc"
  # Every settings file that can be replaced (all but a folder in its place) is written anew on the way out.
  for f in setup.dat lang.dat panels.dat path.dat; do
    p="$HOME_DIR/data/$f"
    [ -d "$p" ] && [ ! -L "$p" ] && continue
    if [ ! -f "$p" ] || [ -L "$p" ] || [ ! "$p" -nt "$marker" ]; then problem="$problem, $f not written"; fi
  done
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    case_dir="$FINDINGS/$runs"
    mkdir -p "$case_dir"
    echo "$changes" >"$case_dir/changes"
    cp "$WORK/log" "$case_dir/log"
    echo "run $runs: $problem; changed: $(echo $changes | tr '\n' ' ')"
  fi
  unset rc
done
echo "runs: $runs, failures: $failures, seconds: $DURATION"
for k in "${!kinds[@]}"; do echo "  $k: ${kinds[$k]}"; done | sort
echo "findings (mutations and logs of failing runs): $FINDINGS"
rm -rf "$WORK/run" "$WORK/seed"
[ "$failures" = 0 ]

#!/usr/bin/env bash
# Thumbnails of a folder of generated 12-megapixel JPEGs (4000 x 3000) at a largest side of 150, as the
# thumbnail strip makes them, beside vipsthumbnail on the same files: one vipsthumbnail over the whole
# folder, and the folder split over as many vipsthumbnail processes as the strip has threads. The runs
# alternate (ours, vips, vips parallel, ours, ...) with the files in the page cache; medians are compared.
# The outputs are checked: same sizes within a pixel, and close in colour. Goal: within 1.5x.
# Usage: bench/thumbnails.sh [BUILD_DIR]   env: COUNT (200), RUNS (5), THREADS (4), KEEP (a folder of JPEGs
# made before, reused when it holds COUNT of them)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
bench="$build_dir/bench/thumbnail_bench"
[ -x "$bench" ] || { echo "no $bench: run scripts/build first" >&2; exit 1; }
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail missing" >&2; exit 1; }
im_convert=$(command -v convert-im6.q16 || command -v convert)
export TULM_HOME="$build_dir/bin"  # data/image.dll
count=${COUNT:-200}
runs=${RUNS:-5}
threads=${THREADS:-4}

work=$(mktemp -d /tmp/thumbnails-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
photos=${KEEP:-$work/photos}
mkdir -p "$photos" "$work/ours" "$work/vips"
if [ "$(find "$photos" -name '*.jpg' | wc -l)" -lt "$count" ]; then
  # One photo-like picture (fractal plasma with grain), then variants of it: turned hue and shifted, so
  # that no two files are alike.
  "$im_convert" -size 1000x750 plasma:fractal -resize 4000x3000! -attenuate 0.3 +noise Gaussian \
    -quality 92 "$work/base.jpg"
  seq 1 "$count" | xargs -P "${GEN_JOBS:-3}" -I{} sh -c \
    "'$im_convert' '$work/base.jpg' -roll +\$(( {} * 17 ))+\$(( {} * 11 )) -modulate 100,100,\$(( 50 + {} % 100 )) \
       -quality 90 -sampling-factor 2x2 '$photos/photo_\$(printf %04d {}).jpg'"
fi
echo "$(ls "$photos"/*.jpg | wc -l) pictures of 4000x3000, $(du -sh "$photos" | cut -f1)"

python3 - "$bench" "$photos" "$work" "$runs" "$threads" <<'PY'
import glob, os, statistics, subprocess, sys, time
bench, photos, work, runs, threads = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
files = sorted(glob.glob(os.path.join(photos, "*.jpg")))
chunks = [files[i::threads] for i in range(threads)]

def ours(out=None):
    args = [bench, photos, "150", str(threads)] + ([out] if out else [])
    subprocess.run(args, check=True, stderr=subprocess.DEVNULL if not out else None)

def vips(out):
    subprocess.run(["vipsthumbnail", "--size", "150", "-o", os.path.join(out, "%s.ppm")] + files, check=True)

def vips_parallel(out):
    procs = [subprocess.Popen(["vipsthumbnail", "--size", "150", "-o", os.path.join(out, "%s.ppm")] + c)
             for c in chunks if c]
    for p in procs:
        if p.wait() != 0:
            raise SystemExit("vipsthumbnail failed")

def timed(f, *a):
    t = time.perf_counter()
    f(*a)
    return time.perf_counter() - t

# Warm-up, which also writes the outputs to check.
ours(os.path.join(work, "ours"))
vips(os.path.join(work, "vips"))
scratch = os.path.join(work, "scratch")
os.makedirs(scratch, exist_ok=True)
times = {"ours": [], "vips": [], "vips x%d" % threads: []}
for _ in range(runs):
    times["ours"].append(timed(ours))
    times["vips"].append(timed(vips, scratch))
    times["vips x%d" % threads].append(timed(vips_parallel, scratch))

def ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts, pos = [], 0
    while len(parts) < 4:  # magic, width, height, maximum
        while data[pos:pos + 1].isspace() or data[pos:pos + 1] == b"#":
            if data[pos:pos + 1] == b"#":  # a comment runs to the end of its line
                pos = data.index(b"\n", pos)
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    return int(parts[1]), int(parts[2]), data[pos + 1:]

worst_size, worst_colour = 0, 0.0
for f in files:
    name = os.path.splitext(os.path.basename(f))[0] + ".ppm"
    w1, h1, p1 = ppm(os.path.join(work, "ours", name))
    w2, h2, p2 = ppm(os.path.join(work, "vips", name))
    worst_size = max(worst_size, abs(w1 - w2), abs(h1 - h2))
    if (w1, h1) == (w2, h2):  # mean colour of each channel
        for c in range(3):
            m1 = sum(p1[c::3]) / (len(p1) / 3)
            m2 = sum(p2[c::3]) / (len(p2) / 3)
            worst_colour = max(worst_colour, abs(m1 - m2))
print(f"outputs: {len(files)} thumbnails each; largest size difference {worst_size} px, "
      f"largest difference of a channel's mean {worst_colour:.1f} of 255: "
      f"{'alike' if worst_size <= 1 and worst_colour <= 4 else 'NOT alike'}")
med = {k: statistics.median(v) for k, v in times.items()}
print(f"medians over {runs} alternating runs ({len(files)} files):")
for k, v in med.items():
    print(f"  {k:12s} {v * 1000:8.0f} ms   {v * 1000 / len(files):6.1f} ms a file")
for k in list(med)[1:]:
    ratio = med["ours"] / med[k]
    print(f"ours / {k}: {ratio:.2f} (goal <= 1.5): {'met' if ratio <= 1.5 else 'NOT met'}")
PY

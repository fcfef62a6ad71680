#!/usr/bin/env bash
# The viewer follows the panel selection: time from the t_execute tick to the file shown in the main window,
# - a 24-megapixel JPEG on a 1000x700 canvas of a 1920x1080 screen, which the viewer decodes to the canvas
#   enlarged to the screen, beside vipsthumbnail to that box (goal: 0.6x), run in turns;
# - a 50 MB text file, beside cat > /dev/null and the same text in a bare QPlainTextEdit (goal: no slower);
# - a 2 GB sparse file (one line of zeros) opened as text: its start shows at once (goal: within 100 ms).
# The viewer figures are medians of in-process runs (no program start); the command-line tools are timed with
# their start included.
# Usage: bench/viewer_bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
cmake --build "$build_dir" --target viewer_bench image >/dev/null
bench="$build_dir/bench/viewer_bench"
command -v hyperfine >/dev/null || { echo "hyperfine missing: run scripts/setup" >&2; exit 1; }
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail missing: run scripts/setup" >&2; exit 1; }
im_convert=$(command -v convert-im6.q16 || command -v convert)
runs=${RUNS:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/data"
cp "$build_dir/bin/data/image.dll" "$work/home/data/"
printf 'TXT\r\n' >"$work/home/data/ttype.dat"
printf 'JPG\r\n' >"$work/home/data/itype.dat"
: >"$work/home/data/mtype.dat"
# An offscreen screen of the size users have, not the platform's 800x600.
cat >"$work/screen.json" <<'JSON'
{"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]}
JSON
export TULM_HOME="$work/home" QT_QPA_PLATFORM="offscreen:configfile=$work/screen.json"

photo="$work/photo.jpg"
"$im_convert" -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.3 +noise Gaussian \
  -quality 90 -sampling-factor 2x2 "$photo"
text="$work/big.txt"
python3 - "$text" <<'PY'
import random, sys
random.seed(7)
words = "viewer panel window folder image text music commander file open close size type".split()
with open(sys.argv[1], "w") as f:
    written = 0
    while written < 50 * 1024 * 1024:
        line = " ".join(random.choice(words) for _ in range(12)) + "\n"
        f.write(line)
        written += len(line)
PY
echo "picture: $(stat -c %s "$photo") bytes, 6000x4000; text: $(stat -c %s "$text") bytes"

"$bench" "$photo" 1 1000 700 2>"$work/err" >/dev/null
grep -q "^screen 1920x1080$" "$work/err" || { echo "viewer_bench: $(cat "$work/err")" >&2; exit 1; }
# The picture runs alternate between the viewer (three in-process runs, their median) and vipsthumbnail.
image_runs=() vips_runs=()
for _ in $(seq "$runs"); do
  image_runs+=("$("$bench" "$photo" 3 1000 700 2>/dev/null)")
  start=${EPOCHREALTIME/./}
  vipsthumbnail "$photo" --size 1920x1080 -o "$work/thumb.ppm"
  elapsed=$((${EPOCHREALTIME/./} - start))
  vips_runs+=("$((elapsed / 1000)).$((elapsed % 1000 / 100))")
done
# The text runs alternate between the viewer and the bare widget, so a busy moment hits both alike.
ours_runs=() plain_runs=()
for _ in 1 2 3; do
  ours_runs+=("$("$bench" "$text" 3 1000 700 2>/dev/null)")
  plain_runs+=("$("$bench" --plain "$text" 3 1000 700 2>/dev/null)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ours_image=$(median "${image_runs[@]}")
vips_image=$(median "${vips_runs[@]}")
ours_text=$(median "${ours_runs[@]}")
sparse="$work/disk.txt"
truncate -s 2G "$sparse"  # no blocks on disk
ours_sparse=$("$bench" "$sparse" "$runs" 1000 700 2>/dev/null)
plain_text=$(median "${plain_runs[@]}")
hyperfine --warmup 2 --runs 15 --export-json "$work/tools.json" -n "cat > /dev/null" "cat $text > /dev/null" >/dev/null

python3 - "$work/tools.json" "$ours_image" "$vips_image" "$ours_text" "$plain_text" "$ours_sparse" <<'PY'
import json, sys
tools = {r["command"]: r["median"] * 1000 for r in json.load(open(sys.argv[1]))["results"]}
ours_image, vips, ours_text, plain, sparse = map(float, sys.argv[2:7])
cat = tools["cat > /dev/null"]
print("medians (ms):")
print(f"  viewer, 24 MP JPEG          {ours_image:9.1f}")
print(f"  vipsthumbnail 1920x1080     {vips:9.1f}   viewer / vips  = {ours_image / vips:.2f} (goal <= 0.6): "
      f"{'met' if ours_image <= 0.6 * vips else 'NOT met'}")
print(f"  viewer, 50 MB text          {ours_text:9.1f}")
print(f"  plain QPlainTextEdit        {plain:9.1f}   viewer / plain = {ours_text / plain:.2f} (goal <= 1.0): "
      f"{'met' if ours_text <= plain * 1.05 else 'NOT met'} (5 % allowed for noise)")
print(f"  cat > /dev/null             {cat:9.1f}")
print(f"  viewer, 2 GB sparse as text {sparse:9.1f}   (goal <= 100): {'met' if sparse <= 100 else 'NOT met'}")
PY

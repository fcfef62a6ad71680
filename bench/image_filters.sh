#!/usr/bin/env bash
# The viewer's filters on a 24-megapixel picture (negative, 3x3 blur, 5x5 median, rotation by 20 degrees)
# through our image library, each beside ImageMagick's convert doing the same on the same file, load
# included: both read the same uncompressed 16-bit PPM (ours with the library's own PNM reader, convert
# with ImageMagick's). Goal: no slower than convert for any of them.
# Usage: bench/image_filters.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
bench="$build_dir/bench/image_filters_bench"
[ -x "$bench" ] || { echo "no $bench: run scripts/build first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine missing: run scripts/setup" >&2; exit 1; }
im_convert=$(command -v convert-im6.q16 || command -v convert)
export TULM_HOME="$build_dir/bin"  # data/image.dll

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
photo="$work/photo.ppm"
"$im_convert" -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.3 +noise Gaussian "$photo"
echo "test picture: 6000x4000, $(stat -c %s "$photo") bytes"

declare -A theirs=(
  [negative]="-negate"
  [blur]="-statistic Mean 3x3"
  [median5]="-statistic Median 5x5"
  [rotate20]="-background white -rotate 20"
)
commands=()
for op in negative blur median5 rotate20; do
  commands+=(-n "ours $op" "$bench $photo $op")
  commands+=(-n "convert $op" "$im_convert $photo ${theirs[$op]} null:")
done
hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/times.json" "${commands[@]}"

python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
worst = 0
print("medians (load + operation):")
for op in ["negative", "blur", "median5", "rotate20"]:
    ours, theirs = r["ours " + op], r["convert " + op]
    worst = max(worst, ours / theirs)
    print(f"  {op:9s} ours {ours * 1000:7.0f} ms   convert {theirs * 1000:7.0f} ms   ours / convert = {ours / theirs:.2f}")
print("goal (no slower than convert):", "met" if worst <= 1.0 else f"missed (worst {worst:.2f})")
PY

#!/usr/bin/env bash
# Time to show a 24-megapixel JPEG on a 1000x700 canvas through our image library, beside
# ImageMagick's own thumbnail command (and vipsthumbnail where installed). Goal: within 1.5x.
# Usage: bench/image_preview.sh [BUILD_DIR]   (the build must hold bin/data/image.dll)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
library="$build_dir/bin/data/image.dll"
[ -f "$library" ] || { echo "no $library: run scripts/build first" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine missing: run scripts/setup" >&2; exit 1; }
im_convert=$(command -v convert-im6.q16 || command -v convert)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++17 -Iimagelib/include bench/image_preview_bench.cpp -o "$work/image_preview_bench" -ldl

# A photo-like 6000 x 4000 picture: fractal plasma, some grain, quality 90.
photo="$work/photo.jpg"
"$im_convert" -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.3 +noise Gaussian \
  -quality 90 -sampling-factor 2x2 "$photo"
echo "test picture: $(stat -c %s "$photo") bytes, 6000x4000"

commands=(
  -n "image.dll" "$work/image_preview_bench $library $photo 1000 700"
  -n "convert -thumbnail (hinted)" "$im_convert -define jpeg:size=1000x700 $photo -thumbnail 1000x700 null:"
  -n "convert -thumbnail" "$im_convert $photo -thumbnail 1000x700 null:"
)
if command -v vipsthumbnail >/dev/null; then
  commands+=(-n "vipsthumbnail" "vipsthumbnail $photo --size 1000x700 -o $work/thumb.ppm")
fi
hyperfine --warmup 2 --runs "${RUNS:-15}" --export-json "$work/times.json" "${commands[@]}"

python3 - "$work/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours = results[0]["median"]
print("medians:")
for r in results:
    print(f"  {r['command']:28s} {r['median'] * 1000:8.1f} ms   ours / this = {ours / r['median']:.2f}")
fastest_other = min(r["median"] for r in results[1:])
ratio = ours / fastest_other
print(f"ratio to the fastest other: {ratio:.2f} (goal <= 1.5): {'met' if ratio <= 1.5 else 'NOT met'}")
PY

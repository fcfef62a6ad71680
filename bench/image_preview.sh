#!/usr/bin/env bash
# Time to show a 24-megapixel JPEG through our image library at the box the viewer asks for: the canvas
# (1000x700) enlarged to the screen (1920x1080), as the viewer's loader does, beside vipsthumbnail and
# ImageMagick's hinted thumbnail to the same box, the three run in turns (each start included). Goal: 0.6x
# vipsthumbnail. CANVAS and SCREEN (WxH) change the sizes, RUNS the number of turns (default 15).
# Usage: bench/image_preview.sh [BUILD_DIR]   (the build must hold bin/data/image.dll)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
library="$build_dir/bin/data/image.dll"
[ -f "$library" ] || { echo "no $library: run scripts/build first" >&2; exit 1; }
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail missing: run scripts/setup" >&2; exit 1; }
im_convert=$(command -v convert-im6.q16 || command -v convert)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++17 -Iimagelib/include bench/image_preview_bench.cpp -o "$work/image_preview_bench" -ldl

# The viewer's box: the canvas grown to the screen in each direction (QSize::expandedTo).
canvas=${CANVAS:-1000x700} screen=${SCREEN:-1920x1080}
box_w=$((${canvas%x*} > ${screen%x*} ? ${canvas%x*} : ${screen%x*}))
box_h=$((${canvas#*x} > ${screen#*x} ? ${canvas#*x} : ${screen#*x}))
box=${box_w}x${box_h}

# A photo-like 6000 x 4000 picture: fractal plasma, some grain, quality 90.
photo="$work/photo.jpg"
"$im_convert" -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.3 +noise Gaussian \
  -quality 90 -sampling-factor 2x2 "$photo"
echo "test picture: $(stat -c %s "$photo") bytes, 6000x4000; canvas $canvas on a $screen screen: box $box"

# What each shows must fit the box and fill it in one direction.
fits() {
  local w=${1%x*} h=${1#*x}
  ((w <= box_w && h <= box_h && (w == box_w || h == box_h))) || { echo "$2 made $1 for the box $box" >&2; exit 1; }
}
fits "$("$work/image_preview_bench" "$library" "$photo" "$box_w" "$box_h")" image.dll
vipsthumbnail "$photo" --size "$box" -o "$work/thumb.ppm"
fits "$(vipsheader "$work/thumb.ppm" | sed -E 's/^[^ ]+ ([0-9]+x[0-9]+) .*/\1/')" vipsthumbnail

names=("image.dll" "vipsthumbnail" "convert -thumbnail (hinted)")
run() {
  case $1 in
    0) "$work/image_preview_bench" "$library" "$photo" "$box_w" "$box_h" >/dev/null ;;
    1) vipsthumbnail "$photo" --size "$box" -o "$work/thumb.ppm" ;;
    2) "$im_convert" -define jpeg:size="$box" "$photo" -thumbnail "$box" null: ;;
  esac
}
for i in 0 1 2; do run $i; done  # warm the page cache
for turn in $(seq "${RUNS:-15}"); do
  for k in 0 1 2; do
    i=$(((turn + k) % 3))  # each turn starts with the next command
    start=${EPOCHREALTIME/./}
    run $i
    echo "$(((${EPOCHREALTIME/./} - start)))" >>"$work/times.$i"
  done
done

median() { sort -n "$1" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)] / 1000}'; }
ours=$(median "$work/times.0")
echo "medians of ${RUNS:-15} turns:"
for i in 0 1 2; do
  m=$(median "$work/times.$i")
  awk -v n="${names[$i]}" -v m="$m" -v o="$ours" 'BEGIN {printf "  %-28s %8.1f ms   ours / this = %.2f\n", n, m, o / m}'
done
awk -v o="$ours" -v v="$(median "$work/times.1")" \
  'BEGIN {printf "ratio to vipsthumbnail: %.2f (goal <= 0.6): %s\n", o / v, o <= 0.6 * v ? "met" : "NOT met"}'

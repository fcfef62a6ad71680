#!/usr/bin/env bash
# Feeds mutated pictures of every format the image library reads through it for a while and reports
# what it found: inputs that kill the process, hold it up (20 s) or make it print, kept in the work
# folder. Not a test: run it by hand after changing the library or updating ImageMagick.
# Usage: bench/fuzz_images.sh [BUILD_DIR] [SECONDS] [SEED]
#   OPEN_POLICY=1 runs ImageMagick without the system's resource policy (only the library's limits).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
seconds=${2:-180}
seed=${3:-1}
library="$build_dir/bin/data/image.dll"
[ -f "$library" ] || { echo "no $library: run scripts/build first" >&2; exit 1; }

work=$(mktemp -d)
c++ -O1 -g -std=c++20 -Iimagelib/include bench/fuzz_images.cpp -o "$work/fuzz_images" -ldl
if [ "${OPEN_POLICY:-0}" = 1 ]; then
  export MAGICK_CONFIGURE_PATH="$PWD/tests/imagelib/open_policy"
fi
echo "fuzzing $library for $seconds s, seed $seed; work folder $work"
status=0
"$work/fuzz_images" "$library" "$work/run" "$seconds" "$seed" || status=$?
if [ -z "$(ls -A "$work/run/findings")" ]; then
  rm -rf "$work"
else
  echo "findings kept in $work/run/findings (replay: $work/fuzz_images $library $work/run --replay FILE...)"
fi
exit $status

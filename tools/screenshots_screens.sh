#!/usr/bin/env bash
# Builds the game and writes PNGs of the dashboard (needles at rest, mid-scale, full scale and
# with every warning light lit), the garage with its marker on each of the eleven hotspots, the
# career statistics, the main menu and help pages 4 and 5, at 320x200 and 640x480, into build/screenshots_screens; also
# the pack viewer's sheets and rectangles, and one contact sheet of the garage markers per size.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j 6 --target test_art_screens graphics_pak pack_viewer
out="$(pwd)/build/screenshots_screens"
rm -rf "$out"
mkdir -p "$out"
(cd build/run && CABROLIX_SCREENSHOTS="$out" ../tests/test_art_screens \
    --gtest_also_run_disabled_tests --gtest_filter='ScreensShots.*' >/dev/null)
build/tools/pack_viewer build/data/graphics.pak "$out/pack" --rectangles >/dev/null
if command -v montage >/dev/null; then
  for width in 320 640; do
    files=()
    for i in $(seq 1 11); do files+=("$out/garage${i}_${width}.png"); done
    montage "${files[@]}" -tile 3x -geometry +2+2 "$out/garage_markers_${width}.png"
  done
fi
ls -1 "$out"

#!/usr/bin/env bash
# Builds the game and writes PNGs of the world's art in place into build/screenshots_world: views
# of a generated city with traffic (garage inside and front, a street, a crossing, the highway and
# its sign, cars from behind, ahead and the side), by day and night at 320x200 and 640x480 with
# the dashboard; the pack viewer's night and day sheets; and the menus and help pages.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j 6 --target test_art test_menus graphics_pak pack_viewer
out="$(pwd)/build/screenshots_world"
rm -rf "$out"
mkdir -p "$out/menus"
(cd build/run && CABROLIX_SCREENSHOTS="$out" ../tests/test_art \
    --gtest_also_run_disabled_tests --gtest_filter='WorldPictures.*' >/dev/null)
(cd build/run && CABROLIX_SCREENSHOTS="$out/menus" ../tests/test_menus \
    --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*' >/dev/null)
build/tools/pack_viewer build/data/graphics.pak "$out/pack" >/dev/null
ls -1 "$out"

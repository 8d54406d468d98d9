#!/usr/bin/env bash
# Builds the game and writes a PNG of every menu and screen at 320x200 and 640x480 (and the two
# text screens) into build/screenshots, through the headless PC and the pack the build made.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j 6 --target test_menus graphics_pak 2>/dev/null || cmake --build build -j 6
out="$(pwd)/build/screenshots"
mkdir -p "$out"
(cd build/run && CABROLIX_SCREENSHOTS="$out" ../tests/test_menus \
    --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*')
ls -1 "$out"

#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need (only the missing ones).
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libx11-dev libxext-dev libadplug-dev librsvg2-dev libcairo2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  fluid-soundfont-gm libfluidsynth-dev libebur128-dev libvorbis-dev)
if [ "${1:-}" = "--test" ]; then
  packages+=(xvfb xdotool imagemagick x11-utils sox clang-format)
fi
# The Debian package (scripts/package) and the test that installs and inspects it.
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--test" ]; then
  packages+=(desktop-file-utils appstream lintian file)
fi
# The browser version and its test: emscripten (with acorn for its optimizer), node (whose npm
# fetches the test's DevTools client) and the system Chromium the test drives.
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--test" ]; then
  packages+=(emscripten node-acorn nodejs chromium)
  # Debian's npm is a package of its own; a nodejs from elsewhere brings its npm along.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

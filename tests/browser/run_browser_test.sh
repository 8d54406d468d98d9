#!/usr/bin/env bash
# The browser test: the headless backend's pictures of the compared screens from the desktop
# build, the page from build-web, and Debian's Chromium driven through its DevTools protocol.
#   tests/browser/run_browser_test.sh [desktop build folder] [page folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
page=$(cd "${2:-build-web}" && pwd)

# The DevTools client from npm, as the lock file pins it; it never fetches a browser.
client="$page/.node"
if ! cmp -s "$here/package-lock.json" "$client/package-lock.json" 2>/dev/null || [ ! -d "$client/node_modules" ]; then
  rm -rf "$client"
  mkdir -p "$client"
  cp "$here/package.json" "$here/package-lock.json" "$client/"
  (cd "$client" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi

reference="$page/.reference"
rm -rf "$reference"
(cd "$build/run" && CABROLIX_WEB_REFERENCE="$reference" "$build/tests/test_web_reference" >/dev/null)

CABROLIX_DESKTOP_PROGRAM="$build/run/cabrolix" NODE_PATH="$client/node_modules" node "$here/browser_test.cjs" "$page" "$reference" "$page/.screenshots"

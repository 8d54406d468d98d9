#!/usr/bin/env bash
# The present path's X11 tests (PresentX11.*) on Xvfb, once for each kind of server the shared-memory
# way must tell apart: one that takes our memory, one without MIT-SHM, one in another IPC namespace
# (as in a container: the segment's number means nothing to it) and one reached over TCP (as a
# remote one is, here on the loopback). CABROLIX_TEST_X11_WAY tells the tests which way each must get.
# Usage: run_x11_present_test.sh <test_sdl program>. Exits 77 (skipped) without Xvfb.
set -uo pipefail
program=${1:?usage: run_x11_present_test.sh <test_sdl program>}
command -v Xvfb >/dev/null || { echo "x11 present: Xvfb missing (scripts/deps.sh --test installs it)"; exit 77; }

work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with the given arguments on a display it picks itself, and sets $number.
start_server() {
  rm -f "$work/display"
  # Large enough for the largest test window where SDL centres the first one.
  "$@" -displayfd 3 -screen 0 2560x1600x24 -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  number=$(tr -d '\n' <"$work/display" 2>/dev/null)
  [ -n "$number" ]
}

stop_server() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=""
}

failed=0
# One run of the tests: a label, the way expected, the display name's form, then Xvfb's command.
run() {
  local label=$1 way=$2 form=$3
  shift 3
  if ! start_server "$@"; then
    if [ "$label" = "another IPC namespace" ]; then
      echo "x11 present: $label: skipped (no namespace could be made here)"
      return
    fi
    echo "x11 present: $label: Xvfb did not start"
    sed 's/^/x11 present: xvfb: /' "$work/xvfb.log" | tail -5
    failed=1
    return
  fi
  echo "x11 present: $label (${form/N/$number}, expecting $way)"
  if ! DISPLAY=${form/N/$number} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy CABROLIX_TEST_X11_WAY=$way \
      "$program" --gtest_filter='PresentX11.*' --gtest_brief=1; then
    failed=1
  fi
  stop_server
}

run "a local server" shared-memory ":N" Xvfb -nolisten tcp
run "no MIT-SHM" sdl ":N" Xvfb -nolisten tcp -extension MIT-SHM
if command -v unshare >/dev/null && unshare --ipc true 2>/dev/null; then
  run "another IPC namespace" sdl ":N" unshare --ipc Xvfb -nolisten tcp
else
  echo "x11 present: another IPC namespace: skipped (no namespace can be made here)"
fi
run "over TCP" sdl "127.0.0.1:N" Xvfb -listen tcp -nolisten unix
[ "$failed" = 0 ] && echo "x11 present: passed" || echo "x11 present: FAILED"
exit "$failed"

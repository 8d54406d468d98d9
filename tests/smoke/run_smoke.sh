#!/usr/bin/env bash
# Smoke test of the real program on a virtual X display: the device-selection frame must show
# yellow on blue, and "1", "1" must open the graphics screen; a cabrolix.cfg that answers both
# questions must open it with no key at all. Every run has a fresh run folder of its own (the
# first start writes cabrolix.cfg there). Usage: run_smoke.sh <builddir>
set -uo pipefail

build=${1:?usage: run_smoke.sh <builddir>}
build=$(cd "$build" && pwd)
program="$build/run/cabrolix"
[ -x "$program" ] || { echo "smoke: $program not built"; exit 1; }
for tool in Xvfb xdotool import convert xwininfo; do
  command -v "$tool" >/dev/null || { echo "smoke: $tool missing (scripts/deps.sh --test installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 1 20); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && stop "$game_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  wait 2>/dev/null
  # SMOKE_SHOTS=<folder> keeps the screenshots for a look.
  [ -n "${SMOKE_SHOTS:-}" ] && mkdir -p "$SMOKE_SHOTS" && cp "$work"/*.png "$SMOKE_SHOTS"/ 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "smoke: FAILED: $*"
  [ -f "$work/game.log" ] && sed 's/^/smoke: game: /' "$work/game.log" | tail -20
  exit 1
}

# A display number nobody uses.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
# -noreset: without it the server resets when its last client (the readiness check below) leaves,
# and a program connecting during that reset is refused.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null
xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start"

# A key pressed and let go in the program's window.
press() {
  xdotool keydown --window "$window" "$1"
  sleep 0.25
  xdotool keyup --window "$window" "$1"
  sleep 0.4
}

# A fresh run folder beside the build's data, as a player's first start has; prints its path.
fresh_run_folder() {
  local top="$work/$1"
  mkdir -p "$top/run"
  ln -s "$build/data" "$top/data"
  echo "$top/run"
}

# The program's window, once it is open; $1, if given, says which run failed.
find_window() {
  local run=${1:+$1: }
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Cabrolix$' 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "${run}the program ended before its window opened"
    sleep 0.1
  done
  fail "${run}no window within 20 s"
}

# Waits until the window shows the graphics screen: the text grid gone, something other than black.
expect_graphics() {
  local name=$1 ok=""
  for _ in $(seq 1 100); do
    import -window "$window" "$work/$name.png" 2>/dev/null || fail "screenshot $name"
    if [ "$(convert "$work/$name.png" -format %c histogram:info: | grep -i "#0000aa" | awk '{s+=$1} END {print s+0}')" -lt 1000 ] &&
       [ "$(convert "$work/$name.png" -format %k info:)" -gt 1 ]; then ok=1; break; fi
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended before the graphics screen"
    sleep 0.1
  done
  [ -n "$ok" ] || fail "no graphics screen ($name)"
}

# One run of the program: the device selection, then "1" for the sound and $1 for the screen.
run_program() {
  local screen_key=$1
  local folder
  folder=$(fresh_run_folder "keys_$screen_key")
  (cd "$folder" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 90 "$program") >"$work/game.log" 2>&1 &
  game_pid=$!

  find_window

  shot() { import -window "$window" "$work/$1.png" 2>/dev/null || fail "screenshot $1"; }
  # Colour of one pixel as rrggbb.
  pixel() { convert "$work/$1.png" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr 'A-F' 'a-f'; }
  count() { convert "$work/$1.png" -format %c histogram:info: | grep -i "#$2" | awk '{s+=$1} END {print s+0}' | tr -d ':'; }

  # Where a text cell lands: the 640x400 console is letterboxed into the window.
  read -r width height < <(xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
  cell_x() { awk -v w="$width" -v h="$height" -v c="$1" -v o="$2" 'BEGIN{s=(w/640<h/400)?w/640:h/400; printf "%d", (w-640*s)/2 + ((c-1)*8+o)*s}'; }
  cell_y() { awk -v w="$width" -v h="$height" -v r="$1" -v o="$2" 'BEGIN{s=(w/640<h/400)?w/640:h/400; printf "%d", (h-400*s)/2 + ((r-1)*16+o)*s}'; }

  # Wait for the frame: blank blue inside it at row 9, column 40.
  ok=""
  for _ in $(seq 1 100); do
    shot selection
    [ "$(pixel selection "$(cell_x 40 4)" "$(cell_y 9 8)")" = "0000aa" ] && { ok=1; break; }
    sleep 0.1
  done
  [ -n "$ok" ] || fail "no blue device-selection frame (row 9 column 40 is $(pixel selection "$(cell_x 40 4)" "$(cell_y 9 8)"))"
  # The double line of row 6 is yellow on blue: its upper stroke on glyph line 6, blue between the strokes.
  top=$(pixel selection "$(cell_x 40 3)" "$(cell_y 6 6)")
  between=$(pixel selection "$(cell_x 40 3)" "$(cell_y 6 7)")
  [ "$top" = "ffff55" ] || fail "frame line at row 6 is $top, not yellow"
  [ "$between" = "0000aa" ] || fail "frame background at row 6 is $between, not blue"
  [ "$(count selection ffff55)" -gt 500 ] || fail "too little yellow in the frame"
  echo "smoke: device selection shows yellow on blue"

  xdotool windowfocus --sync "$window" 2>/dev/null
  press 1
  shot "graphics_question_$screen_key"
  [ "$(pixel "graphics_question_$screen_key" "$(cell_x 40 4)" "$(cell_y 9 8)")" = "0000aa" ] || fail "the graphics question is not shown"
  press "$screen_key"

  expect_graphics "graphics_$screen_key"
  kill -0 "$game_pid" 2>/dev/null || fail "the program ended in graphics mode"
  echo "smoke: graphics screen open after 1, $screen_key"
  stop "$game_pid"
  game_pid=""
  # The first start wrote the port's settings, every one of them, with the questions still to ask.
  grep -qx "sound_device = ask" "$folder/cabrolix.cfg" && grep -qx "screen = ask" "$folder/cabrolix.cfg" &&
    grep -qx "music_repeat = yes" "$folder/cabrolix.cfg" || fail "the first start wrote no whole cabrolix.cfg"
}

# A player whose cabrolix.cfg answers both questions lands on the opening without a key.
run_answered() {
  local folder
  folder=$(fresh_run_folder answered)
  printf 'sound_device = fm\nscreen = 640x480\n' >"$folder/cabrolix.cfg"
  (cd "$folder" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 90 "$program") >"$work/game.log" 2>&1 &
  game_pid=$!
  find_window
  expect_graphics answered
  stop "$game_pid"
  game_pid=""
  echo "smoke: cabrolix.cfg with sound_device = fm and screen = 640x480 opens the graphics screen with no key"
}

# A game folder whose options.cfg and pack are pipes nobody writes to: the program must neither
# wait on them nor end silently. Its output goes to files, as from a launcher: the fatal-error
# report must reach standard error.
run_with_pipes() {
  local game="$work/pipes"
  mkdir -p "$game/run" "$game/data"
  mkfifo "$game/run/options.cfg" "$game/data/graphics.pak"
  (cd "$game/run" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 90 "$program") \
    >"$work/pipes.out" 2>"$work/pipes.err" &
  game_pid=$!
  find_window "with a pipe as options.cfg"
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  press 1
  press 1
  local status=""
  for _ in $(seq 1 300); do
    if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; status=$?; break; fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "with a pipe as the pack the program did not end within 30 s"
  game_pid=""
  [ "$status" = 1 ] || fail "with a pipe as the pack the program ended with status $status, not 1"
  grep -qx "../data/graphics.pak cannot be read: not a regular file" "$work/pipes.err" ||
    fail "the fatal-error report is not on standard error: $(head -c 300 "$work/pipes.err")"
  echo "smoke: pipes as options.cfg and the pack: the report on standard error, status 1"
}

# Waits up to $2 tenths of a second for the game's output to hold a line starting with $1.
wait_for_line() {
  for _ in $(seq 1 "$2"); do
    grep -q "^$1" "$work/game.log" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# A drive recorded in the real window (FM, 320x200, arcade: engine, away, the pause menu's "end
# game"), then played back there: the playback ends on the line the recording printed.
run_demo() {
  local run
  run=$(fresh_run_folder demo)
  (cd "$run" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 120 "$program" --record ../drive.demo) \
    >"$work/game.log" 2>&1 &
  game_pid=$!
  find_window recording
  sleep 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  press 1
  press 1
  sleep 12 # the opening
  press Return
  press Return
  sleep 6 # the city and the reveal
  press s
  xdotool keydown --window "$window" Up
  sleep 3
  xdotool keyup --window "$window" Up
  press Escape
  sleep 1
  press Escape
  wait_for_line "recorded ../drive.demo: " 100 || fail "recording: no 'recorded' line after \"end game\""
  local recorded
  recorded=$(grep "^recorded " "$work/game.log" | sed 's/^recorded [^:]*: //')
  stop "$game_pid"
  game_pid=""
  [ -s "$run/../drive.demo" ] || fail "recording: no demo file"

  (cd "$run" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 120 "$program" --playdemo ../drive.demo) \
    >"$work/game.log" 2>&1 &
  game_pid=$!
  local status=""
  for _ in $(seq 1 900); do
    if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; status=$?; break; fi
    sleep 0.1
  done
  game_pid=""
  [ "$status" = 0 ] || fail "playback: status ${status:-(still running after 90 s)}"
  local played
  played=$(grep "^played " "$work/game.log" | sed 's/^played [^:]*: //')
  [ -n "$played" ] && [ "$played" = "$recorded" ] || fail "playback: '$played', recorded '$recorded'"
  echo "smoke: a drive recorded and played back in the window: $played"
}

run_program 1
run_program 2
run_answered
run_with_pipes
run_demo
echo "smoke: passed"

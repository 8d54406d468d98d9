#!/usr/bin/env bash
# Plays the real program under Xvfb at 320x200 and at 640x480 and photographs the screens a player
# walks through: start-up questions, opening, menus, an arcade drive with the map, the pause menu and
# the score screen, high scores, options with a key prompt, the help pages, the career's slots,
# garage, stats and a career drive, and the exit screen. PNGs go to build/screenshots/real/.
# The walk runs in a scratch copy of the run folder, so the player's options.cfg and careers stay.
# Usage: tools/play_screenshots.sh [builddir]   (needs Xvfb, xdotool, ImageMagick)
# SCREENSHOT_DISPLAYS="190 191" sets the X display numbers it may start Xvfb on.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
program="$build/run/cabrolix"
[ -x "$program" ] || { echo "play_screenshots: $program not built"; exit 1; }
[ -f "$build/data/graphics.pak" ] || { echo "play_screenshots: $build/data/graphics.pak missing"; exit 1; }
for tool in Xvfb xdotool import xwininfo; do
  command -v "$tool" >/dev/null || { echo "play_screenshots: $tool missing"; exit 1; }
done
out="$build/screenshots/real"
rm -rf "$out"
mkdir -p "$out"

scratch=$(mktemp -d)
ln -s "$build/data" "$scratch/data"
xvfb_pid=""
game_pid=""
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 1 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null
}
cleanup() {
  [ -n "$game_pid" ] && stop "$game_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

display=""
for n in ${SCREENSHOT_DISPLAYS:-$(seq 81 89) $(seq 141 160)}; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "play_screenshots: no free X display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -root >/dev/null 2>&1 || { echo "play_screenshots: Xvfb did not start"; exit 1; }

window=""
prefix=""
# import waits for a click when the window is gone, so it is given a time limit.
shot() { timeout 10 import -window "$window" "$out/${prefix}_$1.png" 2>/dev/null && echo "  $prefix/$1"; }
# Keys act on release: hold each one long enough for a frame to see it down.
press() { xdotool keydown --window "$window" "$1"; sleep 0.15; xdotool keyup --window "$window" "$1"; sleep "${2:-0.35}"; }
hold() { xdotool keydown --window "$window" "$1"; sleep "$2"; xdotool keyup --window "$window" "$1"; sleep 0.2; }
# A dissolve lasts about 1.4 s at 320x200 and 1.8 s at 640x480 (longer on a slow virtual display);
# keys pressed during one are lost, so every wait for a new page is stretched by the mode's factor.
stretch=1
settle() { sleep "$(awk -v s="${1:-2.3}" -v f="$stretch" 'BEGIN{print s*f}')"; }

walk() {
  local mode_key=$1
  prefix=$2
  stretch=$3
  echo "play_screenshots: $prefix"
  # Each size starts from no options.cfg and no careers, as on a first run.
  rm -rf "$scratch/run"
  mkdir -p "$scratch/run"
  (cd "$scratch/run" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec timeout -s KILL 300 "$program") \
    >"$scratch/game_$prefix.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Cabrolix$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "play_screenshots: no window"; return 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.8
  shot 01_sound_question
  press 1
  shot 02_graphics_question
  press "$mode_key" 0.1
  sleep 0.6; shot 03_opening_bars
  sleep 1.6; shot 04_opening_mark
  sleep 2.2; shot 05_opening_slide
  settle 3; shot 06_main_menu

  # Arcade: a two-minute drive, the map, the pause menu, "end game" and the score screen.
  press Return; shot 07_arcade_menu
  press Return; sleep 0.8; shot 08_city_hourglass
  settle 3; shot 09_drive_start
  press s; sleep 0.8; shot 10_engine_on
  hold Up 2.5; shot 11_driving
  hold Left 0.6; hold Up 1.0; shot 12_driving_turned
  press Tab; sleep 0.3; shot 13_map_view
  press Tab
  press F3; sleep 0.3; shot 14_profiling_overlay
  press F3
  press Escape; shot 15_pause_menu
  press Down; shot 16_pause_end_game
  press Return; sleep 0.5; shot 17_score_screen
  press Return; settle 3.5; shot 18_main_menu_again

  press Return; press Down; press Down; press Return; sleep 1; shot 19_high_scores_typing
  sleep 5; shot 20_high_scores
  press Return; settle 3.5

  # Options: each line, a key prompt answered with the keys already bound, and the defaults back.
  press Down; press Down; press Return; settle; shot 21_options
  press Return; shot 22_options_gamma
  press Down; press Return; press Down; press Return; press Down; press Return
  press Down; press Return; press Down; press Return; shot 23_options_flipped
  press Down; press Return; sleep 0.3; shot 24_key_prompt
  press Up; press Up; shot 25_key_already_used
  for key in Down Left Right s r space w Tab z h Shift_L; do press "$key" 0.25; done
  press Down; press Return; shot 26_options_defaults
  press Escape; settle 3.5

  # Help pages 1 to 5.
  press Up; press Up; press Return; settle 3; shot 27_help_1
  for page in 2 3 4 5; do press Return 0.5; shot "28_help_$page"; done
  press Escape; settle 3.5

  # Career: slot menu, garage, stats, a drive, the tow, save and exit.
  press Down; press Return; settle 2.5; shot 29_career_slots
  press Return; settle 3; shot 30_garage
  for _ in 1 2 3 4 5 6; do press Right 0.2; done
  shot 31_garage_stats_entry
  press Return; sleep 0.5; shot 32_career_stats
  press Return; press Left 0.2; shot 33_garage_fuel
  for _ in 1 2 3 4 5; do press Left 0.2; done
  shot 34_garage_go_to_work
  press Return; settle 4; shot 35_career_drive
  press s; sleep 0.5; press Escape; shot 36_career_pause
  press Return; sleep 0.3
  # Asking for home while standing at the garage ends the drive at once.
  press h; sleep 0.3; shot 37_find_home
  settle 4; shot 38_garage_after_drive
  press Escape; settle 3.5; shot 39_main_menu_after_career

  # Exit from the menu.
  press Up; sleep 0.3; press Return; settle 2; shot 40_exit_screen
  for _ in $(seq 1 80); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  stop "$game_pid"
  game_pid=""
}

walk 1 320x200 1
walk 2 640x480 1.5
echo "play_screenshots: $(ls "$out" | wc -l) pictures in $out"

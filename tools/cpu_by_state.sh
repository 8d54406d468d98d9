#!/usr/bin/env bash
# Runs the real program under Xvfb through a scripted session at 320x200 and at 640x480 and prints
# the process's CPU time per state as a share of one core (its threads' run time from /proc over a
# few seconds of wall time), its resident memory, and the X server's CPU time over the same seconds
# (Xvfb's costs are not a real server's, but what the game hands the server shows there). Audio
# goes through SDL's disk driver into /dev/null, so the chip and the mixer run at the device's pace
# as with a sound card.
# Usage: tools/cpu_by_state.sh [builddir] [seconds per state] [sound: 1 FM chip, 2 speaker]
# CPU_AUDIO=dummy uses SDL's dummy audio driver instead; CPU_THREADS=1 adds a line per thread
# (main, audio, the rest); CPU_DISPLAYS="160 161" sets the X displays it may start Xvfb on (two
# builds measured side by side each take their own). Needs Xvfb and xdotool.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
span=${2:-4}
sound_key=${3:-1}
program="$build/run/cabrolix"
[ -x "$program" ] || { echo "cpu_by_state: $program not built"; exit 1; }
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "cpu_by_state: $tool missing"; exit 1; }
done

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
for n in ${CPU_DISPLAYS:-$(seq 160 169)}; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "cpu_by_state: no free X display in ${CPU_DISPLAYS:-:160-:169}"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
xwininfo -root >/dev/null 2>&1 || { echo "cpu_by_state: Xvfb did not start"; exit 1; }

ticks=$(getconf CLK_TCK)
window=""
game=""
# CPU seconds of a process, all its threads: the scheduler's run time to the microsecond where
# the kernel shows it (a frame's present is far below one clock tick), else user + system ticks.
cpu_seconds() {
  local pid=$1
  if [ -r "/proc/$pid/sched" ]; then
    cat /proc/"$pid"/task/*/sched 2>/dev/null | awk '/^se.sum_exec_runtime/{s += $3} END{printf "%.6f", s / 1000}'
  else
    awk -v t="$ticks" '{printf "%.6f", ($14 + $15) / t}' "/proc/$pid/stat" 2>/dev/null || echo 0
  fi
}
game_cpu() { cpu_seconds "$game"; }
server_cpu() { cpu_seconds "$xvfb_pid"; }
rss_mb() { awk '/^VmRSS:/{printf "%.1f", $2 / 1024}' "/proc/$game/status" 2>/dev/null; }
# CPU_SHOTS=<folder> keeps a screenshot of each state, to see that the session reached it.
snap() {
  [ -n "${CPU_SHOTS:-}" ] || return 0
  mkdir -p "$CPU_SHOTS"
  timeout 10 import -window "$window" "$CPU_SHOTS/$1.png" 2>/dev/null
}
# "thread-name ticks" for each thread of the game, the main thread first.
thread_ticks() {
  local task
  for task in /proc/"$game"/task/*; do
    printf "%s %s\n" "$(tr ' ' '_' <"$task/comm" 2>/dev/null)" "$(awk '{print $14 + $15}' "$task/stat" 2>/dev/null)"
  done
}
# Share of one core over the next $span seconds, while whatever the script set going goes on.
measure() {
  local label=$1 before after start finish threads_before threads_after server_before server_after
  before=$(game_cpu)
  server_before=$(server_cpu)
  threads_before=$(thread_ticks)
  start=$(date +%s.%N)
  sleep "$span"
  after=$(game_cpu)
  server_after=$(server_cpu)
  threads_after=$(thread_ticks)
  finish=$(date +%s.%N)
  snap "$run_label-${label// /_}"
  share() { awk -v a="$2" -v b="$1" -v s="$start" -v f="$finish" 'BEGIN{print (a-b)/(f-s)*100}'; }
  printf "  %-22s %6.2f%%   %6s MB   %6.2f%%\n" "$label" "$(share "$before" "$after")" "$(rss_mb)" \
    "$(share "$server_before" "$server_after")"
  [ -n "${CPU_THREADS:-}" ] || return 0
  # Threads are paired by their place in /proc (the order they were made in).
  paste <(echo "$threads_before") <(echo "$threads_after") |
    awk -v t="$ticks" -v s="$start" -v f="$finish" \
      '{name = NR == 1 ? "main" : $1; printf "      %-18s %6.1f%%\n", name, ($4 - $2) / t / (f - s) * 100}'
}
press() { xdotool keydown --window "$window" "$1"; sleep 0.15; xdotool keyup --window "$window" "$1"; sleep "${2:-0.4}"; }

run() {
  local mode_key=$1 label=$2
  run_label=$label
  rm -rf "$scratch/run"
  mkdir -p "$scratch/run"
  (cd "$scratch/run" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="${CPU_AUDIO:-disk}" SDL_DISKAUDIOFILE=/dev/null \
    exec timeout -s KILL 300 "$program") >"$scratch/game_$label.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Cabrolix$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "cpu_by_state: no window"; return 1; }
  # The game itself runs under timeout, as its child.
  game=$(cat /proc/"$game_pid"/task/*/children 2>/dev/null | awk '{print $1}')
  [ -n "$game" ] || { echo "cpu_by_state: the game process is gone"; return 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null
  echo "$label"
  sleep 1
  measure "device selection"
  press "$sound_key"
  press "$mode_key" 0.1
  # The opening animation, then the main menu's own animation.
  sleep 9
  measure "main menu"
  # Arcade: into the drive, the engine on, then the cab moving with the accelerator held.
  press Return
  press Return
  sleep 6
  press s 0.8
  # Out of the driveway, then the accelerator and a right turn held together: the cab circles
  # through the crossing in front of the home spot instead of stopping at a wall.
  xdotool keydown --window "$window" Up
  sleep 1.4
  xdotool keydown --window "$window" Right
  sleep 0.1
  measure "drive moving"
  xdotool keyup --window "$window" Right
  xdotool keyup --window "$window" Up
  sleep 0.5
  press Escape 1
  measure "pause menu"
  stop "$game_pid"
  game_pid=""
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "state                     CPU (one core)  resident    X server"
# CPU_SIZES="2" measures 640x480 alone ("1" is 320x200).
for size in ${CPU_SIZES:-1 2}; do
  if [ "$size" = 1 ]; then run 1 320x200; else run 2 640x480; fi
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

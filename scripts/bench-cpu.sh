#!/usr/bin/env bash
# Plays Wraithdrift on a virtual display for a fixed time and reports the
# share of one core the game's process used: its CPU time (user and system,
# from /proc/PID/stat) over the wall time of the play. The display server's
# share over the same time is shown beside it.
#
#   scripts/bench-cpu.sh [-s SECONDS] GAME [GAME ...]
#
# Each GAME (a wraithdrift program, for example build/wraithdrift and the
# same program built from another commit) plays the same script in turn on
# one display: a key ends the splash, another starts a game, then the player
# walks in a square (W, A, S, D a second each), the pointer circles the
# player and the left button is held, so the player shoots all the time.
# The games run with a fixed random seed in a scratch folder holding links
# to the repository's sprites/, sounds/ and qf-font.ttf.
#
# Afterwards, on the same display, the benchmarks bench_input (getInput's
# time per pass, reading held keys and buttons at once and asking for each
# alone) and bench_draw (a frame's drawing, three ways) run from the bench/
# folder beside the last GAME that has them, so that one run gives every
# figure, before and after, on one machine.
set -euo pipefail

usage() {
  echo "usage: $0 [-s SECONDS] GAME [GAME ...]" >&2
  exit 2
}

seconds=20
while getopts "s:" option; do
  case $option in
  s) seconds=$OPTARG ;;
  *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || usage
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || {
    echo "$0: needs $tool" >&2
    exit 1
  }
done

source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  bash "$source_dir/tests/support/xvfb.sh" stop "$scratch/display" >/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

bash "$source_dir/tests/support/xvfb.sh" start "$scratch/display" >/dev/null
DISPLAY=$(cat "$scratch/display/xvfb-display")
export DISPLAY ALSOFT_DRIVERS=null
xvfb_pid=$(cat "$scratch/display/xvfb.pid")
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) (on $(nproc) cores)"
ticks_per_second=$(getconf CLK_TCK)

# The CPU time of a process so far, in clock ticks (user plus system).
cpu_ticks() {
  # The command name in field 2 may hold spaces: count from its closing ")".
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

now() { date +%s.%N; }

# The share of one core, in per cent, of a tick difference over a wall time.
share() { awk -v t="$1" -v hz="$ticks_per_second" -v w="$2" 'BEGIN { printf "%.1f", 100 * t / hz / w }'; }

# Waits up to 20 s for the game's window; prints its id.
wait_for_window() {
  local id
  for _ in $(seq 1 200); do
    id=$(xdotool search --name '^Wraithdrift$' 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

play() {
  local game=$1 folder window
  folder=$scratch/play-$RANDOM
  mkdir -p "$folder"
  ln -s "$source_dir/sprites" "$source_dir/sounds" "$source_dir/qf-font.ttf" "$folder/"
  printf 'random_seed:7,\n' >"$folder/qf-config.txt"
  (cd "$folder" && exec "$game" >/dev/null 2>&1) &
  game_pid=$!
  if ! window=$(wait_for_window); then
    echo "$game: no window appeared" >&2
    return 1
  fi
  sleep 1
  xdotool windowfocus --sync "$window" key space # ends the splash
  sleep 1
  xdotool key space # starts a game
  sleep 1

  local game_start xvfb_start wall_start
  game_start=$(cpu_ticks "$game_pid")
  xvfb_start=$(cpu_ticks "$xvfb_pid")
  wall_start=$(now)
  xdotool mousedown 1
  local keys=(d s a w) points=("840 420" "640 620" "440 420" "640 220")
  local end=$(($(date +%s) + seconds)) i=0
  while [ "$(date +%s)" -lt "$end" ]; do
    xdotool keydown "${keys[i % 4]}" mousemove --window "$window" ${points[i % 4]}
    sleep 1
    xdotool keyup "${keys[i % 4]}"
    i=$((i + 1))
  done
  xdotool mouseup 1
  local game_end xvfb_end wall
  game_end=$(cpu_ticks "$game_pid")
  xvfb_end=$(cpu_ticks "$xvfb_pid")
  wall=$(awk -v a="$wall_start" -v b="$(now)" 'BEGIN { print b - a }')

  printf '%s: game %s%% of one core, display server %s%%, over %.1f s of play\n' "$game" \
    "$(share $((game_end - game_start)) "$wall")" "$(share $((xvfb_end - xvfb_start)) "$wall")" "$wall"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

bench_dir=
for game in "$@"; do
  game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
  play "$game"
  if [ -x "$(dirname "$game")/bench/bench_input" ]; then
    bench_dir=$(dirname "$game")/bench
  fi
done

if [ -z "$bench_dir" ]; then
  echo "(no bench/bench_input beside the games: no getInput or drawing figures)"
  exit 0
fi
(cd "$scratch" && "$bench_dir/bench_input" 2>/dev/null)
if [ -x "$bench_dir/bench_draw" ]; then
  (cd "$scratch" && "$bench_dir/bench_draw" 2>/dev/null)
fi

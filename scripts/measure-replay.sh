#!/usr/bin/env bash
# Measures recording and replaying a long session: a scripted player plays
# whole games of Wraithdrift headless for PASSES passes (default 18182, ten
# minutes at 33 ms a pass) while the session is recorded; then the game
# replays the recording fast, RUNS times. Prints the recording's size, each
# replay's time as a share of the time the session took to play, and the
# size of the replay's log.
#
#   scripts/measure-replay.sh [BUILD_DIR] [PASSES] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
passes=${2:-18182}
runs=${3:-3}

cmake --build "$build" --target record_whole_game wraithdrift >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/sprites" "$root/sounds" "$work/"
printf 'headless:true,\nrandom_seed:777,\n' > "$work/qf-config.txt"
cd "$work"
export ALSOFT_DRIVERS=null
"$build/tools/record_whole_game" --passes "$passes" session.qfrec
played=$(sed -n 's/^end \([0-9]*\).*/\1/p' session.qfrec)
echo "recording: $(wc -c < session.qfrec) bytes, $(wc -l < session.qfrec) lines, $played passes ($((played * 33 / 1000)) s of play)"
for run in $(seq "$runs"); do
  start=$(date +%s.%N)
  "$build/wraithdrift" --replay session.qfrec --fast
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v p="$played" -v r="$run" 'BEGIN {
    t = e - s; real = p * 0.033
    printf "replay %d: %.2f s for %.1f s of play: %.2f%% of real time (%.0f times faster)\n", r, t, real, 100 * t / real, real / t }'
  echo "replay $run: log $(wc -c < quillfen.log) bytes, $(wc -l < quillfen.log) lines"
done

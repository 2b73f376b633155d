#!/usr/bin/env bash
# Records the regression game again, when a change to the game's behaviour
# is meant: a scripted player plays a whole game of Wraithdrift headless with
# a fixed seed (the splash, the start screen, walking to an item and picking
# it up, aiming at the ghosts and shooting them, losing every life to them,
# the game-over screen, the start screen again and Q), the session is
# recorded into tests/fixtures/recordings/whole-game.qfrec, and the game's
# own program replays it once to check that it matches.
#
#   scripts/record-whole-game.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$root/tests/fixtures/recordings/whole-game.qfrec"
seed=20240611

cmake --build "$build" --target record_whole_game wraithdrift
work=$(mktemp -d)
trap 'rm -rf "$work"; rm -f "$out.new"' EXIT
ln -s "$root/sprites" "$root/sounds" "$work/"
printf 'headless:true,\nrandom_seed:%s,\n' "$seed" > "$work/qf-config.txt"
mkdir -p "$(dirname "$out")"
cd "$work"
export ALSOFT_DRIVERS=null
"$build/tools/record_whole_game" "$out.new"
"$build/wraithdrift" --replay "$out.new" --fast
mv "$out.new" "$out"
echo "recorded $out ($(wc -c < "$out") bytes)"

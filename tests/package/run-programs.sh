#!/usr/bin/env bash
# Runs what scripts/check-package.sh built, each from an empty folder on the
# suite's virtual display, and checks from each log which files it used:
# - the outside game "hello", built with find_package(Quillfen) and with
#   add_subdirectory, finds its sprite and the font beside its program in
#   its build folder; installed, it finds them in its prefix (the font of
#   the installed engine, or the one installed with it); with its program
#   alone in a folder, it finds its data where QF_DATA_DIR says;
# - the installed wraithdrift, copied elsewhere so that only its own tree can
#   serve it, finds the font, its 21 sprites, 4 sounds and 2 musics there,
#   plays until its window is closed and exits with status 0.
#
#   run-programs.sh WORK_DIR DISPLAY_FILE CLOSEWINDOW
#
# Exit status 77 (a skip) when the suite has no display; under CI=true that
# is a failure instead.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 WORK_DIR DISPLAY_FILE CLOSEWINDOW" >&2
  exit 2
fi
work=$1
display_file=$2
closewindow=$3
repo=$(cd "$(dirname "$0")/../.." && pwd)

display=$(head -n 1 "$display_file" 2>/dev/null || true)
if [ "${display:0:1}" != ":" ]; then
  echo "no virtual display for window tests: ${display:-none}"
  if [ "${CI:-}" = true ]; then
    echo "CI=true: this test may not be skipped" >&2
    exit 1
  fi
  exit 77
fi
export DISPLAY=$display
export ALSOFT_DRIVERS=null
# Level 1: start-up and every resource loaded are logged.
export QF_LOG_LEVEL=1

scratch=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then
    kill -9 "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  if [ -f quillfen.log ]; then
    echo "its log:" >&2
    cat quillfen.log >&2
  fi
  exit 1
}

# The log's messages, without the time and step-count prefixes.
messages() { [ ! -f quillfen.log ] || cut -c 15- quillfen.log; }

# How many messages equal $1.
count() { messages | grep -cxF -e "$1" || true; }

expect_message() { [ "$(count "$1")" -ge 1 ] || fail "the log does not say: $1"; }

# Enters a new empty folder named $1.
enter_empty() {
  mkdir "$scratch/$1"
  cd "$scratch/$1"
}

# Only the log may appear in the working folder: no data was copied there.
expect_only_log() { [ "$(ls -A)" = quillfen.log ] || fail "the folder holds: $(ls -A)"; }

# hello opens its window, greets for 30 passes with its sprite and ends by
# itself; $1 says where it is, $2 and $3 where its font and data must be
# found (the working folder never holds them).
run_hello() {
  local what=$1 program=$2 font=$3 data=$4
  echo "hello: $what"
  enter_empty "hello-$what"
  timeout 60 "$program" || fail "hello ($what) ended with status $?"
  expect_message "GraphicsManager::startUp(): Using font file '$font'."
  expect_message "ResourceManager::findDataFolder(): Using the game's data in '$data'."
  expect_message "ResourceManager::loadSprite(): Sprite 'greeting' successfully loaded"
  expect_only_log
}

hello=$work/hello
for prefix_dir in find-prefix subdirectory-prefix; do
  [ -f "$hello/$prefix_dir/share/hello/sprites/greeting.txt" ] ||
    fail "hello's data is not installed in $prefix_dir/share/hello"
done
run_hello built-found "$hello/find/hello" "$hello/find/qf-font.ttf" "$hello/find"
run_hello built-along "$hello/subdirectory/hello" "$hello/subdirectory/qf-font.ttf" \
  "$hello/subdirectory"
run_hello installed-found "$hello/find-prefix/bin/hello" \
  "$work/prefix/share/quillfen/qf-font.ttf" "$hello/find-prefix/share/hello"
run_hello installed-along "$hello/subdirectory-prefix/bin/hello" \
  "$hello/subdirectory-prefix/share/hello/qf-font.ttf" "$hello/subdirectory-prefix/share/hello"
# The program alone, its data and font where QF_DATA_DIR says.
mkdir "$scratch/alone"
cp "$hello/find/hello" "$scratch/alone/hello"
QF_DATA_DIR="$scratch/nothing-here:$hello/find" run_hello alone "$scratch/alone/hello" \
  "$hello/find/qf-font.ttf" "$hello/find"

echo "the installed wraithdrift, moved"
moved=$scratch/moved
cp -R "$work/prefix" "$moved"
enter_empty game
"$moved/bin/wraithdrift" >game.out 2>&1 &
game_pid=$!
# The last resource loaded: the start screen is up next.
loaded="ResourceManager::loadMusic(): Music 'start music' successfully loaded"
for _ in $(seq 1 600); do
  [ "$(count "$loaded")" -ge 1 ] && break
  kill -0 "$game_pid" 2>/dev/null || fail "wraithdrift ended before loading its data"
  sleep 0.1
done
[ "$(count "$loaded")" -ge 1 ] || fail "wraithdrift did not load its data within 60 s"
window=$(xdotool search --name '^Wraithdrift$' | head -n 1)
[ -n "$window" ] || fail "no window titled Wraithdrift"
"$closewindow" "$window" || fail "cannot close window $window"
status=
for _ in $(seq 1 300); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "wraithdrift did not end within 30 s of its window closing"
[ "$status" -eq 0 ] || fail "wraithdrift ended with status $status"
rm game.out
expect_message "GraphicsManager::startUp(): Using font file '$moved/share/quillfen/qf-font.ttf'."
expect_message "ResourceManager::findDataFolder(): Using the game's data in '$moved/share/wraithdrift'."
sprites=$(messages | grep -c "^ResourceManager::loadSprite(): Sprite '.*' successfully loaded$" || true)
sounds=$(messages | grep -c "^ResourceManager::loadSound(): Sound '.*' successfully loaded$" || true)
musics=$(messages | grep -c "^ResourceManager::loadMusic(): Music '.*' successfully loaded$" || true)
[ "$sprites" -eq 21 ] || fail "$sprites sprites loaded of 21"
[ "$sounds" -eq 4 ] || fail "$sounds sounds loaded of 4"
[ "$musics" -eq 2 ] || fail "$musics musics loaded of 2"
expect_only_log
echo "all ran"

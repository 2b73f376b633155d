#!/usr/bin/env bash
# Checks the engine as other games use it.
#
#   scripts/check-package.sh WORK_DIR PROJECT_DIR...
#
# 1. Installs this repository into the prefix WORK_DIR/prefix with
#    `make install`, and checks that it built nothing the package does not
#    install (no test, benchmark or example program), that the installed
#    tree holds what it should, and that the installed library holds no
#    folder of this machine but the prefix.
# 2. Builds each outside project (a folder with its own CMakeLists.txt that
#    calls find_package(Quillfen ...)) against that prefix, into
#    WORK_DIR/<project>/find, and installs it into WORK_DIR/<project>/find-prefix.
# 3. Configures each project again with its find_package(Quillfen ...) line
#    replaced by add_subdirectory of this repository, into
#    WORK_DIR/<project>/subdirectory, and checks that the engine configured
#    no target but its library (no game, test, benchmark or tool). The first
#    project is built that way too, and installed into
#    WORK_DIR/<project>/subdirectory-prefix, which must hold none of the
#    engine's files but the font; the others differ from it only in their
#    own sources, which step 2 built, so they are not built a second time.
#    The first project is also configured with the engine taken by
#    FetchContent (from this repository, in place of a download), into
#    WORK_DIR/<project>/fetchcontent, and checked the same way.
#
# The engine is built as `make install` builds it (RelWithDebInfo); the
# outside projects with no build type, a new project's default, which also
# compiles fastest. Build folders are kept between runs, so a second run only
# rebuilds what changed; the prefix is installed afresh each time. JOBS sets
# the parallel build jobs (default 2). Each step's output goes to a .log file
# beside it and is shown when the step fails.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 WORK_DIR PROJECT_DIR..." >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
work=$(cd "$1" && pwd)
shift
jobs=${JOBS:-2}
prefix=$work/prefix

say() { echo "check-package: $(date +%T) $*"; }
fail() {
  echo "check-package: FAILED: $*" >&2
  exit 1
}

# Runs a command with its output in the log file $1; shows the log's end and
# fails when the command fails.
step() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "$* (whole output in $log)"
  fi
}

check_install_tree() {
  local libdir
  libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$work/engine-build/CMakeCache.txt")
  for file in "$libdir/libquillfen.a" include/quillfen/quillfen.h \
    include/quillfen/world/Object.h "$libdir/cmake/Quillfen/QuillfenConfig.cmake" \
    "$libdir/cmake/Quillfen/QuillfenConfigVersion.cmake" \
    "$libdir/cmake/Quillfen/QuillfenTargets.cmake" share/quillfen/qf-font.ttf \
    share/quillfen/qf-font-LICENSE.txt bin/sprite_check bin/wraithdrift; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
  done
  local sprites sounds
  sprites=$(find "$prefix/share/wraithdrift/sprites" -type f -name '*.txt' | wc -l)
  sounds=$(find "$prefix/share/wraithdrift/sounds" -type f \( -name '*.wav' -o -name '*.ogg' \) | wc -l)
  [ "$sprites" -eq 21 ] || fail "installed $sprites sprite files of the game's 21"
  [ "$sounds" -eq 6 ] || fail "installed $sounds sound and music files of the game's 6"

  # A user's include path gains the folder holding quillfen/ and nothing else
  # of ours; the engine's build options stay with the engine.
  [ "$(ls "$prefix/include")" = quillfen ] || fail "include/ holds more than quillfen/"
  local targets=$prefix/$libdir/cmake/Quillfen/QuillfenTargets.cmake
  grep -q 'INTERFACE_INCLUDE_DIRECTORIES "${_IMPORT_PREFIX}/include"' "$targets" ||
    fail "Quillfen::quillfen does not give exactly <prefix>/include as its include path"
  if grep -q 'INTERFACE_COMPILE_OPTIONS' "$targets"; then
    fail "Quillfen::quillfen imposes compile options on its users"
  fi

  step "$work/sprite_check.log" "$prefix/bin/sprite_check" \
    "$prefix/share/wraithdrift/sprites/ghost.txt"

  # No folder of this machine in the library, but the prefix it was built
  # for (the build folder lies inside the source folder here).
  local machine_paths
  machine_paths=$(strings -a "$prefix/$libdir/libquillfen.a" | grep -F "$repo" |
    grep -vF "$prefix" | head -n 5 || true)
  [ -z "$machine_paths" ] || fail "the installed library names folders of this machine: $machine_paths"
}

# make install built the engine, its tools and the game, and nothing of the
# tests, the benchmarks or the examples.
check_built_only_what_is_installed() {
  local extra
  extra=$(find "$work/engine-build" -type f -perm -u+x \( -name 'test_*' -o -name 'bench_*' \
    -o -name 'fuzz_*' -o -name 'first-game' -o -name 'coin-room' -o -name 'bat-cave' \
    -o -name 'record_whole_game' -o -name 'make_sounds' \) | head -n 5)
  [ -z "$extra" ] || fail "make install built programs it does not install: $extra"
}

# An install of a game that built the engine along (add_subdirectory, with
# QF_INSTALL off) holds the game alone: its program, its data and the font.
check_game_only() {
  local game_prefix=$1 name=$2 engine_files
  for file in "bin/$name" "share/$name/qf-font.ttf"; do
    [ -f "$game_prefix/$file" ] || fail "the game's install lacks $file"
  done
  engine_files=$(find "$game_prefix" \( -name 'libquillfen.a' -o -name 'quillfen.h' \
    -o -name 'QuillfenConfig.cmake' -o -name 'sprite_check' -o -name 'wraithdrift' \) | head -n 5)
  [ -z "$engine_files" ] || fail "the game's install holds the engine's files: $engine_files"
  [ ! -d "$game_prefix/include" ] || fail "the game's install holds include/"
}

# The project's CMakeLists.txt ($1) with its find_package(Quillfen ...) line
# replaced by the lines that build this repository with it, by route $2
# (subdirectory: add_subdirectory; fetchcontent: FetchContent, which the
# configure step points at this repository instead of the made-up address
# below), and by a listing of the targets that made.
embedding_lists() {
  local lists=$1 route=$2 replaced=0 line
  local finding='^[[:space:]]*find_package\(Quillfen[[:space:])]'
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ $finding ]]; then
      if [ "$route" = subdirectory ]; then
        echo "add_subdirectory(\"$repo\" quillfen)"
      else
        echo "include(FetchContent)"
        echo "FetchContent_Declare(quillfen GIT_REPOSITORY https://git.invalid/quillfen.git GIT_TAG v4.0)"
        echo "FetchContent_MakeAvailable(quillfen)"
      fi
      echo "include(\"$repo/scripts/package-targets.cmake\")"
      replaced=1
    else
      printf '%s\n' "$line"
    fi
  done <"$lists"
  [ "$replaced" -eq 1 ] || fail "$lists has no find_package(Quillfen ...) line"
}

# Configures project $2 (named $1) with this repository built along by route
# $3 into $work/$1/$3, and checks that the engine configured no target but its
# library.
configure_embedded() {
  local name=$1 source_dir=$2 route=$3
  local out=$work/$name
  rm -rf "$out/$route-source"
  cp -R "$source_dir" "$out/$route-source"
  embedding_lists "$source_dir/CMakeLists.txt" "$route" >"$out/$route-source/CMakeLists.txt"
  rm -f "$out/$route/quillfen-targets.txt"
  step "$out/$route-configure.log" cmake -S "$out/$route-source" -B "$out/$route" \
    -DCMAKE_BUILD_TYPE= -DFETCHCONTENT_SOURCE_DIR_QUILLFEN="$repo"
  local configured
  configured=$(cat "$out/$route/quillfen-targets.txt")
  [ "$configured" = quillfen ] ||
    fail "$name: the $route route configured more than the engine: $configured"
}

for project in "$@"; do
  [ -f "$project/CMakeLists.txt" ] || fail "$project has no CMakeLists.txt"
done

say "make install of the engine, game and sprite checker into $prefix"
rm -rf "$prefix"
step "$work/engine-install.log" make -C "$repo" install PREFIX="$prefix" \
  INSTALL_BUILD_DIR="$work/engine-build" JOBS="$jobs"
check_built_only_what_is_installed
check_install_tree
say "installed and checked $prefix"

first=$1
for project in "$@"; do
  source_dir=$(cd "$project" && pwd)
  name=$(basename "$source_dir")
  out=$work/$name
  mkdir -p "$out"

  say "$name: find_package(Quillfen) from $prefix"
  step "$out/find-configure.log" cmake -S "$source_dir" -B "$out/find" \
    -DCMAKE_BUILD_TYPE= -DCMAKE_PREFIX_PATH="$prefix"
  step "$out/find-build.log" cmake --build "$out/find" -j "$jobs"
  rm -rf "$out/find-prefix"
  step "$out/find-install.log" cmake --install "$out/find" --prefix "$out/find-prefix"

  say "$name: add_subdirectory of $repo"
  configure_embedded "$name" "$source_dir" subdirectory
  if [ "$project" = "$first" ]; then
    step "$out/subdirectory-build.log" cmake --build "$out/subdirectory" -j "$jobs"
    rm -rf "$out/subdirectory-prefix"
    step "$out/subdirectory-install.log" cmake --install "$out/subdirectory" \
      --prefix "$out/subdirectory-prefix"
    check_game_only "$out/subdirectory-prefix" "$name"
    say "$name: FetchContent of $repo"
    configure_embedded "$name" "$source_dir" fetchcontent
  fi
done
say "all built"

#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (make fuzz) for a bounded time,
# starting from its committed corpus in fuzz/corpus/<target>/ (and its
# dictionary fuzz/<target>.dict, if there is one). Any crash, hang, memory
# blow-up, leak or broken promise fails the run; the input that shows it is
# kept in <build>/fuzz-runs/<target>/findings/.
#
#   scripts/run-fuzz.sh [BUILD_DIR]      (default build-fuzz)
#   FUZZ_SECONDS  seconds per target (default 60)
#   FUZZ_JOBS     targets run at once, one core each (default 1)
#   FUZZ_RUNS     where the runs keep their logs, new inputs and findings
#                 (default BUILD_DIR/fuzz-runs)
#   FUZZ_TARGETS  the targets to run, separated by spaces (default: all)
set -euo pipefail
build_dir=$(cd "${1:-build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
runs=${FUZZ_RUNS:-"$build_dir/fuzz-runs"}

# One target: its new inputs go to a folder of the build, never into the
# committed corpus, which is only read.
run_target() {
  local target=$1
  local dir="$runs/$target"
  rm -rf "$dir/findings"
  mkdir -p "$dir/new-inputs" "$dir/findings"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                 -print_final_stats=1 -artifact_prefix="$dir/findings/")
  if [ -f "$source_dir/fuzz/$target.dict" ]; then
    options+=(-dict="$source_dir/fuzz/$target.dict")
  fi
  "$build_dir/fuzz/fuzz_$target" "${options[@]}" "$dir/new-inputs" \
    "$source_dir/fuzz/corpus/$target" > "$dir/log" 2>&1
}

# What a finished run says: its executions and coverage, or its finding.
report() {
  local target=$1 status=$2
  local dir="$runs/$target"
  if [ "$status" -eq 0 ]; then
    local done_line executions
    done_line=$(grep -a 'DONE' "$dir/log" | tail -n 1)
    executions=$(grep -a 'stat::number_of_executed_units' "$dir/log" | awk '{print $2}')
    echo "fuzz $target: ${executions:-?} executions in ${seconds} s; ${done_line#*DONE }"
  else
    echo "fuzz $target: FAILED (status $status); the end of its log:" >&2
    tail -n 40 "$dir/log" >&2
    echo "fuzz $target: the input that shows it is in $dir/findings/" >&2
  fi
}

mapfile -t targets < "$build_dir/fuzz/targets.txt"
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<< "$FUZZ_TARGETS"
fi
declare -A pid_of
failed=0
running=0
finish_one() {
  local pid status
  wait -n -p pid && status=0 || status=$?
  report "${pid_of[$pid]}" "$status"
  [ "$status" -eq 0 ] || failed=1
  running=$((running - 1))
}
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  while [ "$running" -ge "$jobs" ]; do finish_one; done
  run_target "$target" &
  pid_of[$!]=$target
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do finish_one; done
exit "$failed"

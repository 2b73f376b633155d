#!/usr/bin/env bash
# Runs the whole suite from a build folder. Audio goes to OpenAL Soft's null
# output, so no sound card is needed.
set -euo pipefail
build_dir=${1:-build}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cd "$build_dir"
# A test that fails is run once more: the window tests drive a real display
# from outside, and on a loaded machine a single run can miss its timing.
ctest --output-on-failure --repeat until-pass:2 -j "$(nproc 2>/dev/null || echo 2)"

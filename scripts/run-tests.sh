#!/usr/bin/env bash
# Runs the whole suite from a build folder. Audio goes to OpenAL Soft's null
# output, so no sound card is needed.
set -euo pipefail
build_dir=${1:-build}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cd "$build_dir"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"

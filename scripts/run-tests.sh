#!/usr/bin/env bash
# Runs the whole suite from a build folder. No sound card is needed: no
# audio device opens unless a test asks for OpenAL Soft's null output.
set -euo pipefail
build_dir=${1:-build}
export ALSOFT_DRIVERS=qf-no-such-driver
cd "$build_dir"
# A test that fails is run once more: the window tests drive a real display
# from outside, and on a loaded machine a single run can miss its timing.
ctest --output-on-failure --repeat until-pass:2 -j "$(nproc 2>/dev/null || echo 2)"

#!/usr/bin/env bash
# Runs the whole suite from a build folder. No sound card is needed: no
# audio device opens unless a test asks for OpenAL Soft's null output.
#
# A test that fails is run once more: the window tests drive a real display
# from outside, and on a loaded machine a single run can miss its timing.
# Nothing is hidden by that: every test that needed its second run is named
# at the end, with its first failure kept in Testing/retried.log, and the
# names go to Testing/retried.txt; a test that fails twice fails the suite.
set -euo pipefail
build_dir=${1:-build}
export ALSOFT_DRIVERS=qf-no-such-driver
cd "$build_dir"
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p Testing
rm -f Testing/retried.txt Testing/retried.log

first_status=0
ctest --output-on-failure -j "$jobs" 2>&1 | tee Testing/first-run.log || first_status=$?
if [ "$first_status" -eq 0 ]; then
  echo "run-tests: every test passed at its first run"
  exit 0
fi

failed=Testing/Temporary/LastTestsFailed.log
if [ ! -s "$failed" ]; then
  echo "run-tests: ctest failed ($first_status) without naming a failed test" >&2
  exit "$first_status"
fi
cut -d: -f2- "$failed" >Testing/retried.txt
# What each failed test printed the first time.
while IFS= read -r name; do
  echo "=== first run of $name"
  awk -v name="$name" '
    showing && (/^ *Start [0-9]+: / || /^ *[0-9]+\/[0-9]+ Test / || /tests passed/) { showing = 0 }
    index($0, "Test #") && index($0, ": " name " ") { showing = 1 }
    showing' Testing/first-run.log
done <Testing/retried.txt >Testing/retried.log

echo "run-tests: $(wc -l <Testing/retried.txt) test(s) failed at their first run; running them again:"
sed 's/^/run-tests:   /' Testing/retried.txt
second_status=0
ctest --rerun-failed --output-on-failure -j "$jobs" || second_status=$?
echo "run-tests: RETRIED $(wc -l <Testing/retried.txt) test(s) after a first failure (names in" \
  "$build_dir/Testing/retried.txt, first failures in $build_dir/Testing/retried.log):"
sed 's/^/run-tests:   retried: /' Testing/retried.txt
exit "$second_status"

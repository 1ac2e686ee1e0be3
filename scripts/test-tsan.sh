#!/usr/bin/env bash
# The GoogleTest cases that run real threads, under ThreadSanitizer, in a build folder of
# their own (<build>/tsan, CMake option DW_TSAN). Only the test program is built and only
# the threaded cases run (the exports called from other threads and the tables they share),
# so that the run stays short; any report of a race fails it.
#
#   scripts/test-tsan.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."

filter=${1:-'WorkerThreadsTest.*:LanguageTablesDeathTest.*'}
build_root=${DW_BUILD_ROOT:-build}
dir=${DW_TSAN_BUILD:-$build_root/tsan}
jobs=${DW_JOBS:-2}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

start=$SECONDS
echo "== building the tests with ThreadSanitizer in $dir"
cmake -S . -B "$dir" "${generator[@]}" -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDW_TSAN=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target duskwizard_tests
built=$SECONDS

# A race ends the process that found it (a death test's own process too), with its report.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
log=$dir/tsan-run.log
echo "== running the threaded tests under ThreadSanitizer ($filter)"
status=0
"$dir/duskwizard_tests" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
ran=$SECONDS
grep -E '^\[  (PASSED|FAILED) ' "$log" || true
if ((status != 0)) || grep -q 'WARNING: ThreadSanitizer' "$log"; then
  echo "!! ThreadSanitizer run failed; its findings ($log):"
  grep -E '^\[  FAILED  \]|WARNING: ThreadSanitizer|SUMMARY' "$log" | head -40 || true
  tail -40 "$log"
  status=1
fi
echo "   ThreadSanitizer build $((built - start)) s, run $((ran - built)) s"
exit "$status"

#!/usr/bin/env bash
# The README's test command, and CI's (.ci/run): installs what is missing and builds each
# thing once.
#   1. build/ (scripts/build.sh): Release with -Werror and the tests; the whole suite there,
#      the naming check (naming_check) among it.
#   2. The two Debian packages made from that same build/ with cpack, installed and run
#      (scripts/test-packages.sh). TAVIMO_PACKAGE_RUN=0 leaves them out.
#   3. build-asan/: the code that handles memory, threads and files under AddressSanitizer
#      and UndefinedBehaviorSanitizer, with its suites; the GUI and QGIS suites stay out
#      (scripts/test-sanitizers.sh). TAVIMO_SANITIZER_RUN=0 leaves it out.
#   4. build-tsan/: the engine's and the analysis model's tests under ThreadSanitizer
#      (scripts/test-thread-sanitizer.sh). TAVIMO_THREAD_SANITIZER_RUN=0 leaves it out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# A machine shared with other work can hold up a window manager: the real-window suite gets
# a second try, and a pass on it is reported as "Skipped", not as passed
# (tests/app/run_real_windows.sh). TAVIMO_REAL_WINDOWS_TRIES=1 gives it one.
export TAVIMO_REAL_WINDOWS_TRIES="${TAVIMO_REAL_WINDOWS_TRIES:-2}"
status=0
(cd build && ctest --output-on-failure --parallel "${TAVIMO_BUILD_JOBS:-$(nproc)}" --timeout 600) || status=$?
grep -h "passed only on try" build/Testing/Temporary/LastTest.log >&2 || true
[ "$status" -eq 0 ] || exit "$status"

if [ "${TAVIMO_PACKAGE_RUN:-1}" != 0 ]; then
  bash scripts/test-packages.sh
fi
if [ "${TAVIMO_SANITIZER_RUN:-1}" != 0 ]; then
  bash scripts/test-sanitizers.sh
fi
if [ "${TAVIMO_THREAD_SANITIZER_RUN:-1}" != 0 ]; then
  bash scripts/test-thread-sanitizer.sh
fi

#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and run there. Any report fails the run: undefined behaviour stops the
# program, and leaks fail the test that leaks, except the few in system libraries listed in
# scripts/lsan-suppressions.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TAVIMO_BUILD_JOBS:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMO_SANITIZE=address,undefined -DTAVIMO_BUILD_BENCHMARKS=OFF -DTAVIMO_WERROR=ON "$@" >/dev/null
cmake --build build-asan --parallel "$jobs"

# Full stacks on every allocation: Debian's Qt has no frame pointers, and the suppressions
# must see which Qt function allocated.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure --parallel "$jobs" --timeout 1200 \
  -E '^(qgis_(desktop_run|desktop_run_de|real_window_run|process_run)|app_real_window_test)$'

# The real-window suite under Xvfb: every memory error and undefined behaviour counts, but
# Qt's xcb platform keeps its native windows, fonts and palettes for the life of the process,
# and what hangs off them cannot be told from a leak; the same code runs leak-checked
# offscreen in the other tests. Alone, so that no other test's load slows its clicks.
ASAN_OPTIONS="detect_leaks=0:check_initialization_order=1" \
  ctest --output-on-failure --timeout 1200 -R '^app_real_window_test$'

# The QGIS desktop and qgis_process are not built with the sanitizers: the runtime goes in
# first so that they can load the instrumented plug-in. QGIS's own leaks are none of this run's
# business there, so leak checking is off for that one test.
LD_PRELOAD="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)" \
  ASAN_OPTIONS="detect_leaks=0" ctest --output-on-failure --timeout 1200 -R '^qgis_(desktop_run|desktop_run_de|real_window_run|process_run)$'

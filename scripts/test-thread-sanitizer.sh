#!/usr/bin/env bash
# The engine's tests built with ThreadSanitizer into build-tsan/ and run there: the window
# scheduler, its passes (the weighted sum, the uncertainty maps) and the weight sampling run
# on several threads, and any data race or lock-order report fails the run. Only the tests
# of the engine and of the analysis model are built, so this takes minutes, not the whole
# tree's build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TAVIMO_BUILD_JOBS:-$(nproc)}"
tests=(algebra_engine_test algebra_uncertainty_maps_test algebra_pass_failures_test algebra_block_layout_test
  algebra_expression_test tavimo_analysis_test)
source scripts/ccache-env.sh
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMO_SANITIZE=thread -DTAVIMO_BUILD_BENCHMARKS=OFF -DTAVIMO_WITH_QGIS=OFF -DTAVIMO_WERROR=ON \
  "${tavimo_compiler_launcher[@]}" "$@" >/dev/null
cmake --build build-tsan --parallel "$jobs" --target "${tests[@]}"

# halt_on_error: a race stops the test, so that ctest counts it as failed, not only printed.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan-suppressions.txt"
cd build-tsan
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
ctest --output-on-failure --parallel "$jobs" --timeout 1200 -R "$pattern"

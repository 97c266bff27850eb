#!/usr/bin/env bash
# The code that handles memory, threads and files, built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and tested there: every suite except
#   - the GUI suites: those run on Qt's offscreen platform (tavimo_add_test(... QT), the
#     widgets of the wizard, the dialogs and tavimo-map) and the real-window suite; the
#     analysis, engine, file and map code under them runs here in the other suites;
#   - the QGIS suites: the plug-in is not configured here (TAVIMO_WITH_QGIS=OFF);
#   - the layering tests and the naming check, which read the source, not run it.
# Only what the chosen suites run is compiled (their test programs, bin/tavimo, ...). Any
# report fails the run: undefined behaviour stops the program, and leaks fail the test that
# leaks, except the few in system libraries listed in scripts/lsan-suppressions.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TAVIMO_BUILD_JOBS:-$(nproc)}"
source scripts/ccache-env.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVIMO_SANITIZE=address,undefined -DTAVIMO_BUILD_BENCHMARKS=OFF -DTAVIMO_WITH_QGIS=OFF -DTAVIMO_WERROR=ON \
  "${tavimo_compiler_launcher[@]}" "$@" >/dev/null

# Writes the chosen suites' names to build-asan/sanitized-tests.txt and prints the files to
# build for them: a suite's own program (named as the suite) and every file of its command
# line that the build makes.
ninja -C build-asan -t targets all | sed 's/: .*//' >build-asan/targets.txt
outputs=$(ctest --test-dir build-asan -N --show-only=json-v1 | python3 -c '
import json, os, sys
build = os.path.realpath("build-asan")
targets = set(open(os.path.join(build, "targets.txt")).read().split())
chosen, made = [], set()
for test in json.load(sys.stdin)["tests"]:
    name, command = test["name"], test.get("command") or []
    environment = [value for p in test.get("properties", []) if p["name"] == "ENVIRONMENT" for value in p["value"]]
    if any(v.startswith("QT_QPA_PLATFORM=") for v in environment) or any("real_windows" in a for a in command):
        continue  # GUI
    if name.startswith("layering_") or name == "naming_check":
        continue
    chosen.append(name)
    made.update(a for a in [name] + [os.path.relpath(os.path.realpath(a), build) for a in command] if a in targets)
if not chosen or not made:
    sys.exit("tavimo: no suite left to run under the sanitizers")
open(os.path.join(build, "sanitized-tests.txt"), "w").write("".join(n + "\n" for n in chosen))
print("\n".join(sorted(made)))
')
# shellcheck disable=SC2086 # one file per line, none with spaces
cmake --build build-asan --parallel "$jobs" -- $outputs
chosen="^($(paste -sd '|' build-asan/sanitized-tests.txt))\$"

# Full stacks on every allocation: Debian's Qt has no frame pointers, and the suppressions
# must see which Qt function allocated.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure --parallel "$jobs" --timeout 1200 -R "$chosen"

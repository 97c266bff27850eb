#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# Second step: the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/. TAVIMO_SANITIZER_RUN=0 leaves it out of a quick local check.
if [ "${TAVIMO_SANITIZER_RUN:-1}" != 0 ]; then
  bash scripts/test-sanitizers.sh
fi
# Last: the two Debian packages in a Release build (build-deb/), installed and run.
# TAVIMO_PACKAGE_RUN=0 leaves it out.
if [ "${TAVIMO_PACKAGE_RUN:-1}" != 0 ]; then
  bash scripts/test-packages.sh
fi

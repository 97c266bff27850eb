#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# The build a packager makes from the README (Release, every target), here with -Werror.
# It compiles while the suite runs, at low priority: it takes the cores the tests leave
# idle. TAVIMO_RELEASE_BUILD=0 leaves it out of a quick local check.
release=
if [ "${TAVIMO_RELEASE_BUILD:-1}" != 0 ]; then
  mkdir -p build-release
  # In a session of its own, so that a failed suite stops the whole build with it.
  setsid nice -n 10 bash scripts/build-release.sh >build-release/build.log 2>&1 &
  release=$!
  trap '[ -n "$release" ] && kill -- "-$release" 2>/dev/null || true' EXIT
fi
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
if [ -n "$release" ]; then
  if ! wait "$release"; then
    release=
    tail -n 60 build-release/build.log >&2
    echo "tavimo: the Release build failed (build-release/build.log)" >&2
    exit 1
  fi
  release=
  echo "tavimo: the Release build compiles (build-release/)"
fi

# Second step: the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-asan/. TAVIMO_SANITIZER_RUN=0 leaves it out of a quick local check.
if [ "${TAVIMO_SANITIZER_RUN:-1}" != 0 ]; then
  bash scripts/test-sanitizers.sh
fi
# The engine's tests under ThreadSanitizer, in build-tsan/ (about 2.5 minutes of compiling on
# one core, 15 seconds of tests). TAVIMO_THREAD_SANITIZER_RUN=0 leaves it out.
if [ "${TAVIMO_THREAD_SANITIZER_RUN:-1}" != 0 ]; then
  bash scripts/test-thread-sanitizer.sh
fi
# Last: the two Debian packages in a Release build (build-deb/), installed and run.
# TAVIMO_PACKAGE_RUN=0 leaves it out.
if [ "${TAVIMO_PACKAGE_RUN:-1}" != 0 ]; then
  bash scripts/test-packages.sh
fi

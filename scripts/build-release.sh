#!/usr/bin/env bash
# Configures and builds tavimo as the README tells packagers to (Release), into
# build-release/, with warnings as errors: proof that the optimised build compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIMO_WERROR=ON "$@" >/dev/null
cmake --build build-release --parallel "${TAVIMO_BUILD_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Configures and builds tavimo into build/ (executables in build/bin/): the one build the
# scripts make of the whole tree. Release, as packagers build it, with warnings as errors,
# the tests, the naming check, and the install prefix /usr of the Debian packages, which
# scripts/test-packages.sh makes from this same folder. Through ccache when installed
# (scripts/ccache-env.sh). Arguments go to the cmake configure line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache-env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTAVIMO_WERROR=ON -DTAVIMO_NAMING_CHECK=ON "${tavimo_compiler_launcher[@]}" "$@" >/dev/null
cmake --build build --parallel "${TAVIMO_BUILD_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Configures and builds tavimo into build/ (executables in build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_WERROR=ON -DTAVIMO_NAMING_CHECK=ON "$@" >/dev/null
cmake --build build --parallel "$(nproc)"

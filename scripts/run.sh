#!/usr/bin/env bash
# The README's main job: installs what is missing, builds, and runs tavimo on the sample.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/tavimo weights samples/saaty3.txt

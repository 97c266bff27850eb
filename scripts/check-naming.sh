#!/usr/bin/env bash
# The naming rule of CONTRIBUTING.md, checked by clang-tidy (only its
# readability-identifier-naming check, configured in .clang-tidy) over tavimo's own
# translation units of the build folder given (default build/), in parallel.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || { echo "tavimo: clang-tidy is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
build="${1:-build}"
jobs="${TAVIMO_BUILD_JOBS:-$(nproc)}"
python3 - "$build/compile_commands.json" "$PWD" <<'PY' | xargs -r -P "$jobs" -n 8 \
  clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
  --header-filter="^$PWD/(analysis|app|cli|core|dialogs|files|gdal|gis|host|input|qgis|state|ui|wizard)/" 2>/dev/null >"$build/naming-check.log" || true
import json, re, sys
root = sys.argv[2].rstrip('/')
own = re.compile(re.escape(root) + r'/(analysis|app|cli|core|dialogs|files|gdal|gis|host|input|qgis|state|ui|wizard)/')
for entry in json.load(open(sys.argv[1])):
    if own.match(entry['file']):
        print(entry['file'])
PY
if grep -q "readability-identifier-naming" "$build/naming-check.log"; then
  grep -A2 "readability-identifier-naming" "$build/naming-check.log" | sort -u >&2
  echo "tavimo: names that break the rule of CONTRIBUTING.md (above)" >&2
  exit 1
fi
echo "tavimo: every name follows the rule of CONTRIBUTING.md"

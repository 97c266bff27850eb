#!/usr/bin/env bash
# The README's main job: installs what is missing, builds, and opens the desktop host
# tavimo-map on the sample map. Without a display it says so, and how to go on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'MESSAGE'
tavimo is built, but there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set),
so the desktop host tavimo-map cannot open its window. Either

  run it on a virtual X display (nothing is shown; useful for scripted checks):
    xvfb-run -a build/bin/tavimo-map samples/suitability.tmap

  or run the sample analysis without any window: weights, result raster, report, quicklook:
    build/bin/tavimo run samples/analysis.json

On a desktop, `bash scripts/run.sh` opens tavimo-map on the sample map; press "AHP".
MESSAGE
  exit 0
fi
exec build/bin/tavimo-map samples/suitability.tmap

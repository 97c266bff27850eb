#!/usr/bin/env bash
# The README's main job: installs what is missing, builds, and opens the desktop host
# tavimo-map on the sample map. Without a display it says so, and how to go on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<'MESSAGE'
tavimo is built, but there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set),
so the desktop host tavimo-map cannot open its window. To see it on a virtual X display:
    xvfb-run -a build/bin/tavimo-map samples/suitability.tmap
On a desktop, `bash scripts/run.sh` opens tavimo-map on the sample map; press "AHP".

Running the same analysis without a window instead (samples/analysis.json):
    build/bin/tavimo run --overwrite samples/analysis.json

MESSAGE
  # The sample's own outputs (samples/suitability.*) are replaced on every run.
  exec build/bin/tavimo run --overwrite samples/analysis.json
fi
exec build/bin/tavimo-map samples/suitability.tmap

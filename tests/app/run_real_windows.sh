#!/usr/bin/env bash
# Runs a test program on a display of its own (Xvfb) with a window manager (openbox), so
# that windows are mapped, placed, activated and stacked as on a desktop and modal dialogs
# run their real event loops.
#
#   run_real_windows.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

if [ -z "${TAVIMO_REAL_WINDOWS_DISPLAY:-}" ]; then
  # A random first display number: xvfb-run -a alone races with other tests starting theirs.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x800x24" \
    env TAVIMO_REAL_WINDOWS_DISPLAY=1 "$0" "$@"
fi

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
# The manager announces itself on the root window; windows mapped before that are not managed.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
"$@"

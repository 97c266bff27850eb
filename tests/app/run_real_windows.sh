#!/usr/bin/env bash
# Runs a test program on a display of its own (Xvfb) with a window manager (openbox), so
# that windows are mapped, placed, activated and stacked as on a desktop and modal dialogs
# run their real event loops.
#
#   run_real_windows.sh PROGRAM [ARGUMENTS...]
#
# One try, by default: its result is the test's. TAVIMO_REAL_WINDOWS_TRIES=2 (an opt-in of
# the caller's, as scripts/test.sh makes on a machine shared with other work) runs a failed
# run once more on a display of its own, keeping both runs' output: a window manager's
# timing can fail a run that the second passes, and a real fault fails both. A pass on a
# later try is not a pass: it ends with status 75, which CTest reports as "Skipped"
# (SKIP_RETURN_CODE in tests/app/CMakeLists.txt), in the test's result and the summary.
set -euo pipefail
readonly kPassedOnRetry=75

if [ -z "${TAVIMO_REAL_WINDOWS_DISPLAY:-}" ]; then
  tries=${TAVIMO_REAL_WINDOWS_TRIES:-1}
  for try in $(seq "$tries"); do
    # A random first display number: xvfb-run -a alone races with other tests starting theirs.
    if xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x800x24" \
      env TAVIMO_REAL_WINDOWS_DISPLAY=1 "$0" "$@"; then
      [ "$try" -eq 1 ] && exit 0
      echo "tavimo: the real-window run failed on try 1 and passed only on try $try of $tries:" \
        "reported as skipped, not passed; the failure above is timing to look into" >&2
      exit "$kPassedOnRetry"
    fi
    [ "$try" -lt "$tries" ] && echo "tavimo: the real-window run failed (try $try of $tries); once more on a fresh display" >&2
  done
  exit 1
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

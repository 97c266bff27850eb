#!/usr/bin/env bash
# One unattended run of the real QGIS with the tavimo plug-in enabled in a fresh profile:
# start, trigger AHP under Plugins > Developer Samples, go through the wizard on the
# sample map, check the result layer, take screenshots, exit.
#
#   run_qgis.sh PLUGIN_FOLDER SAMPLES_FOLDER WORK_FOLDER [SCREENSHOT_FOLDER]
#
# TAVIMO_QGIS_DRIVE names another script of this folder to run inside QGIS in place of
# drive_wizard.py (real_windows: the wizard's cases driven by mouse and keyboard); such a script
# writes its own findings into the report.
#
# PLUGIN_FOLDER holds libtavimoplugin.so (the real file: QGIS skips symlinks). Results
# go to WORK_FOLDER/data/tavimo/results: not under the system temp folder, or QGIS asks
# about temporary layers on exit and the run never ends.
set -euo pipefail

plugin_folder=$(realpath "$1")
samples=$(realpath "$2")
work=$(realpath -m "$3")
screenshots=$(realpath -m "${4:-$work}")
here=$(dirname "$(realpath "$0")")

# TAVIMO_QGIS_PYTHON_PLUGINS names a folder of Python plug-ins whose tavimo_processing is
# enabled too (the provider's entry in the Processing options comes from it).
python_plugin=
if [ -n "${TAVIMO_QGIS_PYTHON_PLUGINS:-}" ]; then
  export QGIS_PLUGINPATH="$TAVIMO_QGIS_PYTHON_PLUGINS"
  python_plugin=tavimo_processing
fi

rm -rf "$work"
mkdir -p "$work/profiles/default/QGIS" "$work/data" "$screenshots"
cat > "$work/profiles/default/QGIS/QGIS3.ini" <<INI
[Plugins]
libtavimoplugin=true

[PythonPlugins]
${python_plugin:+$python_plugin=true}

[plugins]
searchPathsForPlugins=$plugin_folder

[qgis]
checkVersion=false
showTips322=false
allowVersionCheck=false

[core]
NewsFeed\httpsfeedqgisorg\disabled=true
INI

# TAVIMO_QGIS_LANG=de runs QGIS in German (its own --lang), screenshots named *-de.png.
language=${TAVIMO_QGIS_LANG:-}
export TAVIMO_QGIS_LANG="$language"
export TAVIMO_QGIS_RUN_DIR="$work"
export TAVIMO_SAMPLES="$samples"
export TAVIMO_SCREENSHOTS="$screenshots"
export XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=xcb

drive=${TAVIMO_QGIS_DRIVE:-drive_wizard}
status=0
# On a display of its own with a window manager, as the other real-window tests run, so that
# the wizard's dialogs are managed windows in real nested modal loops.
# The bound is for a QGIS that never ends; a busy machine takes well over a minute to start it.
timeout 240 "$here/../../app/run_real_windows.sh" \
  qgis --profiles-path "$work" --noversioncheck --nologo ${language:+--lang "$language"} \
       --code "$here/$drive.py" >"$work/qgis.log" 2>&1 || status=$?
if [ ! -f "$work/report.json" ]; then
  echo "QGIS ended (status $status) without a report; its log:" >&2
  tail -n 40 "$work/qgis.log" >&2
  if [ -f "$work/steps.log" ]; then
    echo "The last steps it took:" >&2
    tail -n 5 "$work/steps.log" >&2
  fi
  exit 1
fi
if [ "$drive" = drive_wizard ]; then
  python3 "$here/check_report.py" "$work/report.json"
else
  python3 "$here/check_findings.py" "$work/report.json"
fi
if grep -q "Recursive call detected" "$work/qgis.log"; then
  echo "A dialog's modal loop was entered twice (QDialog::exec: Recursive call detected); QGIS's log:" >&2
  grep -n "Recursive" "$work/qgis.log" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # The run itself went well, so this is QGIS going down badly: unload and exit must be clean.
  echo "QGIS exited with status $status after the run; its log:" >&2
  tail -n 40 "$work/qgis.log" >&2
  exit 1
fi

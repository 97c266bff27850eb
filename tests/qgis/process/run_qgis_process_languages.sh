#!/usr/bin/env bash
# The tavimo algorithms through qgis_process in the language of QGIS's profile, English or
# German: the report of the weighted overlay is tavimo run's, byte for byte, with "." in
# its numbers whatever the language; relative outputs land in the folder qgis_process runs
# in and are reported there; the algorithm's help and a refusal are in the profile's
# language.
#
#   run_qgis_process_languages.sh PYTHON_PLUGIN_FOLDER TAVIMO_PROGRAM SAMPLES_FOLDER WORK_FOLDER en|de
#
# qgis_process has no --lang: QGIS takes its language from the profile's settings.
set -euo pipefail

plugins=$(realpath "$1")
tavimo=$(realpath "$2")
samples=$(realpath "$3")
work=$(realpath -m "$4")
language=$5
qgis_process=${TAVIMO_QGIS_PROCESS:-$(command -v qgis_process.bin || command -v qgis_process)}

rm -rf "$work"
profile="$work/home/data/QGIS/QGIS3/profiles/default/QGIS"
mkdir -p "$profile" "$work/reference" "$work/study"
case "$language" in
  de) printf '[locale]\noverrideFlag=true\nuserLocale=de\nglobalLocale=de_DE\n' >"$profile/QGIS3.ini" ;;
  en) printf '[locale]\noverrideFlag=true\nuserLocale=en_US\nglobalLocale=en_US\n' >"$profile/QGIS3.ini" ;;
  *) echo "unknown language $language" >&2; exit 2 ;;
esac
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export QT_QPA_PLATFORM=offscreen QGIS_PLUGINPATH="$plugins"

fail() {
  echo "FAILED ($language): $*" >&2
  exit 1
}
run_process() {
  "$qgis_process" "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; fail "qgis_process $*"; }
}
# The text, in the language of the run.
said() {
  if [ "$language" = de ]; then echo "$2"; else echo "$1"; fi
}

run_process plugins enable tavimo_processing

# The reference report: tavimo run on the sample analysis over its scored criteria.
names=(slope landuse road_distance river_distance soil)
for name in "${names[@]}"; do cp "$samples/$name.tif" "$work/reference/" && cp "$samples/$name.tif" "$work/study/"; done
cp "$samples/scored.json" "$work/reference/analysis.json"
(cd "$work/reference" && "$tavimo" run --quiet analysis.json)

# Relative criteria, analysis file and outputs, in the folder of the study.
cd "$work/study"
cp "$samples/scored.json" analysis.json
criteria=()
for name in "${names[@]}"; do criteria+=("CRITERIA=$name.tif"); done
run_process run tavimo:weightedoverlay -- "${criteria[@]}" ANALYSIS=analysis.json OUTPUT=suitability.tif \
  REPORT=suitability.txt
grep -qF "OUTPUT:	$work/study/suitability.tif" "$work/last.log" || fail "relative OUTPUT: $(cat "$work/last.log")"
grep -qF "REPORT:	$work/study/suitability.txt" "$work/last.log" || fail "relative REPORT: $(cat "$work/last.log")"
[ -s "$work/study/suitability.tif" ] || fail "no result in the working folder"
cmp -s suitability.txt "$work/reference/suitability.txt" || fail "the report differs from tavimo run's"
if grep -qE '[0-9],[0-9]' suitability.txt; then fail "a decimal comma in the report: $(cat suitability.txt)"; fi

# The algorithm's help and a refusal, in the profile's language.
run_process help tavimo:weightedoverlay
title=$(said "AHP weighted overlay (tavimo:weightedoverlay)" "AHP gewichtete Überlagerung (tavimo:weightedoverlay)")
grep -qF "$title" "$work/last.log" || fail "expected \"$title\" in: $(head -5 "$work/last.log")"
if "$qgis_process" run tavimo:runanalysis -- ANALYSIS=analysis.json >"$work/last.log" 2>&1; then
  fail "runanalysis replaced the overlay's outputs without OVERWRITE"
fi
refusal=$(said "\"$work/study/suitability.tif\" exists already; choose another path or tick \"Replace existing outputs\" (OVERWRITE) to replace it" \
  "\"$work/study/suitability.tif\" existiert bereits; wählen Sie einen anderen Pfad oder kreuzen Sie \"Vorhandene Ausgaben ersetzen\" (OVERWRITE) an, um es zu ersetzen")
grep -qF "analysis.json: output.raster: $refusal" "$work/last.log" || fail "expected \"$refusal\" in: $(cat "$work/last.log")"
echo "qgis_process ($language): the report, relative outputs and texts as expected"

#!/usr/bin/env bash
# The tavimo Processing algorithms headless, through QGIS's own qgis_process, on a fresh
# profile: the Python plug-in is enabled, the algorithms are listed, and on the
# sample criteria the weighted overlay, the analysis-file run and the sample model give
# the raster `tavimo run` gives, cell for cell, and the same report bytes; a study with
# exclusions, the ordered weighted average, classes and sites through the weighted overlay
# and Classify suitability gives the result, the class raster, the area table and the sites
# of `tavimo run` on the same analysis file; the sensitivity
# algorithm gives the maps of `tavimo run`'s sensitivity block, cell for cell. A refused
# analysis gives the message `tavimo run` gives. Standardise raster gives, cell for cell,
# what `tavimo calc` gives for the same scoring written as an expression.
#
#   run_qgis_process.sh PYTHON_PLUGIN_FOLDER TAVIMO_PROGRAM SAMPLES_FOLDER WORK_FOLDER
#
# Debian's qgis_process wrapper passes the desktop's --noversioncheck (from
# /etc/default/qgis), which qgis_process refuses, so the program itself is called.
set -euo pipefail

plugins=$(realpath "$1")
tavimo=$(realpath "$2")
samples=$(realpath "$3")
work=$(realpath -m "$4")
qgis_process=${TAVIMO_QGIS_PROCESS:-$(command -v qgis_process.bin || command -v qgis_process)}

rm -rf "$work"
mkdir -p "$work/home" "$work/reference" "$work/run"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export QT_QPA_PLATFORM=offscreen QGIS_PLUGINPATH="$plugins"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# Same cells (no-data included) when the raw band data is byte for byte the same.
same_cells() {
  gdal_translate -q -of ENVI "$1" "$1.raw" && gdal_translate -q -of ENVI "$2" "$2.raw" &&
    cmp -s "$1.raw" "$2.raw" || fail "$1 and $2 differ"
}
run_process() {
  "$qgis_process" "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; fail "qgis_process $*"; }
}

run_process plugins enable tavimo_processing
run_process list
for algorithm in tavimo:ahpweights tavimo:weightedoverlay tavimo:runanalysis tavimo:sensitivity tavimo:standardise \
  tavimo:classifysuitability; do
  grep -q "$algorithm" "$work/last.log" || fail "$algorithm is not listed: $(cat "$work/last.log")"
done

# The reference: tavimo run on a copy of the sample study over its scored criteria rasters.
# Only the criteria: the sample's own outputs (samples/suitability.*, which the main job
# writes) may lie there too and must not stand in the way of the outputs made here.
sample_criteria=()
for name in slope landuse road_distance river_distance soil; do sample_criteria+=("$samples/$name.tif"); done
cp "${sample_criteria[@]}" "$work/reference/"
cp "$samples/scored.json" "$work/reference/analysis.json"
(cd "$work/reference" && "$tavimo" run --quiet analysis.json)

criteria=()
for name in slope landuse road_distance river_distance soil; do criteria+=("CRITERIA=$samples/$name.tif"); done

# Judgements from the analysis file.
run_process run tavimo:weightedoverlay -- "${criteria[@]}" "ANALYSIS=$samples/scored.json" \
  "OUTPUT=$work/overlay.tif" "REPORT=$work/overlay.txt"
same_cells "$work/overlay.tif" "$work/reference/suitability.tif"
cmp -s "$work/overlay.txt" "$work/reference/suitability.txt" || fail "the overlay's report differs from tavimo run's"
grep -q "CR:	0.0166924870257" "$work/last.log" || fail "no CR in the results: $(cat "$work/last.log")"

# The uncertainty maps, against those of the sample analysis with a sensitivity block.
mkdir -p "$work/sensitive"
cp "${sample_criteria[@]}" "$work/sensitive/"
python3 - "$samples/scored.json" "$work/sensitive/analysis.json" <<'PY'
import json, sys
analysis = json.load(open(sys.argv[1]))
analysis["sensitivity"] = {"samples": 300, "spread": 1, "seed": 7, "threshold": 3.5,
                           "outputs": {"deviation": "sd.tif", "sensitivity": "class.tif", "exceedance": "p.tif"}}
json.dump(analysis, open(sys.argv[2], "w"))
PY
(cd "$work/sensitive" && "$tavimo" run --quiet analysis.json)
run_process run tavimo:sensitivity -- "${criteria[@]}" "ANALYSIS=$samples/scored.json" SAMPLES=300 SEED=7 \
  THRESHOLD=3.5 "OUTPUT=$work/sensitive.tif" "DEVIATION=$work/sd.tif" "SENSITIVITY=$work/class.tif" \
  "EXCEEDANCE=$work/p.tif"
for map in sd class p; do same_cells "$work/$map.tif" "$work/sensitive/$map.tif"; done

# The README's own examples, in the folder of their criteria: relative criteria and
# outputs, which QGIS's own algorithms take against the working folder.
mkdir -p "$work/readme"
cp "$samples/slope.tif" "$samples/landuse.tif" "$samples/soil.tif" "$work/readme/"
(
  cd "$work/readme"
  run_process run tavimo:weightedoverlay -- CRITERIA=slope.tif CRITERIA=landuse.tif CRITERIA=soil.tif \
    "JUDGEMENTS=slope,landuse,3,slope,soil,5,landuse,soil,2" OUTPUT=suitability.tif REPORT=suitability.txt
  grep -qF "OUTPUT:	$work/readme/suitability.tif" "$work/last.log" || fail "relative OUTPUT: $(cat "$work/last.log")"
  run_process run tavimo:sensitivity -- CRITERIA=slope.tif CRITERIA=landuse.tif \
    "JUDGEMENTS=slope,landuse,3" OUTPUT=suitability.tif DEVIATION=suitability_sd.tif \
    SENSITIVITY=suitability_class.tif THRESHOLD=3.5 EXCEEDANCE=suitability_p.tif
)
for written in suitability.tif suitability.txt suitability_sd.tif suitability_class.tif suitability_p.tif; do
  [ -s "$work/readme/$written" ] || fail "the README's example wrote no $written"
done

# The same judgements as a table of pairs, with the descriptors given.
pairs="slope,land use,2,slope,road access,2,slope,flood safety,1,slope,soil bearing,3,road access,land use,2"
pairs+=",flood safety,land use,2,land use,soil bearing,2,flood safety,road access,1,road access,soil bearing,2"
pairs+=",soil bearing,flood safety,1/3"
run_process run tavimo:weightedoverlay -- "${criteria[@]}" \
  "DESCRIPTORS=slope,land use,road access,flood safety,soil bearing" "JUDGEMENTS=$pairs" "OUTPUT=$work/pairs.tif"
same_cells "$work/pairs.tif" "$work/reference/suitability.tif"

# The analysis file itself, its outputs where its fields say.
cp "${sample_criteria[@]}" "$work/run/"
cp "$samples/scored.json" "$work/run/analysis.json"
run_process run tavimo:runanalysis -- "ANALYSIS=$work/run/analysis.json"
same_cells "$work/run/suitability.tif" "$work/reference/suitability.tif"
cmp -s "$work/run/suitability.txt" "$work/reference/suitability.txt" || fail "runanalysis's report differs"
[ -s "$work/run/suitability.png" ] || fail "runanalysis wrote no quicklook"
# A second run refuses to replace them, as tavimo run does, unless told to.
if "$qgis_process" run tavimo:runanalysis -- "ANALYSIS=$work/run/analysis.json" >"$work/last.log" 2>&1; then
  fail "runanalysis replaced existing outputs without OVERWRITE"
fi
grep -q "output.raster" "$work/last.log" || fail "no word of the existing output: $(cat "$work/last.log")"
run_process run tavimo:runanalysis -- "ANALYSIS=$work/run/analysis.json" OVERWRITE=true

# The sample study from its raw sources, with its exclusions, classes and sites: the same
# result and class map as tavimo run's on another copy.
for folder in raw-cli raw-process; do
  mkdir -p "$work/$folder"
  for name in elevation.tif landcover.tif soil.tif roads.geojson river.geojson analysis.json; do
    cp "$samples/$name" "$work/$folder/"
  done
done
(cd "$work/raw-cli" && "$tavimo" run --quiet analysis.json)
run_process run tavimo:runanalysis -- "ANALYSIS=$work/raw-process/analysis.json"
for written in suitability.tif suitability_classes.tif; do
  same_cells "$work/raw-process/$written" "$work/raw-cli/$written"
done
cmp -s "$work/raw-process/suitability_areas.csv" "$work/raw-cli/suitability_areas.csv" ||
  fail "runanalysis's area table differs from tavimo run's"

# The sample model: weights table and overlay from the analysis file.
model_criteria=()
for name in slope landuse road_distance river_distance soil; do model_criteria+=("criteria=$samples/$name.tif"); done
run_process run "$samples/suitability.model3" -- "${model_criteria[@]}" "analysis=$samples/scored.json" \
  "overlay:Suitability=$work/model.tif" "weights:Weights=$work/model_weights.csv"
same_cells "$work/model.tif" "$work/reference/suitability.tif"
grep -q "^slope,0.3011655708" "$work/model_weights.csv" || fail "model weights: $(cat "$work/model_weights.csv")"

# Standardise raster against tavimo calc on the expression written by hand: a fuzzy membership
# of the terrain model onto 1 to 5, and a reclassification of the land-use codes.
run_process run tavimo:standardise -- "INPUT=$samples/elevation.tif" METHOD=1 RISING_A=260 RISING_B=320 \
  FALLING_C=420 FALLING_D=500 RANGE_LOW=1 RANGE_HIGH=5 "OUTPUT=$work/standardised_fuzzy.tif"
"$tavimo" calc --output "$work/calc_fuzzy.tif" "1 + (5 - 1) * fuzzy_sigmoidal([R0], 260, 320, 420, 500)" \
  "R0=$samples/elevation.tif" >/dev/null
same_cells "$work/standardised_fuzzy.tif" "$work/calc_fuzzy.tif"
run_process run tavimo:standardise -- "INPUT=$samples/landuse.tif" METHOD=4 \
  "TABLE=1,,,5,,2,4,3,,4,,1" OTHER=nodata "OUTPUT=$work/standardised_reclass.tif"
"$tavimo" calc --output "$work/calc_reclass.tif" "reclass([R0], value(1, 5), range(2, 4, 3), at_least(4, 1))" \
  "R0=$samples/landuse.tif" >/dev/null
same_cells "$work/standardised_reclass.tif" "$work/calc_reclass.tif"

# A whole study: the sample analysis with a land-use class and the river's surroundings left
# out, the ordered weighted average leaning to the worst scores, five classes by natural
# breaks and the sites of the best class of at least 2 ha; through tavimo run, and through
# the weighted overlay and Classify suitability on the overlay's result.
mkdir -p "$work/decided"
cp "${sample_criteria[@]}" "$samples/river.geojson" "$work/decided/"
python3 - "$samples/scored.json" "$work/decided/analysis.json" <<'PY'
import json, sys
analysis = json.load(open(sys.argv[1]))
analysis["constraints"] = [{"raster": "landuse.tif", "values": [5]}, {"features": "river.geojson", "buffer": 100}]
analysis["combine"] = {"method": "owa", "alpha": 2}
analysis["classes"] = {"method": "natural-breaks", "count": 5, "labels": ["poor", "low", "medium", "good", "best"],
                       "raster": "classes.tif", "table": "areas.csv"}
analysis["sites"] = {"minimum_hectares": 2, "file": "sites.gpkg"}
json.dump(analysis, open(sys.argv[2], "w"))
PY
(cd "$work/decided" && "$tavimo" run --quiet analysis.json)
exclusions=("EXCLUDE_RASTER=$samples/landuse.tif" EXCLUDE_VALUES=5 "EXCLUDE_FEATURES=$samples/river.geojson"
  EXCLUDE_BUFFER=100)
run_process run tavimo:weightedoverlay -- "${criteria[@]}" "ANALYSIS=$samples/scored.json" COMBINE=2 OWA_ALPHA=2 \
  "${exclusions[@]}" "OUTPUT=$work/decided_overlay.tif"
same_cells "$work/decided_overlay.tif" "$work/decided/suitability.tif"
run_process run tavimo:classifysuitability -- "SUITABILITY=$work/decided_overlay.tif" "${exclusions[@]}" \
  CLASS_METHOD=3 CLASS_COUNT=5 "LABELS=poor, low, medium, good, best" MINIMUM_HECTARES=2 \
  "OUTPUT=$work/decided_classes.tif" "AREAS=$work/decided_areas.csv" "SITES=$work/decided_sites.gpkg"
same_cells "$work/decided_classes.tif" "$work/decided/classes.tif"
# The area table: the same rows; the CSV's hectares and shares are rounded, the table's not.
python3 - "$work/decided_areas.csv" "$work/decided/areas.csv" <<'PY' || fail "the area tables differ"
import csv, sys
given, expected = (list(csv.DictReader(open(name))) for name in sys.argv[1:])
assert len(given) == len(expected) == 7, (given, expected)
for row, wanted in zip(given, expected):
    for field in ("class", "label", "cells"):
        assert row[field] == wanted[field], (field, row, wanted)
    for field, digits in (("hectares", 4), ("percent_of_studied_area", 2), ("percent_of_grid", 2),
                          ("lower", 4), ("upper", 4)):
        if wanted[field] == "":
            assert row[field] == "", (field, row, wanted)
        else:
            assert abs(float(row[field]) - float(wanted[field])) <= 0.5 * 10 ** -digits, (field, row, wanted)
PY
# The sites: the same outlines and figures in the same order.
ogr2ogr -f CSV /vsistdout/ "$work/decided_sites.gpkg" -lco GEOMETRY=AS_WKT >"$work/decided_sites.csv"
ogr2ogr -f CSV /vsistdout/ "$work/decided/sites.gpkg" -lco GEOMETRY=AS_WKT >"$work/decided/sites.csv"
[ "$(wc -l <"$work/decided/sites.csv")" -gt 2 ] || fail "the study found fewer than two sites"
cmp -s "$work/decided_sites.csv" "$work/decided/sites.csv" || fail "the sites differ from tavimo run's"

# A refused analysis: the message tavimo run gives, word for word.
sed 's/"value": "1\/3"/"value": "none"/' "$samples/scored.json" >"$work/run/refused.json"
cli_message=$(cd "$work/run" && "$tavimo" run refused.json 2>&1 >/dev/null | sed 's/^tavimo run: //') || true
[ -n "$cli_message" ] || fail "tavimo run accepted the refused analysis"
if (cd "$work/run" && "$qgis_process" run tavimo:runanalysis -- ANALYSIS=refused.json) >"$work/last.log" 2>&1; then
  fail "runanalysis accepted the refused analysis"
fi
grep -qF "$cli_message" "$work/last.log" || fail "expected \"$cli_message\" in: $(cat "$work/last.log")"
echo "qgis_process: all tavimo algorithms agree with tavimo run"

#!/bin/bash
# The fixed cost of tavimo's batch commands against the process start-up alone.
#
# Runs, interleaved round by round so that a busy machine slows every row alike:
#   tavimo --version              the start-up: the program and its libraries loaded, nothing done
#   calc, 256² with a CRS         `tavimo calc` on one small GeoTIFF in EPSG:32632
#   calc, 256² without a CRS      the same raster without a spatial reference: the difference to
#                                 the row above is GDAL's reading of the CRS (libgeotiff resolving
#                                 the EPSG code in PROJ's database), which the command needs to
#                                 check the inputs against each other and to georeference the result
#   run, 3 × 256²                 `tavimo run` of a three-criteria analysis on such rasters
# and prints each row's median wall time and its ratio to `tavimo --version`.
#
# Usage: bench/engine/startup_bench.sh [TAVIMO] [RUNS]
#   TAVIMO  the program (default: build-release/bin/tavimo, else build/bin/tavimo)
#   RUNS    timed rounds after one untimed warm-up round (default 30)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
tavimo=${1:-}
if [[ -z "$tavimo" ]]; then
    tavimo=$root/build-release/bin/tavimo
    [[ -x "$tavimo" ]] || tavimo=$root/build/bin/tavimo
fi
runs=${2:-30}
[[ -x "$tavimo" ]] || { echo "startup_bench: $tavimo is not a program; build tavimo_cli first" >&2; exit 2; }
command -v gdal_create >/dev/null || { echo "startup_bench: gdal_create (GDAL's tools) is needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

corner=(-a_ullr 500000 5002560 502560 5000000)
gdal_create -q -of GTiff -outsize 256 256 -bands 1 -ot Int16 -burn 5 -a_srs EPSG:32632 "${corner[@]}" \
    -co TILED=YES "$work/with_crs.tif"
gdal_create -q -of GTiff -outsize 256 256 -bands 1 -ot Int16 -burn 5 "${corner[@]}" -co TILED=YES \
    "$work/without_crs.tif"
for name in a b c; do
    cp "$work/with_crs.tif" "$work/$name.tif"
done
cat >"$work/analysis.json" <<'EOF'
{
  "version": 1,
  "criteria": [
    {"descriptor": "a", "raster": "a.tif"},
    {"descriptor": "b", "raster": "b.tif"},
    {"descriptor": "c", "raster": "c.tif"}
  ],
  "judgements": {"pairs": [
    {"row": "a", "col": "b", "value": 2},
    {"row": "a", "col": "c", "value": 3},
    {"row": "b", "col": "c", "value": 2}
  ]},
  "output": {"raster": "out.tif"}
}
EOF

labels=("tavimo --version" "calc, 256² with a CRS" "calc, 256² without a CRS" "run, 3 × 256²")
# Each command as one line of shell words, quoted for eval.
quoted() { printf '%q ' "$@"; }
commands=(
    "$(quoted "$tavimo" --version)"
    "$(quoted "$tavimo" calc --overwrite --output "$work/calc.tif" "[R0] * 2" "R0=$work/with_crs.tif")"
    "$(quoted "$tavimo" calc --overwrite --output "$work/calc.tif" "[R0] * 2" "R0=$work/without_crs.tif")"
    "$(quoted "$tavimo" run --overwrite --quiet "$work/analysis.json")"
)

# Microseconds of one run, from bash's own clock (no date process in the measurement).
micros() {
    local start=${EPOCHREALTIME/[.,]/}
    eval "$1" >/dev/null 2>"$work/stderr" || { echo "startup_bench: '$1' failed:" >&2; cat "$work/stderr" >&2; exit 1; }
    echo $((${EPOCHREALTIME/[.,]/} - start))
}

for i in "${!commands[@]}"; do
    micros "${commands[$i]}" >/dev/null # warm-up: page cache and PROJ's database read once
    : >"$work/times.$i"
done
for ((round = 0; round < runs; ++round)); do
    for i in "${!commands[@]}"; do
        micros "${commands[$i]}" >>"$work/times.$i"
    done
done

median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "medians of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
base=$(median "$work/times.0")
for i in "${!commands[@]}"; do
    m=$(median "$work/times.$i")
    awk -v label="${labels[$i]}" -v m="$m" -v base="$base" \
        'BEGIN {printf "  %-28s %7.1f ms  %5.2f x --version\n", label, m / 1000, m / base}'
done

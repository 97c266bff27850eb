#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for a given time, several at once.
#
#   tests/fuzz/run.sh [-t SECONDS] [-j PARALLEL] [-n] [TARGET...]
#
# Defaults: 600 seconds per target, 5 at once, every target; -n runs what is built without
# building first. Each run starts from the seeds
# in tests/fuzz/corpus/<target>/ and grows a working corpus in build-fuzz/corpus/<target>/
# (kept between runs); a crashing input lands in build-fuzz/artifacts/<target>/ and the
# script exits non-zero. build-fuzz/logs/<target>.log holds libFuzzer's output and its
# final statistics (executions, time).
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=600
parallel=5
build_first=1
while getopts "t:j:n" flag; do
  case $flag in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    n) build_first=0 ;;
    *) echo "usage: $0 [-t SECONDS] [-j PARALLEL] [-n] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(expression_fuzz matrix_file_fuzz analysis_file_fuzz map_document_fuzz regional_number_fuzz raster_fuzz)
fi

build=build-fuzz
if [ "$build_first" = 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVIMO_FUZZ=ON -DTAVIMO_SANITIZE=address,undefined \
    -DTAVIMO_WITH_QGIS=OFF -DTAVIMO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" --parallel "${TAVIMO_BUILD_JOBS:-4}" --target "${targets[@]}"
fi

mkdir -p "$build/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_one() {
  local target=$1
  local asan=$ASAN_OPTIONS
  local extra=()
  # A crafted raster of a few bytes can make GDAL itself allocate and fill gigabytes (a
  # strip or block it reads whole). That is GDAL's memory, not a fault of ours: such inputs
  # are counted and skipped (fork mode) rather than ending the run; crashes still end it.
  if [ "$target" = raster_fuzz ]; then
    asan="$asan:allocator_may_return_null=1"
    extra=(-fork=1 -ignore_ooms=1 -ignore_timeouts=1 -malloc_limit_mb=1000000)
  fi
  mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
  ASAN_OPTIONS=$asan "$build/fuzz/$target" "$build/corpus/$target" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target/" "${extra[@]}" >"$build/logs/$target.log" 2>&1
}

failed=0
running=0
declare -A pids
for target in "${targets[@]}"; do
  run_one "$target" &
  pids[$target]=$!
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log" | tail -1)
  if [ -z "$runs" ]; then # fork mode prints "#N: cov: ..." lines instead
    runs=$(sed -n 's/^#\([0-9]*\): cov.*/\1/p' "$build/logs/$target.log" | tail -1)
  fi
  echo "$target: $status, ${runs:-?} executions in ${seconds} s (log: $build/logs/$target.log)"
done
exit $failed

#!/usr/bin/python3
"""Peak memory and time of every output setting the README shows, on the same criteria.

Generates N aligned Int16 criteria rasters (as run_engine_bench.py does), then runs once each,
under /usr/bin/time -v:

  tavimo calc with the default output, with each --co example of the README and of
  `tavimo calc --help` (ZSTD with and without its level, no compression, PREDICTOR=3, ZLEVEL=6,
  tiles of 512 and 1024, LZW, LERC, PACKBITS, ...), --no-overviews, --cog, and on 1, 2 and
  all threads;
  tavimo run of an analysis over the same criteria: the result alone, with the sensitivity
  block's three maps (deviation, most sensitive criterion, exceedance), and as a
  cloud-optimised file;

and prints each one's peak resident memory (the claim: below 256 MiB), wall and CPU time and
the output's size, with the load average before and after.

  /usr/bin/python3 bench/engine/memory_bench.py --build build --count 10 --size 8000
"""

import argparse
import importlib.util
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("run_engine_bench", os.path.join(HERE, "run_engine_bench.py"))
engine_bench = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(engine_bench)

CLAIM_MIB = 256

CALC_SETTINGS = [
    ("default (DEFLATE level 1, overviews)", []),
    ("--co COMPRESS=ZSTD --co ZSTD_LEVEL=1", ["--co", "COMPRESS=ZSTD", "--co", "ZSTD_LEVEL=1"]),
    ("--co COMPRESS=ZSTD (GDAL's level 9)", ["--co", "COMPRESS=ZSTD"]),
    ("--co COMPRESS=NONE --no-overviews", ["--co", "COMPRESS=NONE", "--no-overviews"]),
    ("--co COMPRESS=NONE (overviews)", ["--co", "COMPRESS=NONE"]),
    ("--no-overviews", ["--no-overviews"]),
    ("--co PREDICTOR=3", ["--co", "PREDICTOR=3"]),
    ("--co COMPRESS=ZSTD --co PREDICTOR=3", ["--co", "COMPRESS=ZSTD", "--co", "PREDICTOR=3"]),
    ("--co ZLEVEL=6", ["--co", "ZLEVEL=6"]),
    ("--co BLOCKXSIZE=512", ["--co", "BLOCKXSIZE=512"]),
    ("--co BLOCKXSIZE=1024", ["--co", "BLOCKXSIZE=1024"]),
    ("--co COMPRESS=LZW", ["--co", "COMPRESS=LZW"]),
    ("--co COMPRESS=LERC_ZSTD --co MAX_Z_ERROR=0", ["--co", "COMPRESS=LERC_ZSTD", "--co", "MAX_Z_ERROR=0"]),
    ("--co COMPRESS=PACKBITS", ["--co", "COMPRESS=PACKBITS"]),
    ("--cog", ["--cog"]),
    ("--threads 1", ["--threads", "1"]),
    ("--threads 2", ["--threads", "2"]),
]


def run_once(name, command, output_files):
    for output in output_files:
        if os.path.exists(output):
            os.remove(output)
    wall, cpu, peak_mib = engine_bench.timed(command)
    size = sum(os.path.getsize(output) for output in output_files if os.path.exists(output))
    return name, wall, cpu, peak_mib, size


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (bin/tavimo)")
    parser.add_argument("--count", type=int, default=10, help="number of criteria rasters")
    parser.add_argument("--size", type=int, default=8000, help="width and height of each raster, in cells")
    parser.add_argument("--workdir", default=None, help="where to put the rasters (default: under the build folder)")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()

    tavimo = os.path.abspath(os.path.join(args.build, "bin", "tavimo"))
    if not os.access(tavimo, os.X_OK):
        sys.exit(f"{tavimo} is missing: build the target tavimo_cli first")
    workdir = os.path.abspath(args.workdir or os.path.join(args.build, "bench-engine", f"c{args.count}s{args.size}"))
    os.makedirs(workdir, exist_ok=True)
    try:
        inputs = []
        for k in range(args.count):
            path = os.path.join(workdir, f"criterion{k:02d}.tif")
            if not os.path.exists(path):
                engine_bench.generate_criterion(path, args.size, seed=1000 + k)
            inputs.append(path)
        weights = engine_bench.weights_for(args.count, seed=7)
        expression = "".join(f" [R{k}] * {engine_bench.number_text(w)} + " for k, w in enumerate(weights))[:-2]
        bound = [f"R{k}={path}" for k, path in enumerate(inputs)]
        result = os.path.join(workdir, "memory.tif")
        engine_bench.cached(inputs)
        print(f"{args.count} Int16 rasters of {args.size} x {args.size}; cores: {os.cpu_count()}, "
              f"load before: {' '.join(engine_bench.load())}")
        rows = []
        for name, extra in CALC_SETTINGS:
            command = [tavimo, "calc", "--output", result, "--overwrite"] + extra + [expression] + bound
            rows.append(run_once("calc " + name, command, [result]))

        maps = {name: os.path.join(workdir, f"run_{name}.tif") for name in ("deviation", "sensitivity", "exceedance")}
        plain_outputs = {"raster": os.path.join(workdir, "run_result.tif")}
        analysis_file = engine_bench.analysis_file
        runs = [
            ("run, the result", analysis_file(os.path.join(workdir, "result.json"), inputs, plain_outputs), []),
            ("run, the result and the three sensitivity maps",
             analysis_file(os.path.join(workdir, "sensitivity.json"), inputs, plain_outputs,
                           {"sensitivity": {"threshold": 2.0, "outputs": maps}}),
             list(maps.values())),
            ("run, cloud-optimised result",
             analysis_file(os.path.join(workdir, "cog.json"), inputs, dict(plain_outputs, cog=True)), []),
        ]
        for name, analysis, more in runs:
            rows.append(run_once(name, [tavimo, "run", "--quiet", "--overwrite", analysis],
                                 [plain_outputs["raster"]] + more))
        print(f"load after: {' '.join(engine_bench.load())}\n")
        print(f"{'setting':<58} {'peak MiB':>8} {'wall s':>7} {'cpu s':>7} {'file MB':>8}")
        for name, wall, cpu, peak_mib, size in rows:
            flag = "" if peak_mib < CLAIM_MIB else f"  ABOVE {CLAIM_MIB} MiB"
            print(f"{name:<58} {peak_mib:8.0f} {wall:7.2f} {cpu:7.2f} {size / 1e6:8.1f}{flag}")
        highest = max(rows, key=lambda row: row[3])
        print(f"\nthe most: {highest[3]:.0f} MiB ({highest[0]}); the claim (below {CLAIM_MIB} MiB) "
              f"{'holds' if highest[3] < CLAIM_MIB else 'does NOT hold'}")
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()

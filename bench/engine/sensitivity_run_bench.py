#!/usr/bin/python3
"""`tavimo run` with the sensitivity block's maps against the same run without them.

Takes the criteria that `tavimo-uncertainty-bench FOLDER SIZE CRITERIA 1` wrote into FOLDER
(criterion0.tif ...), writes three analysis files over them (the same judgements: the weighted
sum alone, with the deviation map, with the exceedance map) and runs each, interleaved round by
round after one warm-up round, printing the median wall time of each and its ratio to the
weighted-sum run, with the load average before and after.

  build/bin/tavimo-uncertainty-bench build/unc 4000 20 1
  /usr/bin/python3 bench/engine/sensitivity_run_bench.py --build build --folder build/unc
"""

import argparse
import glob
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_engine_bench import analysis_file  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (bin/tavimo)")
    parser.add_argument("--folder", required=True, help="the folder of criterion0.tif, criterion1.tif, ...")
    parser.add_argument("--runs", type=int, default=5, help="timed rounds; the median is reported")
    parser.add_argument("--threshold", type=float, default=2.5, help="the exceedance map's threshold")
    args = parser.parse_args()

    tavimo = os.path.abspath(os.path.join(args.build, "bin", "tavimo"))
    folder = os.path.abspath(args.folder)
    count = len(glob.glob(os.path.join(folder, "criterion*.tif")))
    if count < 2:
        sys.exit(f"no criteria in {folder}: run tavimo-uncertainty-bench {folder} 4000 20 1 first")
    inputs = [os.path.join(folder, f"criterion{k}.tif") for k in range(count)]

    def analysis(name, extra):
        return analysis_file(os.path.join(folder, f"{name}.json"), inputs,
                             {"raster": os.path.join(folder, f"{name}_result.tif")}, extra, strongest=5)

    cases = {
        "weighted sum": analysis("run_sum", {}),
        "with the deviation map": analysis(
            "run_deviation", {"sensitivity": {"outputs": {"deviation": os.path.join(folder, "run_sd.tif")}}}),
        "with the exceedance map": analysis(
            "run_exceedance", {"sensitivity": {"threshold": args.threshold,
                                               "outputs": {"exceedance": os.path.join(folder, "run_p.tif")}}}),
    }
    walls = {name: [] for name in cases}
    print(f"{count} criteria in {folder}; cores: {os.cpu_count()}, load before: {os.getloadavg()}")
    for round_ in range(args.runs + 1):
        for name, path in cases.items():
            started = time.perf_counter()
            subprocess.run([tavimo, "run", "--quiet", "--overwrite", path], check=True, stdout=subprocess.DEVNULL)
            if round_ > 0:
                walls[name].append(time.perf_counter() - started)
    print(f"load after: {os.getloadavg()}")
    base = statistics.median(walls["weighted sum"])
    for name, values in walls.items():
        median = statistics.median(values)
        print(f"  {name:<26} {median:6.3f} s  {median / base:5.2f} x the weighted sum   "
              f"runs {' '.join(f'{value:.2f}' for value in values)}")


if __name__ == "__main__":
    main()

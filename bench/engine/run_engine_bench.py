#!/usr/bin/python3
"""The map-algebra engine against its peers, on the same criteria rasters in one run.

Generates N aligned criteria rasters (Int16, values 1-9 in smooth patches, a sprinkle of
no-data, tiled 256 x 256, uncompressed), then runs the same weighted sum several times with
each tool and prints the medians of wall time, CPU time (user + system) and peak resident
memory, with the ratios to our engine:

  tavimo calc          our engine
  io floor             our block loop with the arithmetic replaced by a copy of R0
  gdal_calc.py         GDAL's Python raster calculator (single-threaded, numpy)
  grass r.mapcalc      GRASS GIS in a throw-away location: r.external, r.mapcalc, r.out.gdal
  saga grid_calculus   SAGA GIS's grid calculator (saga_cmd grid_calculus 1)

Every tool gets the same weights and propagates no-data the same way; the script checks that
each result equals ours (the same no-data cells, values within Float32 rounding).

Run by hand, from a build with the benchmarks:

  /usr/bin/python3 bench/engine/run_engine_bench.py --build build --count 20 --size 4000
  /usr/bin/python3 bench/engine/run_engine_bench.py --build build --count 10 --size 8000

The machine should be quiet: the load average is printed before and after the runs.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from osgeo import gdal, osr

gdal.UseExceptions()

NO_DATA_IN = -9999
NO_DATA_OUT = -3.4028234663852886e38
TILE = 256


def generate_criterion(path, size, seed):
    """One Int16 criterion: a smooth field cut into classes 1..9, with 0.2 % no-data."""
    rng = np.random.default_rng(seed)
    driver = gdal.GetDriverByName("GTiff")
    dataset = driver.Create(path, size, size, 1, gdal.GDT_Int16,
                            ["TILED=YES", f"BLOCKXSIZE={TILE}", f"BLOCKYSIZE={TILE}", "COMPRESS=NONE"])
    dataset.SetGeoTransform([480000.0, 25.0, 0.0, 5570000.0 + 25.0 * size, 0.0, -25.0])
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(25832)
    dataset.SetSpatialRef(srs)
    band = dataset.GetRasterBand(1)
    band.SetNoDataValue(NO_DATA_IN)
    waves = [(rng.uniform(1, 6) * 2 * np.pi / size, rng.uniform(1, 6) * 2 * np.pi / size,
              rng.uniform(0, 2 * np.pi)) for _ in range(4)]
    columns = np.arange(size, dtype=np.float64)[np.newaxis, :]
    for top in range(0, size, TILE):
        rows = np.arange(top, min(top + TILE, size), dtype=np.float64)[:, np.newaxis]
        field = sum(np.sin(fx * columns + fy * rows + phase) for fx, fy, phase in waves) / len(waves)
        classes = np.clip(np.floor((field + 1) * 4.5) + 1, 1, 9).astype(np.int16)
        classes[rng.random(classes.shape) < 0.002] = NO_DATA_IN
        band.WriteArray(classes, 0, top)
    dataset = None


def weights_for(count, seed):
    rng = np.random.default_rng(seed)
    weights = rng.uniform(0.5, 1.5, count)
    return weights / weights.sum()


def number_text(weight):
    """A weight as the system writes it: up to 15 significant digits, "." as separator."""
    return f"{weight:.15g}"


def parse_time_report(text):
    """Wall seconds, CPU seconds and peak RSS in MiB from /usr/bin/time -v."""
    wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text).group(1)
    seconds = 0.0
    for part in wall.split(":"):
        seconds = seconds * 60 + float(part)
    user = float(re.search(r"User time \(seconds\): (\S+)", text).group(1))
    system = float(re.search(r"System time \(seconds\): (\S+)", text).group(1))
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    return seconds, user + system, rss / 1024.0


def timed(command, env=None, cwd=None):
    report = tempfile.NamedTemporaryFile(prefix="time-", suffix=".txt", delete=False)
    report.close()
    try:
        completed = subprocess.run(["/usr/bin/time", "-v", "-o", report.name] + command, env=env, cwd=cwd,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if completed.returncode != 0:
            raise RuntimeError(f"{command[0]} failed ({completed.returncode}):\n{completed.stderr[-3000:]}")
        with open(report.name) as stream:
            return parse_time_report(stream.read())
    finally:
        os.unlink(report.name)


class Tool:
    def __init__(self, name, output):
        self.name = name
        self.output = output
        self.runs = []

    def prepare(self):
        pass

    def command(self):
        raise NotImplementedError

    def run(self):
        if os.path.exists(self.output):
            os.unlink(self.output)
        return timed(*self.command())


class Ours(Tool):
    def __init__(self, tavimo, expression, inputs, output, threads):
        super().__init__("tavimo calc", output)
        self.args = [tavimo, "calc", "--output", output, "--overwrite"]
        if threads:
            self.args += ["--threads", str(threads)]
        self.args += [expression] + [f"R{k}={path}" for k, path in enumerate(inputs)]

    def command(self):
        return (self.args,)


class IoFloor(Tool):
    def __init__(self, floor, inputs, output, threads):
        super().__init__("io floor", output)
        self.args = [floor, "--output", output]
        if threads:
            self.args += ["--threads", str(threads)]
        self.args += [f"R{k}={path}" for k, path in enumerate(inputs)]

    def command(self):
        return (self.args,)


class GdalCalc(Tool):
    LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

    def __init__(self, inputs, weights, output):
        super().__init__("gdal_calc.py", output)
        if len(inputs) > len(self.LETTERS):
            raise ValueError("gdal_calc.py takes at most 26 inputs")
        formula = " + ".join(f"{self.LETTERS[k]} * {number_text(w)}" for k, w in enumerate(weights))
        self.args = ["/usr/bin/python3", shutil.which("gdal_calc.py"), "--quiet", "--overwrite",
                     "--type=Float32", f"--NoDataValue={NO_DATA_OUT!r}", "--co=TILED=YES",
                     "--co=BIGTIFF=IF_SAFER", f"--outfile={output}", f"--calc={formula}"]
        self.args += [f"-{self.LETTERS[k]}={path}" for k, path in enumerate(inputs)]

    def command(self):
        return (self.args,)


class Grass(Tool):
    def __init__(self, workdir, inputs, weights, output):
        super().__init__("grass r.mapcalc", output)
        self.database = os.path.join(workdir, "grassdb")
        self.location = os.path.join(self.database, "bench")
        self.inputs = inputs
        self.script = os.path.join(workdir, "grass_job.sh")
        formula = " + ".join(f"r{k} * {number_text(w)}" for k, w in enumerate(weights))
        lines = ["set -e"]
        lines += [f"r.external --quiet --overwrite input={path} output=r{k}" for k, path in enumerate(inputs)]
        lines += ["g.region --quiet raster=r0",
                  f"r.mapcalc --quiet --overwrite expression='result = {formula}'",
                  f"r.out.gdal --quiet --overwrite -f input=result output={output} format=GTiff type=Float32 "
                  f"nodata={NO_DATA_OUT!r} createopt=TILED=YES,BIGTIFF=IF_SAFER"]
        with open(self.script, "w") as stream:
            stream.write("\n".join(lines) + "\n")

    def prepare(self):
        if not os.path.exists(self.location):
            os.makedirs(self.database, exist_ok=True)
            subprocess.run(["grass", "-c", self.inputs[0], "-e", self.location], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def command(self):
        return (["grass", os.path.join(self.location, "PERMANENT"), "--exec", "bash", self.script],)


class Saga(Tool):
    def __init__(self, inputs, weights, output):
        super().__init__("saga grid_calculus", output)
        formula = " + ".join(f"g{k + 1} * {number_text(w)}" for k, w in enumerate(weights))
        self.args = ["saga_cmd", "grid_calculus", "1", "-GRIDS", ";".join(inputs), "-FORMULA", formula,
                     "-TYPE", "7", "-USE_NODATA", "0", "-RESULT", output]

    def command(self):
        return (self.args,)


def cached(paths):
    """Reads the inputs once, so that every tool starts with them in the page cache."""
    for path in paths:
        with open(path, "rb") as stream:
            while stream.read(1 << 24):
                pass


def compare(reference, other, size):
    """Largest difference between two results, and whether their no-data cells agree."""
    a = gdal.Open(reference)
    b = gdal.Open(other)
    band_a = a.GetRasterBand(1)
    band_b = b.GetRasterBand(1)
    nodata_b = band_b.GetNoDataValue()
    largest = 0.0
    same_mask = True
    for top in range(0, size, 1024):
        rows = min(1024, size - top)
        cells_a = band_a.ReadAsArray(0, top, size, rows).astype(np.float64)
        cells_b = band_b.ReadAsArray(0, top, size, rows).astype(np.float64)
        empty_a = cells_a == NO_DATA_OUT
        empty_b = (cells_b == nodata_b) if nodata_b is not None else np.isnan(cells_b)
        empty_b |= np.isnan(cells_b)
        same_mask &= bool(np.array_equal(empty_a, empty_b))
        valid = ~(empty_a | empty_b)
        if valid.any():
            largest = max(largest, float(np.max(np.abs(cells_a[valid] - cells_b[valid]))))
    return largest, same_mask


def load():
    with open("/proc/loadavg") as stream:
        return stream.read().split()[:3]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (bin/tavimo, bin/tavimo-engine-io-floor)")
    parser.add_argument("--count", type=int, default=20, help="number of criteria rasters")
    parser.add_argument("--size", type=int, default=4000, help="width and height of each raster, in cells")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each tool; the median is reported")
    parser.add_argument("--threads", type=int, default=0, help="threads of our engine (0: every core)")
    parser.add_argument("--workdir", default=None, help="where to put the rasters (default: a temporary folder)")
    parser.add_argument("--skip", default="", help="comma-separated tools to leave out: gdal,grass,saga")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()

    tavimo = os.path.abspath(os.path.join(args.build, "bin", "tavimo"))
    floor = os.path.abspath(os.path.join(args.build, "bin", "tavimo-engine-io-floor"))
    for program in (tavimo, floor):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the targets tavimo_cli and tavimo_engine_io_floor first")
    workdir = os.path.abspath(args.workdir or tempfile.mkdtemp(prefix="tavimo-engine-bench-", dir="/work"))
    os.makedirs(workdir, exist_ok=True)
    skip = set(filter(None, args.skip.split(",")))
    try:
        started = time.time()
        inputs = []
        for k in range(args.count):
            path = os.path.join(workdir, f"criterion{k:02d}.tif")
            if not os.path.exists(path):
                generate_criterion(path, args.size, seed=1000 + k)
            inputs.append(path)
        print(f"{args.count} Int16 rasters of {args.size} x {args.size} in {workdir} "
              f"({time.time() - started:.1f} s to generate)")

        weights = weights_for(args.count, seed=7)
        expression = "".join(f" [R{k}] * {number_text(w)} + " for k, w in enumerate(weights))[:-2]
        tools = [Ours(tavimo, expression, inputs, os.path.join(workdir, "ours.tif"), args.threads),
                 IoFloor(floor, inputs, os.path.join(workdir, "floor.tif"), args.threads)]
        if "gdal" not in skip:
            tools.append(GdalCalc(inputs, weights, os.path.join(workdir, "gdal_calc.tif")))
        if "grass" not in skip and shutil.which("grass"):
            tools.append(Grass(workdir, inputs, weights, os.path.join(workdir, "grass.tif")))
        if "saga" not in skip and shutil.which("saga_cmd"):
            tools.append(Saga(inputs, weights, os.path.join(workdir, "saga.sdat")))
        for tool in tools:
            tool.prepare()

        print(f"cores: {os.cpu_count()}, load before: {' '.join(load())}")
        cached(inputs)
        for run in range(args.runs):
            for tool in tools:
                tool.runs.append(tool.run())
        print(f"load after: {' '.join(load())}")

        ours = tools[0]
        for tool in tools[2:]:
            largest, same_mask = compare(ours.output, tool.output, args.size)
            print(f"{tool.name}: largest difference to ours {largest:.3g}, "
                  f"no-data cells {'the same' if same_mask else 'DIFFERENT'}")

        def median(tool, index):
            return statistics.median(run[index] for run in tool.runs)

        base_wall = median(ours, 0)
        print()
        print(f"{'tool':<20} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9} {'wall / ours':>12}   runs (wall s)")
        for tool in tools:
            wall, cpu, rss = median(tool, 0), median(tool, 1), median(tool, 2)
            each = " ".join(f"{run[0]:.2f}" for run in tool.runs)
            print(f"{tool.name:<20} {wall:8.2f} {cpu:8.2f} {rss:9.0f} {wall / base_wall:12.2f}   {each}")
        floor_wall = median(tools[1], 0)
        print(f"\nours / io floor: {base_wall / floor_wall:.2f}")
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()

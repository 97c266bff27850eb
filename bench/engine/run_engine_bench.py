#!/usr/bin/python3
"""The map-algebra engine against its peers, on the same criteria rasters in one run.

Generates N aligned criteria rasters (Int16, values 1-9 in smooth patches, a sprinkle of
no-data, tiled 256 x 256, uncompressed), then runs the same weighted sum with each tool:
one untimed warm-up round, then --runs timed rounds; it prints the medians of wall time,
CPU time (user + system) and peak resident memory, with the ratios to our engine:

  tavimo calc              our engine, its default output (DEFLATE, internal overviews)
  tavimo calc plain        our engine, uncompressed and without overviews (the old format)
  tavimo calc zstd         our engine, ZSTD at level 1 with overviews
  io floor                 a parallel read of every input and one parallel write of the
                           output, through the same machinery, in the default format
  io floor plain           the same, uncompressed and without overviews
  raw floor                the machine's floor: every input read whole with pread() on all
                           cores while one write() stream writes the output's bytes; no GDAL
  GDAL-bound floor         the same reads while GDAL writes an output of the same size as
                           ZSTD level 1 on all cores (its fastest compressed setting)
  gdal_calc.py             GDAL's Python raster calculator (single-threaded, numpy)
  grass r.mapcalc          GRASS GIS in a throw-away location (when installed)
  saga grid_calculus       SAGA GIS's grid calculator (when installed, run quietly)

then: our engine on 1, 2, 4, ... threads; the same criteria in mixed layouts (strips,
DEFLATE-compressed strips, tiles of 512, tiles of 256) against the uniform ones; and the
wizard's result inside QGIS, on our engine and on QGIS's raster calculator.

At the end it lists each target the engine is held to (ratios to gdal_calc.py and to the floors,
compressed against plain output, 4 against 8 threads, mixed against uniform layouts, the QGIS
path, peak memory) with the measured figure and whether it was met.

Every output is checked against an independent float64 computation with numpy (the same
weighted sum, no-data wherever an input is no-data): the no-data cells must agree and the
largest difference is printed; ours must equal the float64 result rounded to Float32.

Run by hand, from a build with the benchmarks (files go under the build folder, removed
afterwards unless --keep):

  /usr/bin/python3 bench/engine/run_engine_bench.py --build build --count 20 --size 4000
  /usr/bin/python3 bench/engine/run_engine_bench.py --build build --count 10 --size 8000

The machine should be quiet: the core count and load average are printed before and after.
"""

import argparse
import json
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


CELL = 25.0
ORIGIN_X = 480000.0
TOP = 5570000.0


def georeference(dataset, size):
    """The benchmarks' grid: size² cells of CELL m from (ORIGIN_X, TOP) up, in EPSG:25832."""
    dataset.SetGeoTransform([ORIGIN_X, CELL, 0.0, TOP + CELL * size, 0.0, -CELL])
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(25832)
    dataset.SetSpatialRef(srs)


def generate_raster(path, size, data_type, nodata, cells_of, options=()):
    """A GeoTIFF tiled TILE on the benchmarks' grid, written TILE rows at a time from
    cells_of(top, rows)."""
    dataset = gdal.GetDriverByName("GTiff").Create(path, size, size, 1, data_type,
                                                   ["TILED=YES", f"BLOCKXSIZE={TILE}", f"BLOCKYSIZE={TILE}",
                                                    *options])
    georeference(dataset, size)
    band = dataset.GetRasterBand(1)
    if nodata is not None:
        band.SetNoDataValue(nodata)
    for top in range(0, size, TILE):
        rows = min(TILE, size - top)
        band.WriteArray(cells_of(top, rows), 0, top)
    dataset = None


def generate_criterion(path, size, seed):
    """One Int16 criterion: a smooth field cut into classes 1..9, with 0.2 % no-data."""
    rng = np.random.default_rng(seed)
    waves = [(rng.uniform(1, 6) * 2 * np.pi / size, rng.uniform(1, 6) * 2 * np.pi / size,
              rng.uniform(0, 2 * np.pi)) for _ in range(4)]
    columns = np.arange(size, dtype=np.float64)[np.newaxis, :]

    def cells(top, rows):
        y = np.arange(top, top + rows, dtype=np.float64)[:, np.newaxis]
        field = sum(np.sin(fx * columns + fy * y + phase) for fx, fy, phase in waves) / len(waves)
        classes = np.clip(np.floor((field + 1) * 4.5) + 1, 1, 9).astype(np.int16)
        classes[rng.random(classes.shape) < 0.002] = NO_DATA_IN
        return classes
    generate_raster(path, size, gdal.GDT_Int16, NO_DATA_IN, cells, options=["COMPRESS=NONE"])


def analysis_file(path, inputs, outputs, extra=None, strongest=3):
    """An analysis of the criteria c0, c1, ... with judgements of 1 to strongest, written to path."""
    names = [f"c{k}" for k in range(len(inputs))]
    pairs = []
    for i in range(len(names)):
        for j in range(i + 1, len(names)):
            pairs.append({"row": names[i], "col": names[j], "value": 1 + (i * 7 + j * 3) % strongest})
    analysis = {"version": 1,
                "criteria": [{"descriptor": name, "raster": raster} for name, raster in zip(names, inputs)],
                "judgements": {"pairs": pairs},
                "output": outputs}
    analysis.update(extra or {})
    with open(path, "w") as file:
        json.dump(analysis, file)
    return path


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


def timed(command, env=None, cwd=None, output=None):
    """Wall seconds, CPU seconds, peak MiB; with output (a list), the command's standard output
    is appended to it."""
    report = tempfile.NamedTemporaryFile(prefix="time-", suffix=".txt", delete=False)
    report.close()
    try:
        completed = subprocess.run(["/usr/bin/time", "-v", "-o", report.name] + command, env=env, cwd=cwd,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if completed.returncode != 0:
            raise RuntimeError(f"{command[0]} failed ({completed.returncode}):\n{completed.stderr[-3000:]}")
        if output is not None:
            output.append(completed.stdout)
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
    def __init__(self, tavimo, expression, inputs, output, threads, extra=(), name="tavimo calc"):
        super().__init__(name, output)
        self.args = [tavimo, "calc", "--output", output, "--overwrite"] + list(extra)
        if threads:
            self.args += ["--threads", str(threads)]
        self.args += [expression] + [f"R{k}={path}" for k, path in enumerate(inputs)]

    def command(self):
        return (self.args,)


class IoFloor(Tool):
    def __init__(self, floor, inputs, output, threads, extra=(), name="io floor"):
        super().__init__(name, output)
        self.args = [floor, "--output", output] + list(extra)
        if threads:
            self.args += ["--threads", str(threads)]
        self.args += [f"R{k}={path}" for k, path in enumerate(inputs)]

    def command(self):
        return (self.args,)


class MachineFloor(Tool):
    """The machine's floor: raw preads of the inputs beside one write stream, or beside GDAL
    writing the same output as ZSTD level 1 on every core."""

    def __init__(self, program, mode, inputs, output, size, threads, name):
        super().__init__(name, output)
        self.args = [program, mode, "--output", output, "--size", str(size), str(size)]
        if threads:
            self.args += ["--threads", str(threads)]
        self.args += list(inputs)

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
        self.args = ["saga_cmd", "-f=q", "grid_calculus", "1", "-GRIDS", ";".join(inputs), "-FORMULA", formula,
                     "-TYPE", "7", "-USE_NODATA", "0", "-RESULT", output]

    def command(self):
        return (self.args,)


def cached(paths):
    """Reads the inputs once, so that every tool starts with them in the page cache."""
    for path in paths:
        with open(path, "rb") as stream:
            while stream.read(1 << 24):
                pass


def reference_sum(inputs, weights, top, rows, size):
    """The weighted sum of a band of rows in float64, no-data where any input is."""
    total = None
    empty = None
    for path, weight in zip(inputs, weights):
        dataset = gdal.Open(path)
        cells = dataset.GetRasterBand(1).ReadAsArray(0, top, size, rows).astype(np.float64)
        missing = cells == NO_DATA_IN
        term = cells * weight
        total = term if total is None else total + term
        empty = missing if empty is None else empty | missing
    return total, empty


def check_against_reference(inputs, weights, output, size):
    """(largest difference, no-data cells agree, equal to the float64 result rounded to Float32)."""
    result = gdal.Open(output)
    band = result.GetRasterBand(1)
    nodata = band.GetNoDataValue()
    largest = 0.0
    same_mask = True
    exact = True
    for top in range(0, size, 512):
        rows = min(512, size - top)
        total, empty = reference_sum(inputs, weights, top, rows, size)
        cells = band.ReadAsArray(0, top, size, rows).astype(np.float64)
        theirs_empty = (cells == nodata) if nodata is not None else np.zeros(cells.shape, bool)
        theirs_empty |= np.isnan(cells)
        same_mask &= bool(np.array_equal(empty, theirs_empty))
        valid = ~(empty | theirs_empty)
        if valid.any():
            largest = max(largest, float(np.max(np.abs(cells[valid] - total[valid]))))
            exact &= bool(np.array_equal(cells[valid].astype(np.float32), total[valid].astype(np.float32)))
    return largest, same_mask, exact


def load():
    with open("/proc/loadavg") as stream:
        return stream.read().split()[:3]


def mixed_layouts(inputs, workdir):
    """The same criteria stored as rasters from different sources come: strips, DEFLATE strips,
    tiles of 512 with DEFLATE, tiles of 256."""
    layouts = [[], ["COMPRESS=DEFLATE"], ["TILED=YES", "BLOCKXSIZE=512", "BLOCKYSIZE=512", "COMPRESS=DEFLATE"],
               ["TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256"]]
    mixed = []
    for k, path in enumerate(inputs):
        target = os.path.join(workdir, f"mixed{k:02d}.tif")
        if not os.path.exists(target):
            gdal.Translate(target, path, creationOptions=layouts[k % len(layouts)])
        mixed.append(target)
    return mixed


class QgisPath(Tool):
    def __init__(self, program, engine, expression, inputs, folder):
        super().__init__(f"QGIS wizard, {engine}", os.path.join(folder, "result1.tif"))
        self.folder = folder
        self.args = [program, "--engine", engine, "--output-folder", folder, expression] + inputs

    def run(self):
        """The operation's own seconds (printed by the program, QGIS's start-up left out), the
        whole process's CPU time and peak memory."""
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        printed = []
        _, cpu, rss = timed(self.args, output=printed)
        return float(printed[0].split()[0]), cpu, rss


def print_table(title, tools, base):
    def median(tool, index):
        return statistics.median(run[index] for run in tool.runs)

    base_wall = median(base, 0)
    print(f"\n{title}")
    print(f"{'tool':<28} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9} {'/ first':>8}   runs (wall s)")
    for tool in tools:
        wall, cpu, rss = median(tool, 0), median(tool, 1), median(tool, 2)
        each = " ".join(f"{run[0]:.2f}" for run in tool.runs)
        print(f"{tool.name:<28} {wall:8.2f} {cpu:8.2f} {rss:9.0f} {wall / base_wall:8.2f}   {each}")


def measure(tools, runs):
    for tool in tools:
        tool.prepare()
    for tool in tools:  # warm-up: page cache, dynamic loader, GDAL's drivers
        tool.run()
    for _ in range(runs):
        for tool in tools:
            tool.runs.append(tool.run())


def median_wall(tool):
    return statistics.median(run[0] for run in tool.runs)


def peak(tool):
    return max(run[2] for run in tool.runs)


class Targets:
    """The figures the engine is held to, each with its measured value, printed at the end."""

    def __init__(self):
        self.rows = []

    def at_least(self, what, value, bound):
        self.rows.append((what, f"{value:.2f}", f">= {bound}", value >= bound))

    def at_most(self, what, value, bound):
        self.rows.append((what, f"{value:.2f}", f"<= {bound}", value <= bound))

    def print(self):
        print("\ntargets:")
        for what, value, bound, met in self.rows:
            print(f"  {what:<58} {value:>8} {bound:>8}  {'met' if met else 'NOT MET'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (bin/tavimo, bin/tavimo-engine-io-floor)")
    parser.add_argument("--count", type=int, default=20, help="number of criteria rasters")
    parser.add_argument("--size", type=int, default=4000, help="width and height of each raster, in cells")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each tool; the median is reported")
    parser.add_argument("--threads", type=int, default=0, help="threads of our engine (0: every core)")
    parser.add_argument("--workdir", default=None, help="where to put the rasters (default: under the build folder)")
    parser.add_argument("--skip", default="", help="comma-separated parts to leave out: "
                                                    "gdal,grass,saga,scaling,mixed,qgis")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()

    bin_folder = os.path.abspath(os.path.join(args.build, "bin"))
    tavimo = os.path.join(bin_folder, "tavimo")
    floor = os.path.join(bin_folder, "tavimo-engine-io-floor")
    machine_floor = os.path.join(bin_folder, "tavimo-machine-floor")
    qgis_path = os.path.join(bin_folder, "tavimo-engine-qgis-path")
    for program in (tavimo, floor, machine_floor):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the targets tavimo_cli, tavimo_engine_io_floor and "
                     "tavimo_machine_floor first")
    workdir = os.path.abspath(args.workdir or os.path.join(args.build, "bench-engine", f"c{args.count}s{args.size}"))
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
        out = lambda name: os.path.join(workdir, name)
        plain = ["--co", "COMPRESS=NONE", "--no-overviews"]
        ours = Ours(tavimo, expression, inputs, out("ours.tif"), args.threads)
        tools = [ours,
                 Ours(tavimo, expression, inputs, out("ours_plain.tif"), args.threads, plain, "tavimo calc plain"),
                 Ours(tavimo, expression, inputs, out("ours_zstd.tif"), args.threads,
                      ["--co", "COMPRESS=ZSTD", "--co", "ZSTD_LEVEL=1"],
                      "tavimo calc zstd"),
                 IoFloor(floor, inputs, out("floor.tif"), args.threads),
                 IoFloor(floor, inputs, out("floor_plain.tif"), args.threads, plain, "io floor plain"),
                 MachineFloor(machine_floor, "raw", inputs, out("raw_floor.bin"), args.size, args.threads,
                              "raw floor"),
                 MachineFloor(machine_floor, "gdal", inputs, out("gdal_floor.tif"), args.size, args.threads,
                              "GDAL-bound floor")]
        if "gdal" not in skip:
            tools.append(GdalCalc(inputs, weights, out("gdal_calc.tif")))
        if "grass" not in skip and shutil.which("grass"):
            tools.append(Grass(workdir, inputs, weights, out("grass.tif")))
        if "saga" not in skip and shutil.which("saga_cmd"):
            tools.append(Saga(inputs, weights, out("saga.sdat")))

        print(f"cores: {os.cpu_count()}, load before: {' '.join(load())}")
        cached(inputs)
        measure(tools, args.runs)
        print(f"load after: {' '.join(load())}")
        results = [tool for tool in tools if "floor" not in tool.name]
        engine_runs = [tool for tool in tools if tool.name.startswith("tavimo")]
        print_table(f"{args.count} x {args.size}^2 Int16, all cores", tools, ours)
        targets = Targets()
        plain_ours, zstd_ours, floor, floor_plain = tools[1], tools[2], tools[3], tools[4]
        raw_floor, gdal_floor = tools[5], tools[6]
        print("\nbeside the machine's floors (median wall time / the floor's):")
        for tool in tools:
            if "floor" not in tool.name:
                print(f"  {tool.name:<28} {median_wall(tool) / median_wall(raw_floor):6.2f} x raw floor, "
                      f"{median_wall(tool) / median_wall(gdal_floor):6.2f} x GDAL-bound floor")
        for tool in tools:
            if tool.name == "gdal_calc.py":
                targets.at_least("gdal_calc.py / tavimo calc", median_wall(tool) / median_wall(ours), 12)
                targets.at_least("gdal_calc.py / tavimo calc plain", median_wall(tool) / median_wall(plain_ours), 12)
        targets.at_most("tavimo calc / GDAL-bound floor", median_wall(ours) / median_wall(gdal_floor), 1.5)
        targets.at_most("tavimo calc / io floor (same format)", median_wall(ours) / median_wall(floor), 1.2)
        targets.at_most("tavimo calc plain / io floor plain", median_wall(plain_ours) / median_wall(floor_plain), 1.2)
        targets.at_most("tavimo calc (DEFLATE, overviews) / plain", median_wall(ours) / median_wall(plain_ours), 1.3)
        targets.at_most("tavimo calc zstd (overviews) / plain", median_wall(zstd_ours) / median_wall(plain_ours), 1.3)

        if "scaling" not in skip:
            counts = sorted({1, 2, 4, 8, os.cpu_count()} | ({args.threads} if args.threads else set()))
            scaling = [Ours(tavimo, expression, inputs, out(f"ours_t{n}.tif"), n, name=f"tavimo calc, {n} threads")
                       for n in counts]
            measure(scaling, args.runs)
            print_table("thread scaling", scaling, scaling[0])
            results += scaling[-1:]
            engine_runs += scaling
            walls = {n: median_wall(tool) for n, tool in zip(counts, scaling)}
            if 4 in walls and 8 in walls:
                targets.at_least("4 threads / 8 threads (still faster at 8)", walls[4] / walls[8], 1.0)

        if "mixed" not in skip:
            mixed_inputs = mixed_layouts(inputs, workdir)
            cached(mixed_inputs)
            mixed = [Ours(tavimo, expression, inputs, out("ours_uniform.tif"), args.threads, name="uniform layout"),
                     Ours(tavimo, expression, mixed_inputs, out("ours_mixed.tif"), args.threads, name="mixed layouts")]
            measure(mixed, args.runs)
            print_table("mixed layouts (strips, DEFLATE strips, DEFLATE tiles of 512, tiles of 256)", mixed, mixed[0])
            results.append(mixed[1])
            engine_runs += mixed
            targets.at_most("mixed layouts / uniform layout", median_wall(mixed[1]) / median_wall(mixed[0]), 1.3)

        if "qgis" not in skip and os.access(qgis_path, os.X_OK):
            qgis = [QgisPath(qgis_path, "tavimo", expression, inputs, out("qgis_tavimo")),
                    QgisPath(qgis_path, "qgis", expression, inputs, out("qgis_calculator"))]
            measure(qgis, args.runs)
            print_table("the wizard's result inside QGIS (wall: the operation alone; cpu, memory: the whole QGIS process)", qgis, qgis[0])
            results += qgis
            targets.at_least("QGIS wizard: QgsRasterCalculator / tavimo's engine",
                             median_wall(qgis[1]) / median_wall(qgis[0]), 10)

        targets.at_most("peak MiB of tavimo calc, any run above", max(peak(tool) for tool in engine_runs), 256)
        targets.print()

        print("\nagainst an independent float64 computation:")
        for tool in results:
            largest, same_mask, exact = check_against_reference(inputs, weights, tool.output, args.size)
            print(f"  {tool.name:<28} largest difference {largest:.3g}, no-data cells "
                  f"{'the same' if same_mask else 'DIFFERENT'}, "
                  f"{'equal to it in Float32' if exact else 'not equal to it in Float32'}")
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()

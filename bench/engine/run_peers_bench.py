#!/usr/bin/python3
"""A study's steps in tavimo beside the chains of tools an analyst would use without it, in one run.

Three parts, each interleaved (one untimed warm-up round, then --runs rounds; medians of wall
time, CPU time and peak memory; a chain's figures are the sums of its steps' and its largest
peak), with the load average printed before and after each part:

  scores    --count criteria of --size² Int16 raw values (run_engine_bench.py's rasters), each
            scored by a linear fuzzy membership rising from 2 to 8, then weighted and summed:
              tavimo run, standardised   one analysis file, "standardise" per criterion
              tavimo run, plain sum      the same file without "standardise" (the 1.3x target)
              gdal_calc.py chain         one gdal_calc.py per criterion for its score, one for the sum
              qgis_process chain         native:fuzzifyrasterlinearmembership per criterion, then
                                         qgis:rastercalculator for the sum (--qgis-size runs it in
                                         a part of its own on smaller criteria)
  terrain   a terrain model and road lines on a --terrain-size² grid:
              tavimo slope / distance    the study's preparation alone (tavimo-prepare-bench: the
                                         analysis file read, the grid found, the criterion prepared)
              gdaldem slope              Horn, edges computed, the same creation options
              gdal_rasterize + gdal_proximity.py   every touched cell burnt, distances in metres
  decision  the scores part's criteria as scores, with two exclusions (land-use codes, a
            criterion's value), OWA (alpha 2) and 5 equal-interval classes with the area table:
              tavimo run                 one analysis file
              tavimo run, plain sum      the same criteria's weighted sum alone (the 1.5x target)
              tavimo run, ... alone      the weighted sum with one of the steps, to see where the
                                         study's time goes
              gdal_calc.py chain         gdal_calc.py: OWA with the exclusions (numpy sorts the
                                         cell's scores); gdalinfo -mm; gdal_calc.py: the classes;
                                         gdalinfo -hist: the area table
              qgis_process chain         qgis:rastercalculator: the exclusion mask; gdal_calc.py:
                                         the OWA (QGIS 3.22 has no ordered weighted average);
                                         native:rasterlayerstatistics; native:reclassifybytable:
                                         the classes; native:rasterlayeruniquevaluesreport: the areas

Every peer's result is compared with tavimo's (the largest difference, the same no-data cells),
and tavimo's slope and distance with GDAL's tools' cell for cell. The targets are printed at the
end with the measured figure.

Run by hand, from a build with the benchmarks (files under the build folder, removed afterwards
unless --keep):

  /usr/bin/python3 bench/engine/run_peers_bench.py --build build
  /usr/bin/python3 bench/engine/run_peers_bench.py --build build --size 2000 --runs 3 --skip qgis
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

import numpy as np
from osgeo import gdal, ogr, osr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_engine_bench import (CELL, NO_DATA_OUT, ORIGIN_X, TOP, Targets, Tool, cached,  # noqa: E402
                              generate_criterion, generate_raster, load, measure, median_wall, number_text,
                              print_table, timed)

gdal.UseExceptions()

FUZZY_LOW, FUZZY_HIGH = 2, 8
OWA_ALPHA = 2.0
EXCLUDED_CODES = [41, 42]
EXCLUDED_ABOVE = 8
CLASS_COUNT = 5
CREATION = ["TILED=YES", "BIGTIFF=IF_SAFER"]


def smooth_field(size, top, rows, seed, count=4, cycles=(1, 6)):
    """A smooth field in -1..1 over a band of rows, the same for every band split, of count
    waves of cycles[0] to cycles[1] periods across the grid."""
    rng = np.random.default_rng(seed)
    waves = [(rng.uniform(*cycles) * 2 * np.pi / size, rng.uniform(*cycles) * 2 * np.pi / size,
              rng.uniform(0, 2 * np.pi)) for _ in range(count)]
    columns = np.arange(size, dtype=np.float64)[np.newaxis, :]
    y = np.arange(top, top + rows, dtype=np.float64)[:, np.newaxis]
    return sum(np.sin(fx * columns + fy * y + phase) for fx, fy, phase in waves) / count


def generate_landuse(path, size):
    """Byte land-use codes 11..49 in patches; 41 and 42 (water) are excluded in the decision part."""
    generate_raster(path, size, gdal.GDT_Byte, None,
                    lambda top, rows: (11 + np.floor((smooth_field(size, top, rows, 77) + 1) * 19.5)).astype(np.uint8))


def generate_dem(path, size):
    """Float32 heights 200..1200 m: long ridges with a fine ripple, so that slopes vary."""
    def cells(top, rows):
        broad = smooth_field(size, top, rows, 91)
        fine = smooth_field(size, top, rows, 92, cycles=(40, 240))
        return (700 + 450 * broad + 50 * fine).astype(np.float32)
    generate_raster(path, size, gdal.GDT_Float32, -9999, cells)


def generate_roads(path, size, seed=5):
    """A GeoPackage of 40 road lines of 12 vertices each wandering across the grid."""
    rng = np.random.default_rng(seed)
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(25832)
    source = ogr.GetDriverByName("GPKG").CreateDataSource(path)
    layer = source.CreateLayer("roads", srs, ogr.wkbLineString)
    extent = CELL * size
    for _ in range(40):
        line = ogr.Geometry(ogr.wkbLineString)
        x, y = rng.uniform(0, extent, 2)
        heading = rng.uniform(0, 2 * np.pi)
        for _ in range(12):
            line.AddPoint_2D(ORIGIN_X + x, TOP + y)
            heading += rng.normal(0, 0.4)
            x = float(np.clip(x + np.cos(heading) * extent / 15, 0, extent))
            y = float(np.clip(y + np.sin(heading) * extent / 15, 0, extent))
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetGeometry(line)
        layer.CreateFeature(feature)
    source = None


class Command(Tool):
    """One program run, its output removed before each run."""

    def __init__(self, name, output, args, env=None):
        super().__init__(name, output)
        self.args = args
        self.env = env

    def run(self):
        if os.path.exists(self.output):
            os.unlink(self.output)
        return timed(self.args, env=self.env)


class Chain(Tool):
    """Steps run one after another as an analyst chains tools; wall and CPU time summed, peak
    memory the largest step's. Every step's outputs are removed before each run."""

    def __init__(self, name, output, steps, env=None, outputs=()):
        super().__init__(name, output)
        self.steps = steps
        self.env = env
        self.outputs = list(outputs) + [output]

    def run(self):
        for path in self.outputs:
            if os.path.exists(path):
                os.unlink(path)
        wall = cpu = rss = 0.0
        for step in self.steps:
            args = step() if callable(step) else step
            step_wall, step_cpu, step_rss = timed(args, env=self.env)
            wall, cpu, rss = wall + step_wall, cpu + step_cpu, max(rss, step_rss)
        return wall, cpu, rss


class TavimoRun(Tool):
    def __init__(self, name, tavimo, analysis_file, output, threads):
        super().__init__(name, output)
        self.args = [tavimo, "run", "--overwrite", "--quiet"]
        if threads:
            self.args += ["--threads", str(threads)]
        self.args.append(analysis_file)

    def command(self):
        return (self.args,)


class Prepare(Tool):
    def __init__(self, name, program, analysis_file, copy_folder):
        super().__init__(name, os.path.join(copy_folder, "criterion1.tif"))
        self.args = [program, analysis_file, copy_folder]

    def command(self):
        return (self.args,)


def gdal_calc(output, calc, inputs, data_type="Float32", nodata=NO_DATA_OUT, extra=()):
    """A gdal_calc.py command; inputs maps letters to a path or a list of paths (one 3-D array)."""
    args = ["/usr/bin/python3", shutil.which("gdal_calc.py"), "--quiet", "--overwrite", f"--type={data_type}",
            f"--NoDataValue={nodata!r}", f"--outfile={output}", f"--calc={calc}"] + [f"--co={o}" for o in CREATION]
    for letter, paths in inputs.items():
        args += [f"-{letter}"] + (paths if isinstance(paths, list) else [paths])
    return args + list(extra)


def criteria_matrix(count):
    """A consistent-enough judgement matrix: criterion k's importance is 1 + k mod 4."""
    importance = [1 + k % 4 for k in range(count)]
    rows = []
    for i in range(count):
        row = []
        for j in range(count):
            a, b = importance[i], importance[j]
            row.append(str(a - b + 1) if a >= b else f"1/{b - a + 1}")
        rows.append(row)
    return rows


def ahp_weights(tavimo, matrix, workdir):
    """The weights tavimo computes from the matrix, for the peers' formulas."""
    path = os.path.join(workdir, "matrix.txt")
    with open(path, "w") as stream:
        stream.write("\n".join(" ".join(row) for row in matrix) + "\n")
    printed = subprocess.run([tavimo, "weights", "--format", "json", path], check=True, capture_output=True, text=True)
    return json.loads(printed.stdout)["weights"]


def write_analysis(path, criteria, matrix, output, **extra):
    document = {"version": 1, "criteria": criteria, "judgements": {"matrix": matrix}, "output": {"raster": output}}
    document.update(extra)
    with open(path, "w") as stream:
        json.dump(document, stream, indent=1)
    return path


def read_band(path, top, rows):
    dataset = gdal.Open(path)
    band = dataset.GetRasterBand(1)
    cells = band.ReadAsArray(0, top, dataset.RasterXSize, rows).astype(np.float64)
    nodata = band.GetNoDataValue()
    empty = np.isnan(cells) if nodata is None else (cells == nodata) | np.isnan(cells)
    if nodata is not None and nodata < -1e38:
        empty |= cells < -1e38
    return cells, empty


def compare(ours, theirs, size):
    """(largest difference, no-data cells the same) of two rasters of one grid."""
    largest, same = 0.0, True
    for top in range(0, size, 1024):
        rows = min(1024, size - top)
        a, a_empty = read_band(ours, top, rows)
        b, b_empty = read_band(theirs, top, rows)
        same &= bool(np.array_equal(a_empty, b_empty))
        valid = ~(a_empty | b_empty)
        if valid.any():
            largest = max(largest, float(np.max(np.abs(a[valid] - b[valid]))))
    return largest, same


def print_comparisons(title, reference, tools, size):
    print(f"\n{title}:")
    for tool in tools:
        largest, same = compare(reference, tool.output, size)
        print(f"  {tool.name:<34} largest difference {largest:.3g}, no-data cells "
              f"{'the same' if same else 'DIFFERENT'}")


def timed_part(title, tools, runs, base):
    print(f"\n== {title}\nload before: {' '.join(load())}")
    measure(tools, runs)
    print(f"load after: {' '.join(load())}")
    print_table(title, tools, base)


def qgis_environment(workdir):
    home = os.path.join(workdir, "qgis-home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ)
    env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               QT_QPA_PLATFORM="offscreen")
    return env


def qgis_process():
    # Debian's qgis_process wrapper adds the desktop's --noversioncheck, which qgis_process refuses.
    return shutil.which("qgis_process.bin") or shutil.which("qgis_process")


def standardised_run(args, tavimo, inputs, matrix, workdir, tag):
    """tavimo run of the criteria, each with the linear fuzzy score the peers' chains compute."""
    out = lambda name: os.path.join(workdir, name)
    fuzzy = {"fuzzy": {"shape": "linear", "rising": [FUZZY_LOW, FUZZY_HIGH]}}
    scored = [{"descriptor": f"c{k}", "raster": path, "standardise": fuzzy} for k, path in enumerate(inputs)]
    return TavimoRun("tavimo run, standardised", tavimo,
                     write_analysis(out(f"{tag}.json"), scored, matrix, out(f"ours_{tag}.tif")),
                     out(f"ours_{tag}.tif"), args.threads)


def scores_part(args, tavimo, inputs, size, workdir, targets):
    out = lambda name: os.path.join(workdir, name)
    matrix = criteria_matrix(len(inputs))
    weights = ahp_weights(tavimo, matrix, workdir)
    plain = [{"descriptor": f"c{k}", "raster": path} for k, path in enumerate(inputs)]
    standardised = standardised_run(args, tavimo, inputs, matrix, workdir, "scores")
    plain_sum = TavimoRun("tavimo run, plain sum", tavimo,
                          write_analysis(out("plain.json"), plain, matrix, out("ours_plain.tif")),
                          out("ours_plain.tif"), args.threads)
    tools = [standardised, plain_sum]
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    scale = number_text(1.0 / (FUZZY_HIGH - FUZZY_LOW))
    fuzzy_files = [out(f"calc_fuzzy{k:02d}.tif") for k in range(len(inputs))]
    steps = [gdal_calc(fuzzy_files[k], f"clip((A - {FUZZY_LOW}) * {scale}, 0, 1)", {"A": path})
             for k, path in enumerate(inputs)]
    formula = " + ".join(f"{letters[k]} * {number_text(w)}" for k, w in enumerate(weights))
    steps.append(gdal_calc(out("calc_scores.tif"), formula, dict(zip(letters, fuzzy_files))))
    peers = []
    if "gdal" not in args.skip:
        peers.append(Chain("gdal_calc.py chain", out("calc_scores.tif"), steps, outputs=fuzzy_files))
    if "qgis" not in args.skip and qgis_process() and args.qgis_size == size:
        peers.append(qgis_scores_chain(inputs, weights, workdir))
    tools += peers
    timed_part(f"scores: {len(inputs)} x {size}^2 Int16, a linear fuzzy score each, then the weighted sum",
               tools, args.runs, standardised)
    ratio = median_wall(standardised) / median_wall(plain_sum)
    targets.at_most("scores: tavimo run standardised / plain weighted sum", ratio, 1.3)
    for peer in peers:
        targets.at_least(f"scores: {peer.name} / tavimo run", median_wall(peer) / median_wall(standardised), 10)
    print_comparisons("against tavimo's standardised result", standardised.output, peers, size)
    return weights


def qgis_scores_chain(inputs, weights, workdir):
    """native:fuzzifyrasterlinearmembership per criterion, then qgis:rastercalculator for the sum."""
    out = lambda name: os.path.join(workdir, name)
    program = qgis_process()
    fuzzy_files = [out(f"qgis_fuzzy{k:02d}.tif") for k in range(len(inputs))]
    steps = [[program, "run", "native:fuzzifyrasterlinearmembership", "--", f"INPUT={path}", "BAND=1",
              f"FUZZYLOWBOUND={FUZZY_LOW}", f"FUZZYHIGHBOUND={FUZZY_HIGH}", f"OUTPUT={fuzzy_files[k]}"]
             for k, path in enumerate(inputs)]
    formula = " + ".join(f'"qgis_fuzzy{k:02d}@1" * {number_text(w)}' for k, w in enumerate(weights))
    steps.append([program, "run", "qgis:rastercalculator", "--", f"EXPRESSION={formula}"] +
                 [f"LAYERS={path}" for path in fuzzy_files] + [f"OUTPUT={out('qgis_scores.tif')}"])
    return Chain("qgis_process chain", out("qgis_scores.tif"), steps, env=qgis_environment(workdir),
                 outputs=fuzzy_files)


def qgis_scores_part(args, tavimo, inputs, size, workdir, targets):
    """The scores at a size of their own for the QGIS chain, beside tavimo."""
    matrix = criteria_matrix(len(inputs))
    weights = ahp_weights(tavimo, matrix, workdir)
    standardised = standardised_run(args, tavimo, inputs, matrix, workdir, "qscores")
    chain = qgis_scores_chain(inputs, weights, workdir)
    timed_part(f"scores through QGIS: {len(inputs)} x {size}^2 Int16, Fuzzify raster each, then the "
               "Raster calculator", [standardised, chain], args.runs, standardised)
    targets.at_least(f"scores at {size}^2: qgis_process chain / tavimo run",
                     median_wall(chain) / median_wall(standardised), 10)
    print_comparisons("against tavimo's standardised result", standardised.output, [chain], size)


def terrain_part(args, tavimo_prepare, size, workdir, targets):
    out = lambda name: os.path.join(workdir, name)
    dem, roads = out("dem.tif"), out("roads.gpkg")
    if not os.path.exists(dem):
        generate_dem(dem, size)
    if not os.path.exists(roads):
        generate_roads(roads, size)
    terrain = {"descriptor": "height", "raster": dem}
    score = {"piecewise": [[0, 1], [1000, 0]]}
    slope_file = write_analysis(out("slope.json"), [terrain, {"descriptor": "slope", "slope": {"dem": dem},
                                                              "standardise": score}],
                                [["1", "1"], ["1", "1"]], out("unused.tif"))
    distance_file = write_analysis(out("distance.json"), [terrain, {"descriptor": "roads",
                                                                    "distance": {"features": roads},
                                                                    "standardise": score}],
                                   [["1", "1"], ["1", "1"]], out("unused.tif"))
    for folder in ("prepared_slope", "prepared_distance"):
        os.makedirs(out(folder), exist_ok=True)
    ours_slope = Prepare("tavimo slope (prepare)", tavimo_prepare, slope_file, out("prepared_slope"))
    ours_distance = Prepare("tavimo distance (prepare)", tavimo_prepare, distance_file, out("prepared_distance"))
    gdaldem = Command("gdaldem slope", out("gdaldem_slope.tif"),
                      ["gdaldem", "slope", "-q", "-alg", "Horn", "-compute_edges"] +
                      [a for o in CREATION for a in ("-co", o)] + [dem, out("gdaldem_slope.tif")])
    extent = CELL * size
    rasterize = ["gdal_rasterize", "-q", "-at", "-burn", "1", "-ot", "Byte", "-te", repr(ORIGIN_X), repr(TOP),
                 repr(ORIGIN_X + extent), repr(TOP + extent), "-ts", str(size), str(size)] + \
        [a for o in CREATION for a in ("-co", o)] + [roads, out("gdal_burnt.tif")]
    proximity = ["/usr/bin/python3", shutil.which("gdal_proximity.py"), "-q", out("gdal_burnt.tif"),
                 out("gdal_distance.tif"), "-values", "1", "-distunits", "GEO", "-ot", "Float32"] + \
        [a for o in CREATION for a in ("-co", o)]
    gdal_distance = Chain("rasterize + gdal_proximity", out("gdal_distance.tif"), [rasterize, proximity],
                          outputs=[out("gdal_burnt.tif")])
    tools = [ours_slope, gdaldem, ours_distance, gdal_distance]
    timed_part(f"terrain: slope and distance on a {size}^2 grid (process wall time)", tools, args.runs, ours_slope)
    targets.at_most("terrain: tavimo slope / gdaldem slope", median_wall(ours_slope) / median_wall(gdaldem), 1.2)
    targets.at_most("terrain: tavimo distance / gdal_rasterize + gdal_proximity.py",
                    median_wall(ours_distance) / median_wall(gdal_distance), 1.2)
    print("\ntavimo's preparation against GDAL's tools:")
    for ours, theirs in ((ours_slope, gdaldem), (ours_distance, gdal_distance)):
        largest, same = compare(ours.output, theirs.output, size)
        print(f"  {ours.name:<34} largest difference {largest:.3g}, no-data cells "
              f"{'the same' if same else 'DIFFERENT'}")


def owa_formula(weights):
    """The quantifier-guided OWA of the stacked scores A (criteria first) as one numpy expression:
    the cell's scores sorted from the highest down (ties in criterion order), each carrying its
    criterion's weight; order weight j = Q(sum of the first j weights) - Q(of the first j - 1)."""
    w = "array([" + ", ".join(number_text(x) for x in weights) + "])[:, newaxis, newaxis]"
    return (f"(lambda s, o: sum(diff(concatenate([zeros((1,) + s.shape[1:]), "
            f"cumsum(take_along_axis(broadcast_to({w}, s.shape), o, 0), 0) ** {number_text(OWA_ALPHA)}]), axis=0)"
            f" * take_along_axis(s, o, 0), 0))(A.astype(float64), argsort(-A, axis=0, kind='stable'))")


def equal_interval_breaks(low, high):
    """The breaks between equal-interval classes, computed as tavimo computes them (a cell on a
    break goes to the class above it)."""
    width = (high - low) / CLASS_COUNT
    return [low + width * k for k in range(1, CLASS_COUNT)]


def decision_part(args, tavimo, inputs, weights, size, workdir, targets):
    out = lambda name: os.path.join(workdir, name)
    env = qgis_environment(workdir)
    landuse = out("landuse.tif")
    if not os.path.exists(landuse):
        generate_landuse(landuse, size)
    cached([landuse])
    matrix = criteria_matrix(len(inputs))
    plain = [{"descriptor": f"c{k}", "raster": path} for k, path in enumerate(inputs)]
    labels = ["unsuitable", "poor", "fair", "good", "best"]
    steps = {"combine": {"method": "owa", "alpha": OWA_ALPHA},
             "constraints": [{"raster": landuse, "values": EXCLUDED_CODES},
                             {"criterion": "c0", "above": EXCLUDED_ABOVE}],
             "classes": {"method": "equal-interval", "count": CLASS_COUNT, "labels": labels}}

    def run_with(name, tag, *parts):
        """tavimo run of the criteria with some of the study's steps, its files named by tag."""
        output = out(f"ours_{tag}.tif")
        chosen = {part: dict(steps[part]) if part == "classes" else steps[part] for part in parts}
        if "classes" in chosen:
            chosen["classes"].update(raster=out(f"ours_{tag}_classes.tif"), table=out(f"ours_{tag}_areas.csv"))
        return TavimoRun(name, tavimo, write_analysis(out(f"{tag}.json"), plain, matrix, output, **chosen),
                         output, args.threads)

    study = run_with("tavimo run", "decision", "combine", "constraints", "classes")
    plain_sum = run_with("tavimo run, plain sum", "dplain")
    # Where the study's time goes: each step alone on the weighted sum.
    alone = [run_with("tavimo run, OWA alone", "owa", "combine"),
             run_with("tavimo run, exclusions alone", "excluded", "constraints"),
             run_with("tavimo run, classes alone", "classes", "classes")]
    exclusion = (f"isin(B, [{', '.join(map(str, EXCLUDED_CODES))}]) | (A[0] > {EXCLUDED_ABOVE})")
    owa_calc = out("calc_owa.tif")
    classes_calc = out("calc_classes.tif")

    def classes_step(source, target):
        """gdal_calc.py of the classes, with the breaks from the minimum and maximum gdalinfo -mm
        computed in the step before. Its printed figures are rounded to 3 decimals, so the
        breaks are taken from the same computation in full precision here, outside the timing
        (as the QGIS chain's are from its statistics step)."""
        def step():
            dataset = gdal.Open(source)
            low, high = dataset.GetRasterBand(1).ComputeRasterMinMax(False)
            breaks = ", ".join(repr(b) for b in equal_interval_breaks(low, high))
            return gdal_calc(target, f"digitize(A, [{breaks}]) + 1", {"A": source}, "Byte", 255)
        return step

    calc_steps = [gdal_calc(owa_calc, f"where({exclusion}, {NO_DATA_OUT!r}, {owa_formula(weights)})",
                            {"A": list(inputs), "B": landuse}),
                  ["gdalinfo", "-mm", owa_calc], classes_step(owa_calc, classes_calc),
                  ["gdalinfo", "-hist", classes_calc]]
    tools = [study, plain_sum] + alone
    peers = []
    if "gdal" not in args.skip:
        peers.append(Chain("gdal_calc.py chain", owa_calc, calc_steps, outputs=[classes_calc, classes_calc + ".aux.xml",
                                                                                   owa_calc + ".aux.xml"]))
    if "qgis" not in args.skip and qgis_process():
        program = qgis_process()
        mask, owa_q, classes_q = out("qgis_mask.tif"), out("qgis_owa.tif"), out("qgis_classes.tif")
        codes = " OR ".join(f'"landuse@1" = {code}' for code in EXCLUDED_CODES)
        first = os.path.splitext(os.path.basename(inputs[0]))[0]
        mask_step = [program, "run", "qgis:rastercalculator", "--",
                     f'EXPRESSION=({codes} OR "{first}@1" > {EXCLUDED_ABOVE}) * 1',
                     f"LAYERS={landuse}", f"LAYERS={inputs[0]}", f"OUTPUT={mask}"]
        owa_step = gdal_calc(owa_q, f"where(B == 1, {NO_DATA_OUT!r}, {owa_formula(weights)})",
                             {"A": list(inputs), "B": mask})

        def reclassify():
            statistics = subprocess.run([program, "--json", "run", "native:rasterlayerstatistics", "--",
                                         f"INPUT={owa_q}", "BAND=1"], env=env, check=True, capture_output=True,
                                        text=True)
            results = json.loads(statistics.stdout[statistics.stdout.index("{"):])["results"]
            low, high = results["MIN"], results["MAX"]
            edges = [-1e30] + equal_interval_breaks(low, high) + [1e30]
            table = []
            for k in range(CLASS_COUNT):
                table += [repr(edges[k]), repr(edges[k + 1]), str(k + 1)]
            # RANGE_BOUNDARIES 1: min <= value < max, as tavimo's classes.
            return [program, "run", "native:reclassifybytable", "--", f"INPUT_RASTER={owa_q}", "RASTER_BAND=1",
                    "TABLE=" + ",".join(table), "RANGE_BOUNDARIES=1", "DATA_TYPE=0", "NO_DATA=255",
                    f"OUTPUT={classes_q}"]

        statistics_step = [program, "run", "native:rasterlayerstatistics", "--", f"INPUT={owa_q}", "BAND=1"]
        areas_step = [program, "run", "native:rasterlayeruniquevaluesreport", "--", f"INPUT={classes_q}", "BAND=1",
                      f"OUTPUT_TABLE={out('qgis_areas.csv')}"]
        peers.append(Chain("qgis_process chain", owa_q, [mask_step, owa_step, statistics_step, reclassify, areas_step],
                           env=env, outputs=[mask, classes_q, out("qgis_areas.csv")]))
    tools += peers
    timed_part(f"decision: {len(inputs)} x {size}^2 scores, exclusions, OWA (alpha {OWA_ALPHA:g}), "
               f"{CLASS_COUNT} equal-interval classes and their areas", tools, args.runs, study)
    targets.at_most("decision: tavimo run (exclusions, OWA, classes) / plain weighted sum",
                    median_wall(study) / median_wall(plain_sum), 1.5)
    print_comparisons("against tavimo's OWA result", study.output, peers, size)
    ours_classes = [(study, out("ours_decision_classes.tif"))] + [(peer, classes_calc if "gdal" in peer.name else
                                                          out("qgis_classes.tif")) for peer in peers]
    print("class cells (1..5), ours then each peer's:")
    for tool, path in ours_classes:
        dataset = gdal.Open(path)  # kept open while its band is read
        cells = dataset.GetRasterBand(1).GetHistogram(-0.5, 255.5, 256, False, False)
        print(f"  {tool.name:<34} {' '.join(str(cells[k]) for k in range(1, CLASS_COUNT + 1))}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder (bin/tavimo, bin/tavimo-prepare-bench)")
    parser.add_argument("--count", type=int, default=10, help="number of criteria rasters")
    parser.add_argument("--size", type=int, default=8000, help="width and height of each criterion, in cells")
    parser.add_argument("--qgis-size", type=int, default=None, help="a smaller size of the criteria for the QGIS "
                                                                    "chain of the scores part (default: --size)")
    parser.add_argument("--terrain-size", type=int, default=8000, help="the size of the terrain part's grid")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each tool; the median is reported")
    parser.add_argument("--threads", type=int, default=0, help="threads of tavimo (0: every core)")
    parser.add_argument("--workdir", default=None, help="where to put the files (default: under the build folder)")
    parser.add_argument("--skip", default="", help="comma-separated parts or peers to leave out: "
                                                    "scores,terrain,decision,gdal,qgis")
    parser.add_argument("--keep", action="store_true", help="keep the generated files")
    args = parser.parse_args()
    args.skip = set(filter(None, args.skip.split(",")))
    args.qgis_size = args.qgis_size or args.size

    bin_folder = os.path.abspath(os.path.join(args.build, "bin"))
    tavimo = os.path.join(bin_folder, "tavimo")
    tavimo_prepare = os.path.join(bin_folder, "tavimo-prepare-bench")
    for program in (tavimo, tavimo_prepare):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build the targets tavimo_cli and tavimo_prepare_bench first")
    workdir = os.path.abspath(args.workdir or os.path.join(args.build, "bench-peers"))
    os.makedirs(workdir, exist_ok=True)
    targets = Targets()
    print(f"cores: {os.cpu_count()}, load: {' '.join(load())}")
    try:
        def criteria(size):
            folder = os.path.join(workdir, f"s{size}")
            os.makedirs(folder, exist_ok=True)
            started = time.time()
            paths = []
            for k in range(args.count):
                path = os.path.join(folder, f"criterion{k:02d}.tif")
                if not os.path.exists(path):
                    generate_criterion(path, size, seed=1000 + k)
                paths.append(path)
            print(f"{args.count} Int16 rasters of {size} x {size} in {folder} ({time.time() - started:.1f} s)")
            cached(paths)
            return paths, folder

        weights = None
        if not {"scores", "decision"} <= args.skip:
            inputs, folder = criteria(args.size)
            weights = ahp_weights(tavimo, criteria_matrix(args.count), workdir)
            if "scores" not in args.skip:
                scores_part(args, tavimo, inputs, args.size, folder, targets)
            if "decision" not in args.skip:
                decision_part(args, tavimo, inputs, weights, args.size, folder, targets)
        if "scores" not in args.skip and "qgis" not in args.skip and qgis_process() and args.qgis_size != args.size:
            inputs, folder = criteria(args.qgis_size)
            qgis_scores_part(args, tavimo, inputs, args.qgis_size, folder, targets)
        if "terrain" not in args.skip:
            folder = os.path.join(workdir, f"terrain{args.terrain_size}")
            os.makedirs(folder, exist_ok=True)
            terrain_part(args, tavimo_prepare, args.terrain_size, folder, targets)
        targets.print()
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()

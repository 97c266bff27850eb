#!/usr/bin/python3
"""Makes the sample map: a small site-suitability study for new housing.

One grid for every raster: 400 x 300 cells of 25 m in ETRS89 / UTM zone 32N (EPSG:25832),
10 km by 7.5 km. The criteria rasters are already reclassified to suitability scores
1 (poor) .. 5 (very good), as the AHP command expects; the elevation model is the one
float raster, there so that step 1 has something to leave out. The raw sources the study
of analysis.json starts from are the elevation model, the road and river lines, the soil
classes and the land-cover codes (landcover.tif, with the reservoir as code 512).

The terrain, the river and the roads come from closed-form functions, not from a random
generator, so the files are the same on every machine that has the same GDAL.

    /usr/bin/python3 samples/make_sample_map.py [OUTPUT_FOLDER]   (default: samples/)
"""

import json
import math
import os
import sys

import numpy as np
from osgeo import gdal, ogr, osr

gdal.UseExceptions()

EPSG = 25832
COLUMNS, ROWS = 400, 300
CELL = 25.0  # metres
X_MIN, Y_MAX = 480000.0, 5570000.0
GEOTRANSFORM = (X_MIN, CELL, 0.0, Y_MAX, 0.0, -CELL)

# The tiles are as wide as the grid so that each file is one strip of blocks; deflate
# with a predictor keeps the classified rasters at a few kilobytes.
CREATION_OPTIONS = ["COMPRESS=DEFLATE", "PREDICTOR=2", "TILED=NO", "BLOCKYSIZE=16"]


def spatial_reference():
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(EPSG)
    srs.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    return srs


def cell_centres():
    """Map coordinates of every cell centre, and the same in 0..1 grid units (u east, v south)."""
    columns = np.arange(COLUMNS) + 0.5
    rows = np.arange(ROWS) + 0.5
    u, v = np.meshgrid(columns / COLUMNS, rows / ROWS)
    x = X_MIN + u * COLUMNS * CELL
    y = Y_MAX - v * ROWS * CELL
    return x, y, u, v


def river_line_v(u):
    """The river's course: v (0 at the top, 1 at the bottom) as a function of u."""
    return 0.58 + 0.09 * np.sin(2.0 * math.pi * 1.15 * u + 0.4) + 0.03 * np.sin(2.0 * math.pi * 3.1 * u)


def bump(u, v, cu, cv, height, su, sv):
    return height * np.exp(-(((u - cu) / su) ** 2 + ((v - cv) / sv) ** 2))


def smooth_noise(u, v, seed):
    """A sum of sine waves with fixed phases: irregular enough to look natural, and exact."""
    total = np.zeros_like(u)
    for k in range(1, 7):
        phase = (seed * 7.31 + k * 1.7) % (2.0 * math.pi)
        angle = seed * 0.83 + k * 2.39
        fu, fv = math.cos(angle) * k * 2.2, math.sin(angle) * k * 2.2
        total += np.sin(2.0 * math.pi * (fu * u + fv * v) + phase) / k
    return total


def make_elevation(u, v):
    """Metres above sea level: an upland in the north-west, hills in the east, a river valley."""
    z = 310.0 - 40.0 * v + 25.0 * (1.0 - u)
    z += bump(u, v, 0.18, 0.22, 230.0, 0.14, 0.16)
    z += bump(u, v, 0.78, 0.25, 150.0, 0.10, 0.14)
    z += bump(u, v, 0.86, 0.86, 110.0, 0.09, 0.10)
    z += bump(u, v, 0.45, 0.10, 60.0, 0.06, 0.08)
    distance_to_river = v - river_line_v(u)
    z -= 35.0 * np.exp(-(distance_to_river / 0.09) ** 2)
    z += 6.0 * smooth_noise(u, v, 1)
    return np.round(z, 1).astype(np.float32)


def slope_scores(elevation):
    """Slope in percent, classed: flat land is cheapest to build on."""
    dz_dy, dz_dx = np.gradient(elevation.astype(np.float64), CELL)
    slope = 100.0 * np.hypot(dz_dx, dz_dy)
    scores = np.select([slope < 3, slope < 6, slope < 10, slope < 15], [5, 4, 3, 2], 1)
    return scores.astype(np.uint8), slope


def lake_mask(u, v):
    """A small reservoir in the south-west; water is no building land, so it is no-data."""
    return ((u - 0.16) / 0.045) ** 2 + ((v - 0.80) / 0.06) ** 2 < 1.0


def landuse_scores(u, v, elevation, slope):
    """Land cover as suitability: 5 fallow/grassland, 4 arable, 3 orchards, 2 wetland, 1 forest;
    0 (no-data) for open water."""
    texture = smooth_noise(u, v, 2)
    distance_to_river = np.abs(v - river_line_v(u))
    scores = np.full(u.shape, 4, dtype=np.uint8)
    scores[texture > 0.55] = 5
    scores[(texture < -0.65) & (slope < 8)] = 3
    scores[(elevation > 450) | (slope > 12) | (texture < -1.1)] = 1
    scores[distance_to_river < 0.025] = 2
    scores[lake_mask(u, v)] = 0
    return scores


# The land-cover survey's codes for the classes of landuse_scores, and its code for open water.
LANDCOVER_CODES = {5: 231, 4: 211, 3: 222, 2: 411, 1: 311, 0: 512}


def landcover_codes(landuse):
    """The land cover as its survey codes it, before any scoring: 231 pasture and grassland,
    211 arable land, 222 orchards, 411 wetland, 311 forest, 512 water (the reservoir)."""
    codes = np.zeros(landuse.shape, dtype=np.uint16)
    for score, code in LANDCOVER_CODES.items():
        codes[landuse == score] = code
    return codes


def soil_scores(u, v):
    """Bearing capacity of the soil, 1 (peat, fill) .. 5 (gravel, rock); -9999 where the soil
    survey has a gap."""
    texture = smooth_noise(u, v, 3) + 0.6 * smooth_noise(u * 2.0, v * 2.0, 4)
    scores = np.digitize(texture, [-1.2, -0.4, 0.4, 1.2]).astype(np.int16) + 1
    unsurveyed = ((u - 0.63) / 0.05) ** 2 + ((v - 0.47) / 0.07) ** 2 < 1.0
    scores[unsurveyed] = -9999
    return scores


def grid_to_map(u, v):
    return X_MIN + u * COLUMNS * CELL, Y_MAX - v * ROWS * CELL


def road_lines():
    """The road network as lists of (u, v) vertices: (name, kind, vertices)."""
    return [
        ("B 14", "primary", [(0.0, 0.36), (0.22, 0.40), (0.42, 0.45), (0.55, 0.52), (0.72, 0.50), (1.0, 0.44)]),
        ("L 1120", "secondary", [(0.47, 0.0), (0.49, 0.22), (0.53, 0.48), (0.55, 0.52), (0.58, 0.75), (0.62, 1.0)]),
        ("K 7", "minor", [(0.22, 0.40), (0.26, 0.58), (0.33, 0.70), (0.36, 1.0)]),
        ("K 9", "minor", [(0.72, 0.50), (0.80, 0.62), (0.95, 0.70), (1.0, 0.71)]),
    ]


def river_vertices():
    us = np.linspace(0.0, 1.0, 41)
    return list(zip(us.tolist(), river_line_v(us).tolist()))


def write_lines(path, layer_name, features):
    """Writes LineString features [(attributes, [(u, v), ...])] as GeoJSON in map coordinates."""
    if os.path.exists(path):
        os.remove(path)
    driver = ogr.GetDriverByName("GeoJSON")
    source = driver.CreateDataSource(path)
    layer = source.CreateLayer(layer_name, spatial_reference(), ogr.wkbLineString,
                               ["COORDINATE_PRECISION=2", "WRITE_NAME=NO"])
    field_names = list(features[0][0].keys())
    for name in field_names:
        layer.CreateField(ogr.FieldDefn(name, ogr.OFTString))
    for attributes, vertices in features:
        line = ogr.Geometry(ogr.wkbLineString)
        for u, v in vertices:
            line.AddPoint_2D(*grid_to_map(u, v))
        feature = ogr.Feature(layer.GetLayerDefn())
        for name in field_names:
            feature.SetField(name, attributes[name])
        feature.SetGeometry(line)
        layer.CreateFeature(feature)
    source = None


def distance_to_lines(features, burn_value=1):
    """Euclidean distance in metres from every cell centre to the nearest of the lines."""
    memory = gdal.GetDriverByName("MEM").Create("", COLUMNS, ROWS, 1, gdal.GDT_Byte)
    memory.SetGeoTransform(GEOTRANSFORM)
    memory.SetProjection(spatial_reference().ExportToWkt())
    vector = ogr.GetDriverByName("Memory").CreateDataSource("lines")
    layer = vector.CreateLayer("lines", spatial_reference(), ogr.wkbLineString)
    for _, vertices in features:
        line = ogr.Geometry(ogr.wkbLineString)
        for u, v in vertices:
            line.AddPoint_2D(*grid_to_map(u, v))
        feature = ogr.Feature(layer.GetLayerDefn())
        feature.SetGeometry(line)
        layer.CreateFeature(feature)
    gdal.RasterizeLayer(memory, [1], layer, burn_values=[burn_value], options=["ALL_TOUCHED=TRUE"])
    proximity = gdal.GetDriverByName("MEM").Create("", COLUMNS, ROWS, 1, gdal.GDT_Float32)
    proximity.SetGeoTransform(GEOTRANSFORM)
    proximity.SetProjection(spatial_reference().ExportToWkt())
    gdal.ComputeProximity(memory.GetRasterBand(1), proximity.GetRasterBand(1),
                          ["VALUES=%d" % burn_value, "DISTUNITS=GEO"])
    return proximity.GetRasterBand(1).ReadAsArray().astype(np.float64)


def write_raster(path, array, gdal_type, no_data=None, description=""):
    if os.path.exists(path):
        gdal.GetDriverByName("GTiff").Delete(path)
    options = list(CREATION_OPTIONS)
    if gdal_type == gdal.GDT_Float32:
        options = [o if not o.startswith("PREDICTOR") else "PREDICTOR=3" for o in options]
    dataset = gdal.GetDriverByName("GTiff").Create(path, COLUMNS, ROWS, 1, gdal_type, options)
    dataset.SetGeoTransform(GEOTRANSFORM)
    dataset.SetProjection(spatial_reference().ExportToWkt())
    band = dataset.GetRasterBand(1)
    if no_data is not None:
        band.SetNoDataValue(no_data)
    band.SetDescription(description)
    band.WriteArray(array)
    # Statistics stored in the file itself, so that no reader has to compute them or leave
    # a .aux.xml beside the committed sample.
    valid = array[array != no_data] if no_data is not None else array.ravel()
    valid = valid.astype(np.float64)
    band.SetStatistics(float(valid.min()), float(valid.max()), float(valid.mean()), float(valid.std()))
    dataset.SetMetadataItem("TIFFTAG_SOFTWARE", "tavimo sample map generator")
    dataset.FlushCache()
    dataset = None


def score_by_distance(distance, limits, scores):
    """Classes a distance raster: limits ascending in metres, one more score than limits."""
    conditions = [distance < limit for limit in limits]
    return np.select(conditions, scores[:-1], scores[-1]).astype(np.uint8)


def map_document():
    """The map document the desktop host opens: layers top first, paths relative to it."""
    def raster(name, source, visible, renderer=None):
        return {"name": name, "type": "raster", "source": source, "visible": visible,
                "renderer": renderer or {"kind": "default"}}

    def vector(name, source, visible, color):
        return {"name": name, "type": "vector", "source": source, "visible": visible,
                "renderer": {"kind": "default", "color": color}}

    return {
        "tavimoMapDocument": 1,
        "title": "Sample study: site suitability for new housing",
        "layers": [
            vector("roads", "roads.geojson", True, "#3a3a3a"),
            vector("river", "river.geojson", True, "#1f5fbf"),
            raster("slope", "slope.tif", False),
            raster("landuse", "landuse.tif", False),
            raster("road_distance", "road_distance.tif", False),
            raster("river_distance", "river_distance.tif", False),
            raster("soil", "soil.tif", False),
            raster("elevation", "elevation.tif", True),
        ],
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else here
    os.makedirs(folder, exist_ok=True)

    x, y, u, v = cell_centres()
    del x, y
    elevation = make_elevation(u, v)
    slope, slope_percent = slope_scores(elevation)
    landuse = landuse_scores(u, v, elevation, slope_percent)
    soil = soil_scores(u, v)

    roads = [({"name": name, "kind": kind}, vertices) for name, kind, vertices in road_lines()]
    river = [({"name": "Auer Bach"}, river_vertices())]
    road_distance = score_by_distance(distance_to_lines(roads), [250, 500, 1000, 2000], [5, 4, 3, 2, 1])
    # Close to the river means flood risk: the score rises with the distance.
    river_distance = score_by_distance(distance_to_lines(river), [150, 400, 800, 1500], [1, 2, 3, 4, 5])

    write_raster(os.path.join(folder, "elevation.tif"), elevation, gdal.GDT_Float32, None,
                 "elevation in metres")
    write_raster(os.path.join(folder, "slope.tif"), slope, gdal.GDT_Byte, None,
                 "slope score: 5 below 3 %, 4 below 6 %, 3 below 10 %, 2 below 15 %, 1 steeper")
    write_raster(os.path.join(folder, "landuse.tif"), landuse, gdal.GDT_Byte, 0,
                 "land use score: 5 grassland, 4 arable, 3 orchards, 2 wetland, 1 forest; water no-data")
    write_raster(os.path.join(folder, "road_distance.tif"), road_distance, gdal.GDT_Byte, None,
                 "road access score: 5 within 250 m .. 1 beyond 2 km")
    write_raster(os.path.join(folder, "river_distance.tif"), river_distance.astype(np.uint16),
                 gdal.GDT_UInt16, None, "flood safety score: 1 within 150 m of the river .. 5 beyond 1.5 km")
    write_raster(os.path.join(folder, "landcover.tif"), landcover_codes(landuse), gdal.GDT_UInt16, None,
                 "land cover code: 231 grassland, 211 arable, 222 orchards, 411 wetland, 311 forest, 512 water")
    write_raster(os.path.join(folder, "soil.tif"), soil, gdal.GDT_Int16, -9999,
                 "soil bearing score: 1 peat .. 5 gravel; -9999 not surveyed")
    write_lines(os.path.join(folder, "roads.geojson"), "roads", roads)
    write_lines(os.path.join(folder, "river.geojson"), "river", river)

    with open(os.path.join(folder, "suitability.tmap"), "w", encoding="utf-8", newline="\n") as document:
        json.dump(map_document(), document, indent=2)
        document.write("\n")


if __name__ == "__main__":
    main()

#pragma once

// The one way the engine makes an output raster: a tiled one-band GeoTIFF on the inputs' grid.

#include "algebra/gdal_support.h"
#include "algebra/input_raster.h"

#include <gdal.h>

#include <string>

namespace tavimo::algebra {

// Creates the file with tiles of kOutputTileSize, the grid's georeferencing and the no-data
// value. Throws EngineError.
DatasetHandle createTiledGeoTiff(const std::string& path, const RasterGrid& grid, GDALDataType type, double noData);

} // namespace tavimo::algebra

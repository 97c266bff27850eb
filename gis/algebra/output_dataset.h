#pragma once

// The one way the engine makes an output raster: a tiled one-band GeoTIFF on the inputs' grid.

#include "gis/algebra/gdal_support.h"
#include "gis/algebra/input_raster.h"

#include <gdal.h>

#include <string>

namespace tavimo::gis::algebra {

// Creates the file with tiles of kOutputTileSize, the grid's georeferencing and the no-data
// value. Throws EngineError.
DatasetHandle createTiledGeoTiff(const std::string& path, const RasterGrid& grid, GDALDataType type, double noData);

} // namespace tavimo::gis::algebra

#pragma once

// The one way the engine makes an output raster: a tiled one-band GeoTIFF on the inputs' grid.

#include "algebra/gdal_support.h"
#include "algebra/block_layout.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"

#include <gdal.h>

#include <string>

namespace tavimo::algebra {

// Creates the file with square tiles of `tileSize` cells, the grid's georeferencing and the
// no-data value; `options` are further GeoTIFF creation options (compression). Throws
// EngineError naming the file as `shown`.
DatasetHandle createTiledGeoTiff(const std::string& path, const std::string& shown, const RasterGrid& grid,
                                 GDALDataType type, double noData, const CreationOptions& options = {},
                                 int tileSize = kOutputTileSize);

// Builds overview levels 1 to `levels` (factors 2, 4, ...) in blocks of `tileSize` cells a
// side, resampled as GDAL's `resampling` says ("NONE": left empty, to be filled tile by tile).
CPLErr buildOverviewLevels(GDALDataset& dataset, const char* resampling, int levels, int tileSize);

// Empty overview levels 1 to `levels` of band 1, in blocks of `tileSize` cells a side, for a
// writer that fills them tile by tile in the pass. Throws EngineError saying what it was
// `doing` when GDAL makes other levels or lays them out in other blocks.
void createEmptyOverviews(GDALDataset& dataset, int levels, int tileSize, const std::string& doing);

} // namespace tavimo::algebra

#pragma once

// What the engine learns about a bound raster before it reads a single cell.

#include "algebra/cell_type.h"
#include "algebra/engine.h"
#include "algebra/nodata.h"

#include <array>
#include <memory>
#include <string>

class GDALDataset;
class OGRSpatialReference;

namespace tavimo::algebra {

// Where a raster's cells lie on the ground.
struct RasterGrid {
    int width = 0; // cells
    int height = 0;
    bool hasGeoTransform = false;
    // GDAL's affine coefficients: x = gt[0] + column * gt[1] + row * gt[2],
    // y = gt[3] + column * gt[4] + row * gt[5].
    std::array<double, 6> geoTransform{0, 1, 0, 0, 0, 1};
    std::shared_ptr<const OGRSpatialReference> spatialReference; // empty: none
};

// Band 1 of a bound raster.
struct InputRaster {
    std::string name; // as bound: "R0"
    std::string path;
    RasterGrid grid;
    CellType cellType = CellType::Float64;
    BandNoData noData;
    int blockWidth = 0; // the band's natural block, in cells
    int blockHeight = 0;

    // How messages name the raster: "R0 (slope.tif)".
    std::string label() const;
};

// Opens the raster, reads what the engine needs of band 1 and closes it again. Throws
// EngineError when it cannot be opened, has no band or holds complex values.
InputRaster describeInput(const BoundRaster& bound);

// The same, of a dataset already open.
InputRaster describeDataset(GDALDataset& dataset, const BoundRaster& bound);

} // namespace tavimo::algebra

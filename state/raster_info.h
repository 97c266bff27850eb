#pragma once

#include "host/api/raster.h"

#include <cstdint>
#include <memory>

namespace tavimo::state {

// The properties of one raster layer, as step 1 gathers them to compare criteria layers.
// The record owns its spatial reference: copying it adds a reference, overwriting or
// discarding it releases the old one.
struct RasterInfo {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::int32_t rows = 0;    // height in cells
    std::int32_t columns = 0; // width in cells
    double cellSizeX = 0;     // mean cell size, in the raster's map units
    double cellSizeY = 0;
    host::NoDataValue noDataValue; // as the host returns it; empty when there is none
    std::shared_ptr<host::ISpatialReference> spatialReference;
    std::int32_t pixelType = 0; // the host's pixel-type code
};

} // namespace tavimo::state

#pragma once

// Whether rasters lie on one grid, so that cell (column, row) of each covers the same ground.
// Nothing is ever resampled: rasters that differ are refused with a message that names the
// two and says what differs.

#include "algebra/input_raster.h"

#include <vector>

namespace tavimo::algebra {

// How far two grids may differ and still count as one, as a fraction of a cell: at their
// origins, and at the far edge of the raster for cell size and rotation, so that a tiny
// difference in cell size cannot add up to a shift across many cells.
inline constexpr double kGridTolerance = 1e-3;

// Throws EngineError naming the first raster that does not lie on the grid of the first one,
// for example "R2 (landuse.tif) has 30 m cells, R0 (slope.tif) has 25 m cells".
void checkSameGrid(const std::vector<InputRaster>& inputs);

} // namespace tavimo::algebra

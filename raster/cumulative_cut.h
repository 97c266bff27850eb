#pragma once

#include "algebra/cumulative_cut.h"
#include "raster/raster.h"

#include <optional>

namespace tavimo::raster {

// The band's cumulative 2–98 % cut, as every host draws it (see algebra::cumulativeCut):
// from the histogram the engine stored with its result, else from the cells themselves
// (exact up to 2048 × 2048 cells, sampled from full-resolution blocks beyond), never from
// an overview's averages. Costs about the same for 100000 × 100000 cells as for
// 5000 × 5000, and never a full scan inside a paint event. Empty when every cell is
// no-data. Throws HostError when the band does not exist or its cells cannot be read.
std::optional<ValueRange> cumulativeCutRange(const Raster& raster, int bandNumber);

} // namespace tavimo::raster

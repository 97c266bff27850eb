#pragma once

#include "gis/raster.h"

#include <optional>

namespace tavimo::gis {

// The default stretch of desktop GISs: from the value below which 2 % of a band's cells
// lie to the value below which 98 % lie, so that a few outliers do not wash out the
// rest. Read from a histogram of approximate statistics (GDAL's approx-ok path: an
// overview, or a sample of the band's blocks), so that it costs about the same for
// 100000 × 100000 cells as for 5000 × 5000 and never a full scan inside a paint event.
// A band of at most 2048 × 2048 cells is read whole, and its cut is exact.
//
// An integer band whose values span at most kIntegerBuckets gets one histogram bucket
// per value and the cut is a value of the band; otherwise the cut is the outer edge of
// the buckets holding the 2 % and 98 % points. Empty when every cell is no-data. Throws
// HostError when the band does not exist or its cells cannot be read.
std::optional<ValueRange> cumulativeCutRange(const Raster& raster, int bandNumber);

inline constexpr double kCutLowFraction = 0.02;
inline constexpr double kCutHighFraction = 0.98;
inline constexpr int kIntegerBuckets = 1024;
inline constexpr int kRealBuckets = 1000;

} // namespace tavimo::gis

#pragma once

// The default stretch of desktop GISs: from the value below which 2 % of a band's cells
// lie to the value below which 98 % lie, so that a few outliers do not wash out the rest.
// Every host draws the engine's results, and the rasters it opens, with this one cut.

#include "algebra/engine.h"

#include <optional>

class GDALRasterBand;

namespace tavimo::algebra {

struct CellRange {
    double minimum = 0;
    double maximum = 0;
};

// The cut of the band's cells. In the order tried:
// - the histogram stored with the file (the engine stores one of every cell it writes);
// - a band of at most 2048 × 2048 cells is read whole, and its cut is exact;
// - a larger band is sampled by GDAL's approximate statistics from blocks of its full
//   resolution, never from its overviews: an overview's cells are averages, whose spread
//   is narrower than the cells' (a result of random criteria would saturate).
// The cut never reaches beyond the band's minimum and maximum stored with the file, when
// they are exact (approximate ones bound no cell).
//
// An integer band whose values span at most kIntegerBuckets gets one histogram bucket per
// value and the cut is a value of the band; otherwise the cut is the outer edge of the
// buckets holding the 2 % and 98 % points. Empty when every cell is no-data. Throws
// EngineError (ReadFailed) when the cells cannot be read.
std::optional<CellRange> cumulativeCut(GDALRasterBand& band);

// The cut of a histogram, by the real-valued rule above; empty when it counts nothing.
std::optional<CellRange> cutOfHistogram(const ValueHistogram& histogram);

inline constexpr double kCutLowFraction = 0.02;
inline constexpr double kCutHighFraction = 0.98;
inline constexpr int kIntegerBuckets = 1024;
inline constexpr int kRealBuckets = 1000;

} // namespace tavimo::algebra

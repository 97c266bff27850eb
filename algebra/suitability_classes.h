#pragma once

// Suitability classes of a result map: a Byte raster of classes 1 (least suitable) to n (most
// suitable) with a colour ramp from red to green and the classes' labels in its raster
// attribute table, and the cells counted per class, apart from the excluded cells and the
// cells without a result. One pass of the window scheduler over the result and the rasters of
// the exclusion rules.

#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {

// The class raster's values beside the classes: an excluded cell, and a cell without a result
// (the raster's no-data). A cell both excluded and without a result is excluded.
inline constexpr std::uint8_t kClassExcluded = 254;
inline constexpr std::uint8_t kClassNoData = 255;
inline constexpr std::size_t kMostClasses = 250;

struct ClassCounts {
    std::vector<std::uint64_t> classes; // cells of class 1, 2, ...
    std::uint64_t excluded = 0;
    std::uint64_t noData = 0;
    double cellArea = 0; // of one cell, in the grid's units squared (m² on a grid in metres)
};

struct SuitabilityClassing {
    BoundRaster result;
    std::vector<ExclusionRule> exclusions; // the study's; none: nothing excluded
    // The breaks between the classes, ascending: class 1 holds the results below breaks[0],
    // class k those from breaks[k - 2] up to (not including) breaks[k - 1], the last class
    // those from the last break up. n classes have n - 1 breaks.
    std::vector<double> breaks;
    std::vector<std::string> labels; // by class
    OutputTarget target;             // a file; refused if it exists unless overwrite
};

// Throws EngineError naming what to change, EngineCancelled when progress asked to stop; then
// nothing is left behind.
ClassCounts classifySuitability(const SuitabilityClassing& classing, const ExecuteOptions& options = {});

// Breaks of `count` classes from the result's statistics: equal intervals from its minimum to
// its maximum; or quantiles and natural breaks (Jenks: the least sum of squared deviations
// within the classes) of its histogram's buckets, each bucket's cells taken at its middle, so
// a break is exact to a bucket's width (a 2048th of the range at most). Throws EngineError
// when there are no cells or count is out of range.
std::vector<double> equalIntervalBreaks(const ResultStatistics& statistics, std::size_t count);
std::vector<double> quantileBreaks(const ResultStatistics& statistics, std::size_t count);
std::vector<double> naturalBreaks(const ResultStatistics& statistics, std::size_t count);

} // namespace tavimo::algebra

#pragma once

// The criteria the engine's benchmarks write for themselves, and the clock they are timed by.

#include "algebra/engine.h"

#include <gdal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

double median(std::vector<double> values);

// Fills the row y (from the top) of one criterion; called for every row, top to bottom.
using CriterionRows = std::function<void(int y, std::vector<double>& row)>;

// Criteria FOLDER/criterion<k>.tif for k = 0 .. count - 1, bound as R<k>: size x size cells of
// type, tiled 256, filled by rowsOf(k + 1). A file already there from an earlier run is kept,
// so that repeated runs time the engine, not the writing.
std::vector<algebra::BoundRaster> writeCriteria(const std::string& folder, int count, int size, GDALDataType type,
                                                std::optional<double> noData,
                                                const std::function<CriterionRows(unsigned seed)>& rowsOf);

} // namespace tavimo::bench

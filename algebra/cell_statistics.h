#pragma once

// Minimum, maximum, mean and standard deviation of the output's cells, gathered tile by tile
// by the workers while they compute them, so the renderer needs no second pass over the file.

#include "algebra/engine.h"

#include <cstddef>
#include <cstdint>

namespace tavimo::algebra {

class CellStatistics {
public:
    // Adds the cells of one tile (row-major, row stride `stride`), skipping `noData`.
    // Within a tile the mean is taken first and the squared deviations from it summed
    // after, which keeps the variance exact to rounding where a running sum of squares
    // would cancel. The sums run in a fixed number of interleaved lanes, added up in a fixed
    // order, so the compiler can vectorise them and the result never depends on the machine.
    void addCells(const float* cells, std::size_t stride, int width, int height, float noData);

    // Combines the statistics of a disjoint set of cells (Chan, Golub and LeVeque's pairwise
    // update). The result depends on the order of the merges, so the engine merges the
    // output's tiles in tile order whatever the number of threads or the bands it used.
    void merge(const CellStatistics& other);

    std::uint64_t count() const { return m_count; }

    // Population standard deviation, as GDAL computes it.
    ResultStatistics result() const;

private:
    std::uint64_t m_count = 0;
    double m_minimum = 0;
    double m_maximum = 0;
    double m_mean = 0;
    double m_squaredDeviations = 0; // sum of (value - mean)^2
};

} // namespace tavimo::algebra

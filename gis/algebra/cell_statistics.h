#pragma once

// Minimum, maximum, mean and standard deviation of the output's cells, gathered window by
// window while they are computed, so the renderer needs no second pass over the file.

#include "gis/algebra/engine.h"

#include <cstddef>
#include <cstdint>

namespace tavimo::gis::algebra {

class CellStatistics {
public:
    // Adds the cells of one window (row-major, row stride `stride`), skipping `noData`.
    // Within a window the mean is taken first and the squared deviations from it summed
    // after, which keeps the variance exact to rounding where a running sum of squares
    // would cancel.
    void addCells(const float* cells, std::size_t stride, int width, int height, float noData);

    // Combines the statistics of a disjoint set of cells (Chan, Golub and LeVeque's pairwise
    // update). The result depends on the order of the merges, so the engine merges windows
    // in window order whatever the number of threads.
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

} // namespace tavimo::gis::algebra

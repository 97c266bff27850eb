#pragma once

// The counts of the output's cells in equal buckets, gathered by the workers while they
// compute the cells, so that a renderer's cumulative cut describes every cell without a
// second pass over the file (an overview's averages would describe a narrower band).

#include "algebra/engine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavimo::algebra {

class CellHistogram {
public:
    // Adds the finite cells of one tile (row-major, row stride `stride`), skipping `noData`.
    void addCells(const float* cells, std::size_t stride, int width, int height, float noData);
    // Adds the counts of another set of cells.
    void merge(const CellHistogram& other);

    // The buckets from the one holding the least cell to the one holding the greatest.
    // Empty when no cell was added.
    ValueHistogram result() const;

private:
    // The buckets are 2^m_exponent wide and start at whole multiples of their width, the
    // first at m_origin widths. The exponent is the least that fits every cell seen into
    // kBuckets buckets (and no finer than a float's own spacing), so the buckets are a
    // function of the cells alone: merging in any order, on any number of threads, gives the
    // same counts, and coarsening to a wider exponent moves every bucket whole.
    void cover(double least, double greatest);

    static constexpr int kBuckets = 2048;
    // A tile's cells are counted in kCountLanes sets of 32-bit counts, each with one more
    // bucket for the cells not counted, and added to m_counts at the end of the tile (or
    // sooner, before a count could overflow).
    static constexpr int kCountLanes = 4;
    static constexpr int kLaneBuckets = kBuckets + 1;
    static constexpr std::uint64_t kLaneCountLimit = std::uint64_t{1} << 31;

    std::uint64_t m_count = 0;
    double m_minimum = 0;
    double m_maximum = 0;
    int m_exponent = 0;
    std::int64_t m_origin = 0;
    std::vector<std::uint64_t> m_counts;     // kBuckets once a cell was added
    std::vector<std::uint32_t> m_laneCounts; // kCountLanes x kLaneBuckets; all 0 between calls
    std::vector<std::int32_t> m_rowBuckets;  // of one row of cells
};

} // namespace tavimo::algebra

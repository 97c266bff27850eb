#pragma once

// The arithmetic of the uncertainty maps over a run of cells whose criteria are already
// doubles, no-data as NaN.

#include "algebra/uncertainty_maps.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavimo::algebra {

class UncertaintyCells {
public:
    // Throws EngineError when the model does not fit together.
    explicit UncertaintyCells(const WeightUncertaintyModel& model);

    std::size_t criteria() const { return m_weights.size(); }
    bool hasThreshold() const { return m_threshold.has_value(); }

    // criteria[k][c] is criterion k at cell c, c < count <= kChunk. Any of the outputs may
    // be null. Deviation and exceedance get kOutputNoDataCell, sensitivity kSensitivityNoData
    // where a criterion is no-data or the weighted sum is not finite.
    void compute(const double* const* criteria, std::size_t count, float* deviation, std::uint8_t* sensitivity,
                 float* exceedance);

    static constexpr std::size_t kChunk = 256;

private:
    void weightedSum(const double* const* criteria, std::size_t count);
    // |dR/dw_k| at a cell of the chunk.
    double slopeAt(std::size_t criterion, std::size_t cell) const;
    // The exceedance of the chunk's cells whose result is finite, into `exceedance`.
    void exceedances(const double* const* criteria, std::size_t count, float* exceedance);
    // The share of the samples above the threshold at each of the cells in m_pending.
    void countSamplesAbove(const double* const* criteria);

    std::vector<double> m_weights;
    std::vector<double> m_covariance;
    std::vector<double> m_factors;          // the covariance's upper triangle, the pairs off the diagonal doubled
    std::vector<double> m_mean;             // of the samples
    std::vector<double> m_largestDeviation; // per criterion, max over the samples of |w_sk - mean_k|
    std::vector<double> m_samples;          // sample after sample, n weights each
    std::size_t m_sampleCount = 0;
    std::optional<double> m_threshold;
    // The exceedance of the combinations of criteria values met last: classified criteria
    // hold few, and equal values give equal shares. Direct-mapped by a hash of the values.
    struct RememberedShare {
        std::uint64_t hash = 0;
        bool known = false;
        float share = 0;
    };
    std::vector<RememberedShare> m_remembered;
    std::vector<double> m_rememberedValues; // n values a slot
    std::vector<std::size_t> m_pending;     // cells of the chunk whose samples are counted
    std::vector<std::size_t> m_pendingSlot; // their slot in m_remembered, or kNoSlot
    std::vector<std::int32_t> m_claimed;    // by slot: the pending cell of this chunk that holds it, or -1
    std::vector<std::pair<std::size_t, std::size_t>> m_aliases; // a cell, the pending cell of the same values
    std::vector<double> m_pendingCriteria;                      // criterion k of pending cell p at k * kChunk + p
    std::vector<std::uint32_t> m_above;                         // samples above the threshold, by pending cell
    std::vector<float> m_pendingShare;
    // Scratch of one chunk.
    std::vector<double> m_result;
    std::vector<double> m_offsets; // criterion k's cells minus the result, k * kChunk + c
    std::vector<double> m_variance;
    std::vector<double> m_rowSum;
};

} // namespace tavimo::algebra

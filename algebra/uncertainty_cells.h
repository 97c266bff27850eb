#pragma once

// The arithmetic of the uncertainty maps over a run of cells whose criteria are already
// doubles, no-data as NaN.

#include "algebra/uncertainty_maps.h"

#include <cstddef>
#include <cstdint>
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
    float exceedanceAt(const double* const* criteria, std::size_t cell) const;

    std::vector<double> m_weights;
    std::vector<double> m_covariance;
    std::vector<double> m_factors;          // the covariance's upper triangle, the pairs off the diagonal doubled
    std::vector<double> m_mean;             // of the samples
    std::vector<double> m_largestDeviation; // per criterion, max over the samples of |w_sk - mean_k|
    std::vector<std::vector<double>> m_samples;
    std::optional<double> m_threshold;
    // Scratch of one chunk.
    std::vector<double> m_result;
    std::vector<double> m_offsets; // criterion k's cells minus the result, k * kChunk + c
    std::vector<double> m_variance;
    std::vector<double> m_rowSum;
};

} // namespace tavimo::algebra

#include "algebra/uncertainty_cells.h"

#include "algebra/compiled_expression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tavimo::algebra {

namespace {

constexpr double kLargestFloat32 = std::numeric_limits<float>::max();

// How far a sample's computed offset from the threshold may lie from the bound that says
// every sample is on one side of it, as a fraction of the sum of |x_k - t|: far above the rounding of a
// sum of 254 products, so a cell is settled without its samples only when no sample's
// rounded result could fall on the other side.
constexpr double kSettledMargin = 1e-9;

// A sample whose result lies within this fraction of sum |w_k (x_k - t)| of the threshold is
// at it, not above: consistent judgements on Saaty's scale give weights in whole ratios
// (w_0 = 2 w_1), so classified criteria meet a whole-number threshold exactly, and only the
// eigenvector's rounding (up to about 1e-11 of the result on the matrices tried) would put
// the result on one side. Judgements one scale step apart move a result far more than this.
constexpr double kAtThreshold = 1e-9;

// The weights sum to 1 only to rounding, so where every criterion holds the result's value
// x_k - R is rounding too, about 1e-16 |R|: slopes below this fraction of |R| are none.
constexpr double kNoSlope = 1e-12;

// Slopes within this fraction of each other are equal.
constexpr double kSlopeTie = 1e-9;

float outputCell(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestFloat32 ? static_cast<float>(value) : kOutputNoDataCell;
}

} // namespace

UncertaintyCells::UncertaintyCells(const WeightUncertaintyModel& model)
    : m_weights(model.weights),
      m_covariance(model.covariance),
      m_samples(model.samples),
      m_threshold(model.threshold)
{
    const std::size_t n = m_weights.size();
    if (n == 0 || n > kMostSensitivityCriteria) {
        throw EngineError("The uncertainty maps need 1 to " + std::to_string(kMostSensitivityCriteria) +
                              " criteria, not " + std::to_string(n) + ".",
                          ErrorCategory::Usage);
    }
    if (m_covariance.size() != n * n) {
        throw EngineError("The weights' covariance has " + std::to_string(m_covariance.size()) + " values; " +
                              std::to_string(n) + " criteria need " + std::to_string(n * n) + ".",
                          ErrorCategory::Usage);
    }
    if (m_threshold) {
        if (m_samples.empty()) {
            throw EngineError("The exceedance map needs the weight samples themselves.", ErrorCategory::Usage);
        }
        m_mean.assign(n, 0.0);
        for (const auto& sample : m_samples) {
            if (sample.size() != n) {
                throw EngineError("A weight sample has " + std::to_string(sample.size()) + " weights; there are " +
                                      std::to_string(n) + " criteria.",
                                  ErrorCategory::Usage);
            }
            for (std::size_t k = 0; k < n; ++k) {
                m_mean[k] += sample[k];
            }
        }
        for (double& mean : m_mean) {
            mean /= static_cast<double>(m_samples.size());
        }
        m_largestDeviation.assign(n, 0.0);
        for (const auto& sample : m_samples) {
            for (std::size_t k = 0; k < n; ++k) {
                m_largestDeviation[k] = std::max(m_largestDeviation[k], std::fabs(sample[k] - m_mean[k]));
            }
        }
    }
    // S symmetric: each pair off the diagonal counts twice, from the row of its smaller index.
    m_factors.assign(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            m_factors[i * n + j] = (i == j ? 1.0 : 2.0) * m_covariance[i * n + j];
        }
    }
    m_rowSum.resize(kChunk);
    m_result.resize(kChunk);
    m_offsets.resize(n * kChunk);
    m_variance.resize(kChunk);
}

void UncertaintyCells::weightedSum(const double* const* criteria, std::size_t count)
{
    std::fill(m_result.begin(), m_result.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
    for (std::size_t k = 0; k < m_weights.size(); ++k) {
        const double weight = m_weights[k];
        const double* cells = criteria[k];
        for (std::size_t c = 0; c < count; ++c) {
            m_result[c] += cells[c] * weight;
        }
    }
    for (std::size_t k = 0; k < m_weights.size(); ++k) {
        const double* cells = criteria[k];
        double* offsets = m_offsets.data() + k * kChunk;
        for (std::size_t c = 0; c < count; ++c) {
            offsets[c] = cells[c] - m_result[c];
        }
    }
}

void UncertaintyCells::compute(const double* const* criteria, std::size_t count, float* deviation,
                               std::uint8_t* sensitivity, float* exceedance)
{
    const std::size_t n = m_weights.size();
    weightedSum(criteria, count);

    if (deviation != nullptr) {
        // The weights of every sample sum to 1, so S 1 = 0 and x' S x = (x - R)' S (x - R):
        // the offsets from the result are small where the criteria agree, and the quadratic
        // form does not cancel away.
        std::fill(m_variance.begin(), m_variance.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
        double* sum = m_rowSum.data();
        for (std::size_t i = 0; i < n; ++i) {
            // var += y_i * (sum over j >= i of factor_ij y_j), four terms of j at a time, so
            // that the row's sum stays in registers rather than going to memory per term.
            const double* yi = m_offsets.data() + i * kChunk;
            const double* coefficient = m_factors.data() + i * n;
            std::fill(sum, sum + count, 0.0);
            std::size_t j = i;
            for (; j + 4 <= n; j += 4) {
                const double f0 = coefficient[j];
                const double f1 = coefficient[j + 1];
                const double f2 = coefficient[j + 2];
                const double f3 = coefficient[j + 3];
                const double* y0 = m_offsets.data() + j * kChunk;
                const double* y1 = y0 + kChunk;
                const double* y2 = y1 + kChunk;
                const double* y3 = y2 + kChunk;
                for (std::size_t c = 0; c < count; ++c) {
                    sum[c] += (f0 * y0[c] + f1 * y1[c]) + (f2 * y2[c] + f3 * y3[c]);
                }
            }
            for (; j < n; ++j) {
                const double f = coefficient[j];
                const double* yj = m_offsets.data() + j * kChunk;
                for (std::size_t c = 0; c < count; ++c) {
                    sum[c] += f * yj[c];
                }
            }
            for (std::size_t c = 0; c < count; ++c) {
                m_variance[c] += yi[c] * sum[c];
            }
        }
        for (std::size_t c = 0; c < count; ++c) {
            // Rounding can leave a variance of zero a hair below it.
            deviation[c] = std::isfinite(m_result[c]) ? outputCell(std::sqrt(std::max(m_variance[c], 0.0)))
                                                      : kOutputNoDataCell;
        }
    }

    if (sensitivity != nullptr) {
        for (std::size_t c = 0; c < count; ++c) {
            if (!std::isfinite(m_result[c])) {
                sensitivity[c] = kSensitivityNoData;
                continue;
            }
            double largest = kNoSlope * std::fabs(m_result[c]);
            for (std::size_t k = 0; k < n; ++k) {
                largest = std::max(largest, slopeAt(k, c));
            }
            // Slopes equal but for rounding (two criteria always are) go to the first of them,
            // whichever rounding made the larger.
            std::uint8_t most = kSensitivityNone;
            if (largest > kNoSlope * std::fabs(m_result[c])) {
                for (std::size_t k = 0; k < n; ++k) {
                    if (slopeAt(k, c) >= largest * (1 - kSlopeTie)) {
                        most = static_cast<std::uint8_t>(k + 1);
                        break;
                    }
                }
            }
            sensitivity[c] = most;
        }
    }

    if (exceedance != nullptr) {
        for (std::size_t c = 0; c < count; ++c) {
            exceedance[c] = std::isfinite(m_result[c]) ? exceedanceAt(criteria, c) : kOutputNoDataCell;
        }
    }
}

double UncertaintyCells::slopeAt(std::size_t criterion, std::size_t cell) const
{
    const double rest = 1 - m_weights[criterion];
    // With all the weight on one criterion, renormalising the others is undefined: no slope.
    return rest > 0 ? std::fabs(m_offsets[criterion * kChunk + cell] / rest) : 0.0;
}

float UncertaintyCells::exceedanceAt(const double* const* criteria, std::size_t cell) const
{
    const std::size_t n = m_weights.size();
    const double threshold = *m_threshold;
    // A sample's weights sum to 1 only to rounding, so its result is compared with the
    // threshold as the sign of sum w_k (x_k - t), the result minus t with the weights
    // renormalised: a cell whose criteria all equal c is exactly c for every sample, and one
    // at the threshold is never above it. Dividing by the weights' positive sum changes no sign.
    bool canExceed = false;
    for (std::size_t k = 0; k < n; ++k) {
        canExceed = canExceed || criteria[k][cell] > threshold;
    }
    // Positive weights times criteria none above the threshold: no sample can be above it.
    if (!canExceed) {
        return 0.0F;
    }
    // Every sample's offset lies within mean . y +- sum |y_k| * largest deviation_k with
    // y = x - t: when that whole range is on one side of 0, no sample needs computing.
    double centre = 0;
    double reach = 0;
    double size = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double y = criteria[k][cell] - threshold;
        centre += m_mean[k] * y;
        reach += std::fabs(y) * m_largestDeviation[k];
        size += std::fabs(y);
    }
    const double margin = kSettledMargin * size;
    if (centre - reach - margin > 0) {
        return 1.0F;
    }
    if (centre + reach + margin < 0) {
        return 0.0F;
    }
    std::size_t above = 0;
    for (const auto& sample : m_samples) {
        double offset = 0;
        double terms = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const double term = (criteria[k][cell] - threshold) * sample[k];
            offset += term;
            terms += std::fabs(term);
        }
        above += offset > kAtThreshold * terms ? 1 : 0;
    }
    return static_cast<float>(static_cast<double>(above) / static_cast<double>(m_samples.size()));
}

} // namespace tavimo::algebra

#include "algebra/uncertainty_cells.h"

#include "algebra/compiled_expression.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <bit>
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

// Combinations of criteria values whose exceedance is remembered (a power of two).
constexpr std::size_t kRememberedShares = 4096;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;

// A hash of the values' bits, a value at a time. A small whole number keeps its bits at the
// top of a double: they are folded down before FNV-1a's step, whose product carries bits
// only upwards.
std::uint64_t hashed(std::uint64_t hash, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (hash ^ bits ^ (bits >> 29) ^ (bits >> 47)) * 0x100000001b3ULL;
}

// The slot of a hash, its bits mixed (MurmurHash3's finaliser) so that every bit counts.
std::size_t slotOf(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return static_cast<std::size_t>(hash) & (kRememberedShares - 1);
}

float outputCell(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestFloat32 ? static_cast<float>(value) : kOutputNoDataCell;
}

// The cells counted side by side: four AVX2 registers of results, so that each weight read
// serves as many cells.
constexpr std::size_t kLanes = 16;

// above[p] = the samples whose result at cell p is above the threshold, for p < count, a
// multiple of kLanes, from the cells' offsets from the threshold (criterion k's at
// offsets[k * kChunk + p]): the sign of sum w_k (x_k - t), ties to rounding at the threshold.
// Each cell's sums run over the criteria in order from 0, as a cell on its own would: the
// cells side by side only share the loop, so the count is the same bits.
TAVIMO_VECTOR_LOOP void countAbove(const double* samples, std::size_t sampleCount, std::size_t n, const double* offsets,
                                   std::size_t count, std::uint32_t* above)
{
    for (std::size_t first = 0; first < count; first += kLanes) {
        std::uint32_t counted[kLanes] = {};
        for (std::size_t s = 0; s < sampleCount; ++s) {
            const double* sample = samples + s * n;
            double offset[kLanes] = {};
            double terms[kLanes] = {};
            for (std::size_t k = 0; k < n; ++k) {
                const double weight = sample[k];
                const double* values = offsets + k * UncertaintyCells::kChunk + first;
                for (std::size_t lane = 0; lane < kLanes; ++lane) {
                    const double term = values[lane] * weight;
                    offset[lane] += term;
                    terms[lane] += std::fabs(term);
                }
            }
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                counted[lane] += offset[lane] > kAtThreshold * terms[lane] ? 1U : 0U;
            }
        }
        std::copy(counted, counted + kLanes, above + first);
    }
}

} // namespace

UncertaintyCells::UncertaintyCells(const WeightUncertaintyModel& model)
    : m_weights(model.weights),
      m_covariance(model.covariance),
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
        if (model.samples.empty()) {
            throw EngineError("The exceedance map needs the weight samples themselves.", ErrorCategory::Usage);
        }
        m_mean.assign(n, 0.0);
        for (const auto& sample : model.samples) {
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
            mean /= static_cast<double>(model.samples.size());
        }
        m_largestDeviation.assign(n, 0.0);
        for (const auto& sample : model.samples) {
            for (std::size_t k = 0; k < n; ++k) {
                m_largestDeviation[k] = std::max(m_largestDeviation[k], std::fabs(sample[k] - m_mean[k]));
            }
            m_samples.insert(m_samples.end(), sample.begin(), sample.end());
        }
        m_sampleCount = model.samples.size();
        m_remembered.resize(kRememberedShares);
        m_claimed.assign(kRememberedShares, -1);
        m_rememberedValues.resize(kRememberedShares * n);
        m_pendingCriteria.resize(n * kChunk);
        m_above.resize(kChunk);
        m_pendingShare.resize(kChunk);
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
        exceedances(criteria, count, exceedance);
    }
}

double UncertaintyCells::slopeAt(std::size_t criterion, std::size_t cell) const
{
    const double rest = 1 - m_weights[criterion];
    // With all the weight on one criterion, renormalising the others is undefined: no slope.
    return rest > 0 ? std::fabs(m_offsets[criterion * kChunk + cell] / rest) : 0.0;
}

void UncertaintyCells::exceedances(const double* const* criteria, std::size_t count, float* exceedance)
{
    const std::size_t n = m_weights.size();
    const double threshold = *m_threshold;
    m_pending.clear();
    m_pendingSlot.clear();
    m_aliases.clear();
    for (std::size_t c = 0; c < count; ++c) {
        if (!std::isfinite(m_result[c])) {
            exceedance[c] = kOutputNoDataCell;
            continue;
        }
        // A sample's weights sum to 1 only to rounding, so its result is compared with the
        // threshold as the sign of sum w_k (x_k - t), the result minus t with the weights
        // renormalised: a cell whose criteria all equal c is exactly c for every sample, and
        // one at the threshold is never above it. Dividing by the weights' positive sum
        // changes no sign.
        bool canExceed = false;
        for (std::size_t k = 0; k < n; ++k) {
            canExceed = canExceed || criteria[k][c] > threshold;
        }
        // Positive weights times criteria none above the threshold: no sample can be above it.
        if (!canExceed) {
            exceedance[c] = 0.0F;
            continue;
        }
        // Every sample's offset lies within mean . y +- sum |y_k| * largest deviation_k with
        // y = x - t: when that whole range is on one side of 0, no sample needs computing.
        double centre = 0;
        double reach = 0;
        double size = 0;
        std::uint64_t hash = kHashStart;
        for (std::size_t k = 0; k < n; ++k) {
            const double y = criteria[k][c] - threshold;
            centre += m_mean[k] * y;
            reach += std::fabs(y) * m_largestDeviation[k];
            size += std::fabs(y);
            hash = hashed(hash, criteria[k][c]);
        }
        const double margin = kSettledMargin * size;
        if (centre - reach - margin > 0) {
            exceedance[c] = 1.0F;
            continue;
        }
        if (centre + reach + margin < 0) {
            exceedance[c] = 0.0F;
            continue;
        }
        // Equal values (to the bit) give the same share: counted once while remembered.
        const std::size_t slot = slotOf(hash);
        RememberedShare& remembered = m_remembered[slot];
        const double* values = m_rememberedValues.data() + slot * n;
        bool same = remembered.known && remembered.hash == hash;
        for (std::size_t k = 0; same && k < n; ++k) {
            same = std::bit_cast<std::uint64_t>(values[k]) == std::bit_cast<std::uint64_t>(criteria[k][c]);
        }
        if (same) {
            exceedance[c] = remembered.share;
            continue;
        }
        // The same values met earlier in this chunk are counted once, with those.
        const std::int32_t claimed = m_claimed[slot];
        if (claimed >= 0) {
            const std::size_t other = m_pending[static_cast<std::size_t>(claimed)];
            bool equal = true;
            for (std::size_t k = 0; equal && k < n; ++k) {
                equal = std::bit_cast<std::uint64_t>(criteria[k][other]) ==
                        std::bit_cast<std::uint64_t>(criteria[k][c]);
            }
            if (equal) {
                m_aliases.emplace_back(c, static_cast<std::size_t>(claimed));
                continue;
            }
        }
        if (claimed < 0) {
            m_claimed[slot] = static_cast<std::int32_t>(m_pending.size());
            m_pendingSlot.push_back(slot);
        } else {
            m_pendingSlot.push_back(kNoSlot); // another combination holds the slot in this chunk
        }
        m_pending.push_back(c);
    }
    if (m_pending.empty()) {
        return;
    }
    countSamplesAbove(criteria);
    for (std::size_t p = 0; p < m_pending.size(); ++p) {
        exceedance[m_pending[p]] = m_pendingShare[p];
        if (m_pendingSlot[p] == kNoSlot) {
            continue;
        }
        m_claimed[m_pendingSlot[p]] = -1;
        RememberedShare& remembered = m_remembered[m_pendingSlot[p]];
        remembered.known = true;
        remembered.share = m_pendingShare[p];
        double* values = m_rememberedValues.data() + m_pendingSlot[p] * n;
        std::uint64_t hash = kHashStart;
        for (std::size_t k = 0; k < n; ++k) {
            values[k] = criteria[k][m_pending[p]];
            hash = hashed(hash, values[k]);
        }
        remembered.hash = hash;
    }
    for (const auto& [cell, pending] : m_aliases) {
        exceedance[cell] = m_pendingShare[pending];
    }
}

void UncertaintyCells::countSamplesAbove(const double* const* criteria)
{
    const std::size_t n = m_weights.size();
    const std::size_t pending = m_pending.size();
    const double threshold = *m_threshold;
    for (std::size_t k = 0; k < n; ++k) {
        double* target = m_pendingCriteria.data() + k * kChunk;
        for (std::size_t p = 0; p < pending; ++p) {
            target[p] = criteria[k][m_pending[p]] - threshold;
        }
    }
    // Whole groups of lanes: the cells past the last pending one count nothing that is kept.
    const std::size_t padded = (pending + kLanes - 1) / kLanes * kLanes;
    for (std::size_t k = 0; k < n; ++k) {
        std::fill(m_pendingCriteria.begin() + static_cast<std::ptrdiff_t>(k * kChunk + pending),
                  m_pendingCriteria.begin() + static_cast<std::ptrdiff_t>(k * kChunk + padded), 0.0);
    }
    countAbove(m_samples.data(), m_sampleCount, n, m_pendingCriteria.data(), padded, m_above.data());
    for (std::size_t p = 0; p < pending; ++p) {
        m_pendingShare[p] = static_cast<float>(static_cast<double>(m_above[p]) / static_cast<double>(m_sampleCount));
    }
}

} // namespace tavimo::algebra

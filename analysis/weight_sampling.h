#pragma once

// How far the weights could move if the judgements had each been a little different: weights
// of many perturbed copies of a preference matrix, and what they say per criterion.

#include "core/numeric.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tavimo::analysis {

// The seeds every front end takes (the analysis file, `tavimo weights --seed`, Processing's
// SEED): 0 to 2^63 - 1, a whole number JSON and QGIS carry exactly.
inline constexpr std::uint64_t kLargestSeed = 9223372036854775807ULL;

struct WeightSamplingOptions {
    int samples = 1000;
    int spread = 1; // steps along Saaty's 17-step scale, each way
    std::uint64_t seed = 1;
    unsigned threads = 0; // 0: as many as the machine has; the samples do not depend on it
    // Asked on the calling thread between samples; true stops the drawing (SamplingCancelled).
    std::function<bool()> cancelled = {};
};

// Thrown when the options' cancelled() asked to stop.
class SamplingCancelled : public std::runtime_error {
public:
    SamplingCancelled() : std::runtime_error("The weight sampling was cancelled.") {}
};

// The weights of the samples whose weights could be computed, sample by sample.
struct WeightSamples {
    int criteria = 0;
    std::vector<std::vector<double>> weights;
    int failed = 0; // samples left out: their eigenvalues did not converge, or gave no weights
    // Samples kept whose eigenvector missed its residual test: their weights come from the
    // routine's candidate, as "Compute" shows them.
    int eigenvectorUnconverged = 0;
};

// Draws options.samples reciprocal matrices from prefMatrix (n x n, n >= 2): each judgement
// above the diagonal is taken to its nearest step on Saaty's scale and moved by a whole number
// of steps drawn uniformly from [-spread, spread], clamped at 1/9 and 9; below the diagonal
// go the reciprocals. Sample s draws the judgements in row order from Pcg32(seed, s). The
// weights of every sample come from CalcAhpWeights, as "Compute" gets them, on
// options.threads threads. Throws SamplingCancelled when options.cancelled asked to stop.
// Throws std::invalid_argument for fewer than 2 samples, a negative spread or a matrix that
// is not square of order 2 or more.
WeightSamples drawWeightSamples(const core::Matrix& prefMatrix, const WeightSamplingOptions& options);

// A group's alternative: the weights of each person's own matrix (n x n, all of one order) as
// the samples, one a person, unweighted. Throws std::invalid_argument for fewer than 2.
WeightSamples peopleWeightSamples(const std::vector<core::Matrix>& matrices);

// Sample number `sample` (from 0) of DrawWeightSamples.
core::Matrix perturbedMatrix(const core::Matrix& prefMatrix, const WeightSamplingOptions& options,
                             std::uint64_t sample);

// What the samples say about one criterion.
struct CriterionUncertainty {
    double mean = 0;
    double low = 0;         // 5th percentile
    double high = 0;        // 95th percentile
    double rankChanges = 0; // fraction of the samples in which its rank differs from its rank in baseWeights
};

struct WeightUncertainty {
    std::vector<CriterionUncertainty> criteria;
    std::vector<double> mean;
    // The samples' covariance (divided by samples - 1), row-major n x n.
    std::vector<double> covariance;
    int samples = 0;
    int failed = 0;
    int eigenvectorUnconverged = 0;
};

// Ranks count from 1 for the largest weight; equal weights rank by criterion order.
std::vector<int> weightRanks(const std::vector<double>& weights);

// Percentiles interpolate linearly between the sorted samples (rank p (N - 1)).
// Throws std::invalid_argument when fewer than 2 samples have weights.
WeightUncertainty summariseWeightSamples(const WeightSamples& samples, const std::vector<double>& baseWeights);

} // namespace tavimo::analysis

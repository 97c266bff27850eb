/*
 * Turns a preference matrix into many slightly different ones, computes weights for each and
 * condenses them into means, a covariance, percentiles and rank changes. drawWeightSamples reduces
 * the judgements to scale steps once, then has threads perturb and solve the samples, each into
 * its own slot. peopleWeightSamples fills the same structure from the people's own matrices, and
 * summariseWeightSamples takes either result. Besides the matrix and the spread, a drawn sample
 * depends on the seed and its own number alone, so perturbedMatrix can rebuild one without the
 * others.
 */
#include "analysis/weight_sampling.h"

#include "analysis/in_parallel.h"
#include "core/ahp.h"
#include "core/portable_random.h"
#include "core/saaty_scale.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace tavimo::analysis {

using namespace core;

namespace {

// Run before any work by both public functions that perturb a matrix. A spread of 0 passes: every
// sample then holds the judgements rounded to the scale.
void checkSamplingInput(const Matrix& prefMatrix, const WeightSamplingOptions& options)
{
    if (!prefMatrix.isAllocated() || prefMatrix.rows() != prefMatrix.cols() || prefMatrix.rows() < 2) {
        throw std::invalid_argument("Weight sampling needs a square preference matrix of 2 or more criteria.");
    }
    if (options.samples < 2) {
        throw std::invalid_argument("Weight sampling needs at least 2 samples, not " + std::to_string(options.samples) +
                                    ".");
    }
    if (options.spread < 0) {
        throw std::invalid_argument("The spread of the judgements is a number of scale steps, 0 or more, not " +
                                    std::to_string(options.spread) + ".");
    }
}

// Lists the upper triangle row by row, for n = 3 the cells (0,1), (0,2), (1,2). perturbedMatrix
// walks the cells in this same order, so the two loops must change together.
std::vector<int> judgementSteps(const Matrix& prefMatrix)
{
    std::vector<int> steps;
    const int n = prefMatrix.rows();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            steps.push_back(saatyStep(prefMatrix(i, j)));
        }
    }
    return steps;
}

// Builds one sample from steps already computed. The sample number selects the generator's stream,
// so the outcome does not depend on which thread runs it or when.
Matrix perturbedMatrix(const std::vector<int>& steps, int n, const WeightSamplingOptions& options, std::uint64_t sample)
{
    Pcg32 random(options.seed, sample);
    const auto width = static_cast<std::uint32_t>(2 * options.spread + 1);
    Matrix matrix(n, n);
    std::size_t next = 0;
    for (int i = 0; i < n; ++i) {
        matrix(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            // With a spread of 1 the width is 3: a draw of 0, 1 or 2 becomes an offset of -1, 0 or
            // 1. One draw is made per judgement, and another order of draws would change the
            // results for a given seed.
            const int offset = static_cast<int>(random.below(width)) - options.spread;
            const double judgement = saatyJudgement(steps[next++] + offset);
            matrix(i, j) = judgement;
            // The mirror cell is derived, not drawn, which keeps the matrix reciprocal.
            matrix(j, i) = 1 / judgement;
        }
    }
    return matrix;
}

struct SampleWeights {
    std::vector<double> weights;
    bool eigenvectorConverged = true;
};

// The weights of a sample, or nothing when they cannot be computed. An eigenvector that
// missed its residual test still gives weights, as "Compute" shows them: its candidate is
// accurate far beyond the spread of the samples (within 1e-7 on the matrices tried), and
// leaving such samples out would bias the rest.
std::optional<SampleWeights> sampleWeights(Matrix matrix)
{
    const int n = matrix.rows();
    Vector result;
    Int16 status = STATUS_OK;
    try {
        CalcAhpWeights(matrix, result, status);
    } catch (const ConvergenceError&) {
        // Only a convergence failure counts as a failed sample; other exceptions leave the
        // function and end the whole run.
        return std::nullopt;
    }
    SampleWeights sample;
    sample.eigenvectorConverged = status == STATUS_OK;
    sample.weights.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double weight = result(weightIndex(n, i));
        // Phrased as a negation so that NaN, for which both comparisons are false, is rejected
        // too.
        if (!(weight > 0 && weight < 1)) {
            return std::nullopt; // a candidate that is no set of weights
        }
        sample.weights[static_cast<std::size_t>(i)] = weight;
    }
    return sample;
}

// Each sample lands either in weights or in failed, so the two together give the number of samples
// attempted.
void addSample(std::optional<SampleWeights> sample, WeightSamples& samples)
{
    if (sample) {
        samples.weights.push_back(std::move(sample->weights));
        samples.eigenvectorUnconverged += sample->eigenvectorConverged ? 0 : 1;
    } else {
        ++samples.failed;
    }
}

// Sorts the caller's vector in place and needs at least one value. For 1000 values and a fraction
// of 0.05 the position is 49.95, so the result lies 95 % of the way from the value at index 49 to
// the one at index 50.
double percentile(std::vector<double>& values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    // Keeps the upper neighbour inside the vector when the position falls on the last value.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double share = position - static_cast<double>(below);
    return values[below] + share * (values[above] - values[below]);
}

} // namespace

WeightSamples drawWeightSamples(const Matrix& prefMatrix, const WeightSamplingOptions& options)
{
    checkSamplingInput(prefMatrix, options);
    const int n = prefMatrix.rows();
    const std::vector<int> steps = judgementSteps(prefMatrix);

    const auto count = static_cast<std::size_t>(options.samples);
    // Sized in advance so that each thread writes to the slot of its own sample and no lock is
    // needed.
    std::vector<std::optional<SampleWeights>> drawn(count);
    const std::thread::id caller = std::this_thread::get_id();
    inParallel(
        count,
        [&](std::size_t s) {
            // Only the calling thread asks: a host's cancel flag need not be read from
            // other threads. One sample takes about a millisecond at 20 criteria.
            if (options.cancelled && std::this_thread::get_id() == caller && options.cancelled()) {
                throw SamplingCancelled();
            }
            drawn[s] = sampleWeights(perturbedMatrix(steps, n, options, s));
        },
        options.threads);

    WeightSamples samples;
    samples.criteria = n;
    // Collected after the parallel part in sample order, so the order of the weights does not vary
    // with the number of threads.
    for (auto& sample : drawn) {
        addSample(std::move(sample), samples);
    }
    return samples;
}

WeightSamples peopleWeightSamples(const std::vector<Matrix>& matrices)
{
    if (matrices.size() < 2) {
        throw std::invalid_argument("The group's own judgements make " + std::to_string(matrices.size()) +
                                    " sample; at least 2 people are needed.");
    }
    WeightSamples samples;
    // The first matrix sets the order; the check in the loop also refuses it if it is not square.
    samples.criteria = matrices.front().rows();
    for (const Matrix& matrix : matrices) {
        if (matrix.rows() != samples.criteria || matrix.cols() != samples.criteria) {
            throw std::invalid_argument("The people's matrices are not all of one order.");
        }
        addSample(sampleWeights(matrix), samples);
    }
    return samples;
}

Matrix perturbedMatrix(const Matrix& prefMatrix, const WeightSamplingOptions& options, std::uint64_t sample)
{
    checkSamplingInput(prefMatrix, options);
    return perturbedMatrix(judgementSteps(prefMatrix), prefMatrix.rows(), options, sample);
}

std::vector<int> weightRanks(const std::vector<double>& weights)
{
    std::vector<std::size_t> order(weights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices rather than weights, largest first; the stable sort leaves equal weights in
    // criterion order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    std::vector<int> ranks(weights.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
        // Inverts the order: weights 0.2, 0.5, 0.3 sort to indices 1, 2, 0 and give the ranks 3,
        // 1, 2.
        ranks[order[r]] = static_cast<int>(r) + 1;
    }
    return ranks;
}

WeightUncertainty summariseWeightSamples(const WeightSamples& samples, const std::vector<double>& baseWeights)
{
    const std::size_t count = samples.weights.size();
    // Two are needed because the covariance is divided by count - 1. Failed samples do not count
    // towards them.
    if (count < 2) {
        throw std::invalid_argument("Only " + std::to_string(count) + " of the " +
                                    std::to_string(count + static_cast<std::size_t>(samples.failed)) +
                                    " weight samples could be computed; at least 2 are needed. Try a smaller spread.");
    }
    const auto n = static_cast<std::size_t>(samples.criteria);
    if (baseWeights.size() != n) {
        throw std::invalid_argument("The base weights are of " + std::to_string(baseWeights.size()) +
                                    " criteria, the samples of " + std::to_string(n) + ".");
    }
    WeightUncertainty summary;
    summary.samples = static_cast<int>(count);
    summary.failed = samples.failed;
    summary.eigenvectorUnconverged = samples.eigenvectorUnconverged;
    summary.mean.assign(n, 0.0);
    for (const auto& weights : samples.weights) {
        for (std::size_t k = 0; k < n; ++k) {
            summary.mean[k] += weights[k];
        }
    }
    for (double& mean : summary.mean) {
        mean /= static_cast<double>(count);
    }
    // Deviations from the mean first, then their products: no cancellation of large sums.
    summary.covariance.assign(n * n, 0.0);
    for (const auto& weights : samples.weights) {
        for (std::size_t i = 0; i < n; ++i) {
            const double di = weights[i] - summary.mean[i];
            for (std::size_t j = 0; j < n; ++j) {
                // Fills both halves of the symmetric matrix; the entry for criteria i and j is at
                // i * n + j.
                summary.covariance[i * n + j] += di * (weights[j] - summary.mean[j]);
            }
        }
    }
    for (double& value : summary.covariance) {
        value /= static_cast<double>(count - 1);
    }

    const std::vector<int> baseRanks = weightRanks(baseWeights);
    std::vector<int> rankChanges(n, 0);
    for (const auto& weights : samples.weights) {
        const std::vector<int> ranks = weightRanks(weights);
        for (std::size_t k = 0; k < n; ++k) {
            // Any difference in rank counts once per sample, however far the criterion moved.
            rankChanges[k] += ranks[k] != baseRanks[k] ? 1 : 0;
        }
    }
    std::vector<double> column(count);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t s = 0; s < count; ++s) {
            // Every entry is overwritten for each criterion, so it does not matter that percentile
            // has reordered the column.
            column[s] = samples.weights[s][k];
        }
        CriterionUncertainty criterion;
        criterion.mean = summary.mean[k];
        criterion.low = percentile(column, 0.05);
        criterion.high = percentile(column, 0.95);
        criterion.rankChanges = static_cast<double>(rankChanges[k]) / static_cast<double>(count);
        summary.criteria.push_back(criterion);
    }
    return summary;
}

} // namespace tavimo::analysis

#include "analysis/weights_accuracy.h"

#include "analysis/number_format.h"
#include "core/ahp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavimo::analysis {
namespace {

// A positive matrix has a dominant Perron root, so power iteration converges from any
// positive start; from weights already close, in a few sweeps. The refined weights count
// only once no weight moves by more than this between sweeps, far below a printed decimal.
constexpr double kSettledChange = 1e-13;
constexpr int kMostSweeps = 2000;

// The Perron vector of judgements summing to 1, refined from start; empty when it did not
// settle or the matrix is not positive.
std::vector<double> refinedWeights(const core::Matrix& judgements, std::vector<double> weights)
{
    const int n = judgements.rows();
    std::vector<double> next(weights.size());
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            double value = 0;
            for (int j = 0; j < n; ++j)
                value += judgements(i, j) * weights[static_cast<std::size_t>(j)];
            next[static_cast<std::size_t>(i)] = value;
            sum += value;
        }
        if (!(sum > 0) || !std::isfinite(sum))
            return {};
        double change = 0;
        for (std::size_t i = 0; i < next.size(); ++i) {
            next[i] /= sum;
            change = std::max(change, std::abs(next[i] - weights[i]));
        }
        weights.swap(next);
        if (change <= kSettledChange)
            return weights;
    }
    return {};
}

} // namespace

bool weightsInDoubt(const core::Matrix& judgements, const core::Vector& result, bool eigenvectorConverged)
{
    if (eigenvectorConverged)
        return false;
    const int n = judgements.rows();
    std::vector<double> shown;
    bool positive = true;
    for (int i = 0; i < n; ++i) {
        shown.push_back(result(core::weightIndex(n, i)));
        positive = positive && shown.back() > 0 && std::isfinite(shown.back());
    }
    // A candidate that is not positive is no start; from even weights the iteration reaches the
    // Perron vector too.
    const std::vector<double> refined = refinedWeights(judgements,
                                                       positive ? shown : std::vector<double>(shown.size(), 1.0 / n));
    if (refined.empty())
        return true;
    for (int i = 0; i < n; ++i) {
        if (fixedText(shown[static_cast<std::size_t>(i)], kPrintedWeightDecimals) !=
            fixedText(refined[static_cast<std::size_t>(i)], kPrintedWeightDecimals))
            return true;
    }
    return false;
}

} // namespace tavimo::analysis

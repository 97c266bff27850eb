/*
 * Merges several people's pairwise judgement matrices into one and measures how far a matrix lies
 * from a set of weights. The work is done in logarithms, where a geometric mean becomes a weighted
 * sum and a ratio's error in either direction counts alike. aggregateJudgements checks its input
 * before weightShares divides by the largest weight. The functions share no state, and they expect
 * positive matrix cells because they take logarithms of them.
 */
#include "analysis/group_judgements.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tavimo::analysis {

std::vector<double> weightShares(const std::vector<double>& weights)
{
    double largest = 0;
    for (const double weight : weights)
        largest = std::max(largest, weight);
    double sum = 0;
    // Weights 2 and 6 scale to 1/3 and 1 with the sum 4/3, which gives the shares 0.25 and 0.75.
    // No scaled weight exceeds 1, so the sum cannot overflow.
    for (const double weight : weights)
        sum += weight / largest;
    std::vector<double> shares;
    for (const double weight : weights)
        shares.push_back(weight / largest / sum);
    return shares;
}

core::Matrix aggregateJudgements(const std::vector<PersonJudgements>& people)
{
    if (people.empty())
        throw std::invalid_argument("A group needs at least one person's judgements.");
    // The first person's matrix sets the order that the others are held to.
    const int n = people.front().matrix.rows();
    std::vector<double> weights;
    for (const auto& person : people) {
        if (person.matrix.rows() != n || person.matrix.cols() != n)
            throw std::invalid_argument("The judgements of " + person.name + " are of order " +
                                        std::to_string(person.matrix.rows()) + ", the group's of order " +
                                        std::to_string(n) + "; every person judges the same criteria.");
        // A NaN or infinite weight would turn every share into NaN, and weights all of zero would
        // make weightShares divide by zero.
        if (!std::isfinite(person.weight) || !(person.weight > 0))
            throw std::invalid_argument("The weight of " + person.name + " must be a positive number.");
        weights.push_back(person.weight);
    }
    const std::vector<double> shares = weightShares(weights);
    core::Matrix group(n, n);
    for (int i = 0; i < n; ++i) {
        group(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            // Only cells above the diagonal are read. With equal weights, judgements of 2 and 8
            // average to ln 4, giving 4 here and 1/4 in the mirrored cell.
            double logMean = 0;
            for (std::size_t k = 0; k < people.size(); ++k)
                logMean += shares[k] * std::log(people[k].matrix(i, j));
            // The lower cell from the same mean, so that the pair is reciprocal whatever the
            // rounding of the individual lower cells.
            group(i, j) = std::exp(logMean);
            group(j, i) = std::exp(-logMean);
        }
    }
    return group;
}

double geometricCompatibility(const core::Matrix& matrix, const std::vector<double>& weights)
{
    const int n = matrix.rows();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Zero when the judgement equals w(i) / w(j): a judgement of 2 with weights 0.6 and
            // 0.3 gives ln(2 · 0.3 / 0.6) = ln 1.
            const double deviation = std::log(matrix(i, j) * weights.at(static_cast<std::size_t>(j)) /
                                              weights.at(static_cast<std::size_t>(i)));
            sum += deviation * deviation;
        }
    }
    // The formula is 0 for n of 1 or 2, so 1 stands in to avoid dividing by zero; n = 4 gives 3.
    const double pairs = n <= 2 ? 1.0 : (n - 1.0) * (n - 2.0) / 2.0;
    return sum / pairs;
}

double compatibilityThreshold(int n)
{
    if (n <= 3)
        return 0.31;
    return n == 4 ? 0.35 : 0.37;
}

std::vector<double> rowGeometricMeanWeights(const core::Matrix& matrix)
{
    const int n = matrix.rows();
    std::vector<double> weights(static_cast<std::size_t>(n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        // Summing logarithms avoids overflow in a long product. For rows (1, 4) and (1/4, 1) the
        // means are 2 and 0.5, normalised to 0.8 and 0.2.
        double logSum = 0;
        for (int j = 0; j < n; ++j)
            logSum += std::log(matrix(i, j));
        weights[static_cast<std::size_t>(i)] = std::exp(logSum / n);
        sum += weights[static_cast<std::size_t>(i)];
    }
    for (double& weight : weights)
        weight /= sum;
    return weights;
}

} // namespace tavimo::analysis

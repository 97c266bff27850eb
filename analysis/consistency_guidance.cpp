#include "analysis/consistency_guidance.h"

#include "analysis/group_judgements.h"
#include "analysis/in_parallel.h"
#include "core/ahp.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace tavimo::analysis {
namespace {

// Power iteration stops when λ changes by less than this fraction of itself, or after
// kMostPowerIterations sweeps; a positive matrix converges geometrically, usually in a few
// dozen.
constexpr double kPowerIterationTolerance = 1e-12;
constexpr int kMostPowerIterations = 500;

// The candidates whose estimated CR is lowest are checked with CalcAhpWeights: the best few
// values of each pair, of the best pairs. This many leave room for the estimate to order
// near-equal candidates differently.
constexpr std::size_t kValuesCheckedPerPair = 2;
constexpr std::size_t kCandidatesChecked = 24;

// A scale value this close (as a fraction) to the judgement is the judgement itself.
constexpr double kSameValueFraction = 1e-3;

// A mirror cell holds a reciprocal rounded to four decimals: half a unit of the fourth.
constexpr double kMirrorRounding = 0.5e-4;

double estimatedConsistencyRatio(const core::Matrix& matrix)
{
    const int n = matrix.rows();
    return (powerIterationLambdaMax(matrix) - n) / (n - 1) / core::randomIndex(n);
}

struct Candidate {
    JudgementChange change;
    double estimate = 0;
};

// The smaller step on the scale first, then the matrix order: among equal CRs the analyst
// is asked to move a judgement as little as possible, and the answer is the same every run.
bool betterChange(const JudgementChange& a, const JudgementChange& b)
{
    if (a.cr != b.cr)
        return a.cr < b.cr;
    const double stepA = std::abs(std::log(a.to / a.from));
    const double stepB = std::abs(std::log(b.to / b.from));
    if (stepA != stepB)
        return stepA < stepB;
    return std::tie(a.row, a.col, a.to) < std::tie(b.row, b.col, b.to);
}

bool lowerEstimate(const Candidate& a, const Candidate& b)
{
    if (a.estimate != b.estimate)
        return a.estimate < b.estimate;
    return betterChange(a.change, b.change);
}

// The best change of each pair not in `fixed`, those that lower crNow, best first. Every value
// of every pair is estimated; the few best estimates of each pair, of the best pairs, are
// checked with CalcAhpWeights.
std::vector<JudgementChange> bestChangePerPair(const core::Matrix& matrix, double crNow,
                                               const std::set<std::pair<int, int>>& fixed)
{
    const int n = matrix.rows();
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (fixed.count({i, j}) == 0)
                pairs.emplace_back(i, j);
        }
    }
    // Each pair's estimates on any thread, gathered in pair order: the same shortlist as one
    // thread makes.
    std::vector<std::vector<Candidate>> estimates(pairs.size());
    inParallel(pairs.size(), [&](std::size_t p) {
        const auto [i, j] = pairs[p];
        const double from = matrix(i, j);
        std::vector<Candidate> ofPair;
        for (const double to : saatyScaleValues()) {
            if (std::abs(to / from - 1) < kSameValueFraction)
                continue;
            Candidate candidate{{i, j, from, to, 0}, 0};
            candidate.estimate = estimatedConsistencyRatio(withJudgement(matrix, i, j, to));
            ofPair.push_back(candidate);
        }
        const std::size_t kept = std::min(kValuesCheckedPerPair, ofPair.size());
        std::partial_sort(ofPair.begin(), ofPair.begin() + static_cast<std::ptrdiff_t>(kept), ofPair.end(),
                          lowerEstimate);
        ofPair.resize(kept);
        estimates[p] = std::move(ofPair);
    });
    std::vector<Candidate> shortlist;
    for (const auto& ofPair : estimates)
        shortlist.insert(shortlist.end(), ofPair.begin(), ofPair.end());
    const std::size_t checked = std::min(kCandidatesChecked, shortlist.size());
    std::partial_sort(shortlist.begin(), shortlist.begin() + static_cast<std::ptrdiff_t>(checked), shortlist.end(),
                      lowerEstimate);
    std::vector<std::optional<JudgementChange>> exact(checked);
    inParallel(checked, [&](std::size_t k) {
        JudgementChange change = shortlist[k].change;
        try {
            change.cr = exactConsistencyRatio(withJudgement(matrix, change.row, change.col, change.to));
        } catch (const core::ConvergenceError&) {
            return; // a candidate without weights is no advice
        }
        exact[k] = change;
    });
    std::vector<JudgementChange> changes;
    for (const auto& change : exact) {
        if (change && change->cr < crNow)
            changes.push_back(*change);
    }
    std::sort(changes.begin(), changes.end(), betterChange);
    std::set<std::pair<int, int>> seen;
    std::vector<JudgementChange> perPair;
    for (const auto& change : changes)
        if (seen.insert({change.row, change.col}).second)
            perPair.push_back(change);
    return perPair;
}

std::vector<JudgementChange> greedySequence(core::Matrix matrix, double crNow)
{
    std::vector<JudgementChange> sequence;
    std::set<std::pair<int, int>> changed;
    while (static_cast<int>(sequence.size()) < kMostSequenceChanges) {
        const auto next = bestChangePerPair(matrix, crNow, changed);
        if (next.empty())
            return {};
        const JudgementChange& change = next.front();
        sequence.push_back(change);
        if (change.cr <= kConsistencyRatioLimit)
            return sequence;
        matrix = withJudgement(matrix, change.row, change.col, change.to);
        changed.insert({change.row, change.col});
        crNow = change.cr;
    }
    return {};
}

std::string withoutTrailingZeros(std::string text)
{
    const auto last = text.find_last_not_of('0');
    if (last == std::string::npos)
        return text;
    text.erase(last + 1);
    // A separator left at the end, "." or "," as the front end writes it.
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace

const std::vector<double>& saatyScaleValues()
{
    static const std::vector<double> values = [] {
        std::vector<double> scale;
        for (int k = 9; k >= 2; --k)
            scale.push_back(1.0 / k);
        for (int k = 1; k <= 9; ++k)
            scale.push_back(k);
        return scale;
    }();
    return values;
}

double powerIterationLambdaMax(const core::Matrix& matrix)
{
    const int n = matrix.rows();
    // Started from the row geometric means, which are already close for a matrix of judgements.
    std::vector<double> x = rowGeometricMeanWeights(matrix);
    double sumX = 1;
    std::vector<double> y(x.size());
    double lambda = 0;
    for (int sweep = 0; sweep < kMostPowerIterations; ++sweep) {
        double sumY = 0;
        for (int i = 0; i < n; ++i) {
            double value = 0;
            for (int j = 0; j < n; ++j)
                value += matrix(i, j) * x[static_cast<std::size_t>(j)];
            y[static_cast<std::size_t>(i)] = value;
            sumY += value;
        }
        // For a positive matrix Σ(Ax) / Σx tends to the Perron root from any positive x.
        const double next = sumY / sumX;
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = y[i] / sumY;
        sumX = 1;
        const bool settled = std::abs(next - lambda) <= kPowerIterationTolerance * next;
        lambda = next;
        if (settled)
            break;
    }
    return lambda;
}

double exactConsistencyRatio(const core::Matrix& matrix)
{
    core::Matrix work;
    core::CopyMatrix(matrix, work);
    core::Vector result;
    core::CalcAhpWeights(work, result);
    return result(core::consistencyRatioIndex(matrix.rows()));
}

core::Matrix withJudgement(const core::Matrix& matrix, int row, int col, double value)
{
    core::Matrix changed;
    core::CopyMatrix(matrix, changed);
    changed(row, col) = value;
    changed(col, row) = 1 / value;
    return changed;
}

double judgementDeviation(const core::Matrix& matrix, const std::vector<double>& weights, int row, int col)
{
    return matrix(row, col) * weights.at(static_cast<std::size_t>(col)) / weights.at(static_cast<std::size_t>(row));
}

ConsistencyGuidance findConsistencyGuidance(const core::Matrix& matrix)
{
    ConsistencyGuidance guidance;
    guidance.cr = exactConsistencyRatio(matrix);
    if (matrix.rows() <= 2 || guidance.cr <= kConsistencyRatioLimit)
        return guidance;
    auto singles = bestChangePerPair(matrix, guidance.cr, {});
    if (singles.size() > static_cast<std::size_t>(kSuggestedChanges))
        singles.resize(kSuggestedChanges);
    guidance.suggestions = std::move(singles);
    if (guidance.suggestions.empty() || guidance.suggestions.front().cr > kConsistencyRatioLimit)
        guidance.sequence = greedySequence(matrix, guidance.cr);
    return guidance;
}

std::string judgementText(double value, const FixedNumberText& numberText)
{
    const double whole = std::round(value);
    if (value >= 1 && std::abs(value - whole) <= kMirrorRounding)
        return std::to_string(static_cast<long long>(whole));
    if (value > 0 && value < 1) {
        const double denominator = std::round(1 / value);
        if (denominator >= 2 && std::abs(value - 1 / denominator) <= kMirrorRounding)
            return "1/" + std::to_string(static_cast<long long>(denominator));
    }
    return withoutTrailingZeros(numberText(value, 4));
}

std::string changeText(const JudgementChange& change, double crBefore, const std::string& rowName,
                       const std::string& colName, const FixedNumberText& numberText)
{
    return rowName + " vs " + colName + ": " + judgementText(change.from, numberText) + " \u2192 " +
           judgementText(change.to, numberText) + " (CR " + numberText(crBefore, 3) + " \u2192 " +
           numberText(change.cr, 3) + ")";
}

} // namespace tavimo::analysis

#pragma once

// Consistency guidance: which judgements of a pairwise preference matrix to revise, and to
// what value of Saaty's scale, so that its consistency ratio drops to the advised limit.

#include "core/numeric.h"

#include <functional>
#include <string>
#include <vector>

namespace tavimo::analysis {

// Above this CR the analyst is advised to revise the preference values.
inline constexpr double kConsistencyRatioLimit = 0.1;

// The most changes a suggested sequence holds.
inline constexpr int kMostSequenceChanges = 5;

// How many single changes are suggested.
inline constexpr int kSuggestedChanges = 3;

// One judgement set to another value of the scale: the element (row, col) of the matrix, row
// above the diagonal (row < col), goes from `from` to `to` and its mirror to 1 / to; `cr` is the
// consistency ratio of the whole matrix after the change (after every change up to this one,
// in a sequence), as CalcAhpWeights gives it.
struct JudgementChange {
    int row = 0;
    int col = 0;
    double from = 0;
    double to = 0;
    double cr = 0;
};

struct ConsistencyGuidance {
    double cr = 0; // of the matrix as it is, from CalcAhpWeights
    // At most kSuggestedChanges single changes, each lowering CR, the lowest CR first.
    std::vector<JudgementChange> suggestions;
    // Only when no single change reaches kConsistencyRatioLimit: the changes, applied one after
    // another, that reach it, chosen greedily (each the best next change), at most
    // kMostSequenceChanges; empty when no such sequence was found.
    std::vector<JudgementChange> sequence;
};

// The 17 values of Saaty's scale, 1/9 ... 1/2, 1, 2 ... 9, in increasing order.
const std::vector<double>& saatyScaleValues();

// matrix: n x n positive reciprocal, n >= 2. For n <= 2, or CR <= kConsistencyRatioLimit, the
// guidance holds only cr. The search over every upper-triangle pair and every scale value
// estimates each CR by power iteration; every CR reported comes from CalcAhpWeights. Throws
// what CalcAhpWeights throws for the matrix itself.
ConsistencyGuidance findConsistencyGuidance(const core::Matrix& matrix);

// The principal eigenvalue of a positive matrix by power iteration from the row geometric
// means: fast, and close enough to rank candidate changes.
double powerIterationLambdaMax(const core::Matrix& matrix);

// The CR CalcAhpWeights gives for matrix (not changed).
double exactConsistencyRatio(const core::Matrix& matrix);

// matrix with element (row, col) set to value and (col, row) to its reciprocal.
core::Matrix withJudgement(const core::Matrix& matrix, int row, int col, double value);

// ε = a(row, col) · w(col) / w(row): 1 where the judgement agrees with the weights, above 1
// where it overstates row against col, below 1 where it understates it.
double judgementDeviation(const core::Matrix& matrix, const std::vector<double>& weights, int row, int col);

// A number with a fixed count of decimals, in the format of the front end that shows it.
using FixedNumberText = std::function<std::string(double value, int decimals)>;

// A judgement as an analyst reads it: a whole number ("5"), the reciprocal of one ("1/3"), or
// any other value to four decimals without trailing zeros ("2.5"). Reciprocals are recognised
// to the four decimals the preference grid keeps for a mirror cell.
std::string judgementText(double value, const FixedNumberText& numberText);

// "A vs B: 5 → 3 (CR 0.140 → 0.060)", CRs to three decimals.
std::string changeText(const JudgementChange& change, double crBefore, const std::string& rowName,
                       const std::string& colName, const FixedNumberText& numberText);

} // namespace tavimo::analysis

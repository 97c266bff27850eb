#pragma once

// Several people's judgements of the same criteria, combined into one group matrix by the
// element-wise weighted geometric mean (aggregation of individual judgements), and how far
// each person stands from the group.

#include "core/numeric.h"

#include <string>
#include <vector>

namespace tavimo::analysis {

struct PersonJudgements {
    std::string name;
    double weight = 1;   // positive; the weights need not sum to 1
    core::Matrix matrix; // n x n positive reciprocal
};

// Each weight's share of their sum, w_k / Σw, computed as (w_k / max w) / Σ(w / max w), so
// that neither a sum beyond the largest double (two weights of 9e307) nor products below the
// smallest (weights of 5e-324) change the shares. weights: positive finite numbers.
std::vector<double> weightShares(const std::vector<double>& weights);

// Element (i, j) = Π_k a_k(i, j)^(w_k / Σw). The geometric mean keeps reciprocity: element
// (j, i) is exactly the reciprocal of (i, j) up to rounding, and 1 stays on the diagonal.
// Throws std::invalid_argument for no people, matrices of different orders, or a weight that
// is not a positive finite number.
core::Matrix aggregateJudgements(const std::vector<PersonJudgements>& people);

// The geometric compatibility of a matrix with a weight vector w:
//   Σ_{i<j} ln²(a(i, j) · w(j) / w(i)) / ((n - 1)(n - 2) / 2)
// the geometric consistency index of Aguarón and Moreno-Jiménez, taken against the group's
// weights instead of the matrix's own; 0 when the matrix says exactly what w says. For n = 2
// the single pair's ln² is the figure.
double geometricCompatibility(const core::Matrix& matrix, const std::vector<double>& weights);

// The advised upper bound of GeometricCompatibility for n criteria: 0.31 for 3, 0.35 for 4,
// 0.37 from 5 on, the thresholds published for the geometric consistency index.
double compatibilityThreshold(int n);

// The normalised row geometric means of a positive matrix: the weights whose ratios the
// geometric mean of judgements approximates best.
std::vector<double> rowGeometricMeanWeights(const core::Matrix& matrix);

} // namespace tavimo::analysis

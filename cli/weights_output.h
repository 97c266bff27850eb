#pragma once

// The three ways `tavimo weights` prints an AHP result.

#include "core/numeric.h"

#include <iosfwd>

namespace tavimo::cli {

// Above this CR the analyst is advised to revise the preference values.
inline constexpr double kConsistencyRatioLimit = 0.1;

// result: the 3n + 1 elements of CalcAhpWeights for n criteria.
struct WeightsResult {
    const core::Vector& values;
    int criteria;
    bool eigenvectorConverged;
};

// One line per criterion with its weight, then λmax and CR, to 4 decimals, and the advice
// to revise when CR > 0.1.
void WriteSummary(const WeightsResult& result, std::ostream& out);

// The 3n + 1 elements, one per line, each in its shortest round-trip form.
void WriteRaw(const WeightsResult& result, std::ostream& out);

// {"eigenvalues": [...], "eigenvector": [...], "weights": [...], "cr": ..., "lambda_max": ...,
//  "eigenvector_converged": true|false}, numbers in full precision.
void WriteJson(const WeightsResult& result, std::ostream& out);

// The principal eigenvalue: the largest eigenvalue real part, the first on a tie.
double LambdaMax(const WeightsResult& result);

} // namespace tavimo::cli

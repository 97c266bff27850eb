#pragma once

// Whether a failed accuracy test of the eigenvector matters to the analyst. The test is an
// absolute bound on the residual of an unnormalised candidate, so a large matrix of strong
// judgements can miss it by rounding alone while its weights are right to every printed
// decimal; the analyst is told only when a printed weight may be wrong.

#include "core/numeric.h"

namespace tavimo::analysis {

// The decimals weights are printed with in the summaries and in step 2.
inline constexpr int kPrintedWeightDecimals = 4;

// judgements: the n x n preference matrix as judged (positive). result: the 3n + 1 numbers
// CalcAhpWeights gave for it. False when the eigenvector passed its test; otherwise true
// unless the weights, printed to kPrintedWeightDecimals, are those of the principal
// eigenvector found independently by power iteration from them.
bool weightsInDoubt(const core::Matrix& judgements, const core::Vector& result, bool eigenvectorConverged);

} // namespace tavimo::analysis

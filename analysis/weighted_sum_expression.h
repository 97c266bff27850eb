#pragma once

#include <string>
#include <vector>

namespace tavimo::analysis {

// The weighted sum of the criteria rasters bound as R0, R1, ...: for each criterion k the
// term " [Rk] * <weight> + ", and the whole minus its last two characters, so
// weights 0.5, 0.3, 0.2 give " [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 ". Weights are written
// unrounded, up to 15 significant digits, always with a decimal point whatever the user's
// locale: the map algebra reads no other separator.
std::string weightedSumExpression(const std::vector<double>& weights);

// The same with criterion k's scores as operands[k] (an expression of [Rk], such as
// "fuzzy_linear_rising([R0], 2, 6)") in place of [Rk] where it is not empty, so that each
// criterion is standardised in the pass that adds them: " fuzzy_linear_rising([R0], 2, 6) *
// 0.5 +  [R1] * 0.5 ". With every operand empty, the expression above.
std::string weightedSumExpression(const std::vector<double>& weights, const std::vector<std::string>& operands);

// The weights as the expression above writes them (15 significant digits), read back: what
// another combination of the same criteria takes, so that it agrees with the weighted sum to
// the bit where it should.
std::vector<double> weightsAsWritten(const std::vector<double>& weights);

} // namespace tavimo::analysis

#pragma once

// How the analysis combines its criteria's scores ("combine" in the analysis file): the
// weighted sum unless it says otherwise.

#include <optional>
#include <string>

namespace tavimo::analysis {

enum class CombinationChoice { WeightedSum, WeightedProduct, OrderedWeightedAverage, Topsis };

struct AnalysisCombination {
    CombinationChoice method = CombinationChoice::WeightedSum;
    // The ordered weighted average's risk attitude, as the file gives it: the quantifier's
    // exponent, or the orness 1 / (1 + alpha). Neither: alpha 1, the weighted sum's attitude.
    std::optional<double> alpha;
    std::optional<double> orness;

    double quantifierExponent() const { return alpha ? *alpha : orness ? 1 / *orness - 1 : 1; }
};

// The method's name as the analysis file writes it: "weighted-sum", "weighted-product", "owa",
// "topsis".
std::string combinationName(CombinationChoice method);

} // namespace tavimo::analysis

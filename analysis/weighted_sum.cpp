/*
 * Checks that an AHP result fits the criteria rasters, then has the host's map algebra weigh and
 * add them in one execution.
 */
#include "analysis/weighted_sum.h"

#include "analysis/ahp_result_view.h"
#include "analysis/weighted_sum_expression.h"

#include <stdexcept>

namespace tavimo::analysis {

std::shared_ptr<host::IRaster> runWeightedSum(host::IMapAlgebraOperation& operation,
                                              const std::vector<std::shared_ptr<host::IRaster>>& criteria,
                                              const core::Vector& ahpResult, const std::string& outputName,
                                              const std::vector<std::string>& operands)
{
    const AhpResultView result(ahpResult);
    const int n = static_cast<int>(criteria.size());
    // This check comes before the operation is touched, so a mismatch leaves it without a new name
    // or bindings.
    if (!result.holdsCriteria(n)) {
        throw std::invalid_argument("The weights were computed for " + std::to_string(result.criteriaCount()) +
                                    " criteria, not for the " + std::to_string(n) +
                                    " criteria rasters; compute the weights again.");
    }
    operation.setOutputName(outputName);
    // The names must match the [Rk] that weightedSumExpression writes, so raster, weight and
    // operand share the index k.
    for (int k = 0; k < n; ++k) {
        operation.bindRaster(criteria[static_cast<std::size_t>(k)], "R" + std::to_string(k));
    }
    return operation.execute(weightedSumExpression(result.weights(), operands));
}

} // namespace tavimo::analysis

#pragma once

// The result map's computation, the same for every front end: the weighted sum of the
// criteria rasters with the AHP weights, evaluated by the host's map algebra.

#include "core/numeric.h"
#include "host/api/map_algebra.h"

#include <memory>
#include <string>
#include <vector>

namespace tavimo::analysis {

// Binds criteria[k] as Rk, gives the output its name, and executes the weighted sum of the
// weights of ahpResult (analysis/weighted_sum_expression.h) through operation, whose output
// workspace the caller has chosen. Returns the host's result raster. Throws
// std::invalid_argument when ahpResult is no result for as many criteria as there are
// rasters; the host's own failures pass through. A non-empty operands[k] is criterion k's
// scores as an expression of [Rk], standardised in the same pass.
std::shared_ptr<host::IRaster> runWeightedSum(host::IMapAlgebraOperation& operation,
                                              const std::vector<std::shared_ptr<host::IRaster>>& criteria,
                                              const core::Vector& ahpResult, const std::string& outputName,
                                              const std::vector<std::string>& operands = {});

} // namespace tavimo::analysis

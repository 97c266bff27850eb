#pragma once

// The ways of combining the criteria's scores into one suitability value beside the weighted
// sum (which stays a map algebra expression, so that its result keeps its bits): each is one
// pass of the window scheduler over the criteria, into a Float32 result as the weighted sum
// writes it. A cell where any criterion is no-data is no-data, as in the weighted sum.
//
// - Weighted product: the product of x_k^w_k in criterion order. A score of 0 on a criterion
//   of positive weight makes the product 0 whatever the other scores: the method's veto. A
//   criterion of weight 0 takes no part (0^0 = 1). A negative score has no real power: the
//   cell is no-data.
// - Ordered weighted average, guided by the quantifier Q(r) = r^alpha (Yager; Malczewski):
//   the cell's scores sorted from the highest down, each carrying its criterion's weight; the
//   j-th order weight is Q(S_j / S) - Q(S_{j-1} / S), where S_j sums the weights of the first
//   j scores and S all of them. Its orness, 1 / (1 + alpha), is the risk attitude: alpha < 1
//   leans to the best score, alpha > 1 to the worst, and alpha = 1 is the weighted sum.
//   Equal scores keep their criteria's order.
// - TOPSIS: closeness to the ideal cell, C = d- / (d+ + d-), where d+ is the weighted
//   Euclidean distance sum_k (w_k (best_k - x_k))^2 (under the root) to the cell holding every
//   criterion's best score and d- the distance to the one holding every worst score. The
//   scores are the criteria's own (already on a common scale of suitability, higher is
//   better); the ends are each criterion's minimum (worst) and maximum (best) over the grid,
//   as GDAL computes them from every cell, unless the method gives them.
// A criterion may be standardised: its scores, not its raw values, enter every method.

#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {

enum class CombinationRule { WeightedProduct, OrderedWeightedAverage, Topsis };

// A criterion's scale ends, for TOPSIS.
struct CriterionEnds {
    double worst = 0;
    double best = 1;
};

struct CombinationMethod {
    CombinationRule rule = CombinationRule::WeightedProduct;
    std::vector<double> weights; // by criterion, non-negative and finite, not all 0
    double alpha = 1;            // the ordered weighted average's quantifier exponent, > 0
    // TOPSIS: by criterion; empty: each criterion's minimum and maximum over the grid (give
    // them for standardised criteria: the grid holds their raw values).
    std::vector<CriterionEnds> ends;
    // By criterion: its scores as a map algebra expression of its raster [R<k>] (criterion k
    // bound as R<k>), or empty (or left out) where its cells are its scores.
    std::vector<std::string> scores;
};

// The quantifier exponent of an orness strictly between 0 and 1.
double alphaOfOrness(double orness);

// Throws EngineError (Usage) saying what to change when the method cannot be applied to
// `criteria` criteria (TOPSIS's ends only when the method gives them).
void checkCombinationMethod(const CombinationMethod& method, std::size_t criteria);

// One cell, by a method that passed the check (TOPSIS with its ends): scores[k] is criterion
// k's score. `order` is room for
// the criteria's ranks (as many as there are criteria). Returns NaN where the cell has no result
// (a negative score in a product).
double combineCell(const CombinationMethod& method, const double* scores, std::size_t* order);

// Each criterion's minimum and maximum over its raster, from every cell (GDAL's exact
// minimum and maximum). Throws EngineError naming a raster that holds no cell with a value.
std::vector<CriterionEnds> criterionEnds(const std::vector<BoundRaster>& criteria);

// The combined map of the criteria (bound in criterion order) into the output, with the
// statistics and overviews of every result; no-data where an exclusion rule leaves a cell out. Throws EngineError, and EngineCancelled when the
// progress callback asked to stop; then nothing is left behind.
ExecuteResult combineCriteria(const CombinationMethod& method, const std::vector<BoundRaster>& criteria,
                              const OutputTarget& output, const ExecuteOptions& options = {},
                              const std::vector<ExclusionRule>& exclusions = {});

} // namespace tavimo::algebra

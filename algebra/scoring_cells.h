#pragma once

// The scoring functions over a run of cells at once, as the engine's passes call them: the
// same bits as calling the function on each cell. Every form goes over the cells in loops the
// compiler vectorises: the membership curves in one loop of selects, a piecewise curve
// segment by segment and a reclassification table row by row (a cell keeps the first row
// that matches it); rounding goes cell by cell.

#include "algebra/scoring_function.h"

#include <cstddef>

namespace tavimo::algebra {

// cells and scores may be the same cells.
void scoreCells(const ScoringFunction& function, const double* cells, std::size_t count, double* scores);

} // namespace tavimo::algebra

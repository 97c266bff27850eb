#pragma once

// The scoring functions over a run of cells at once, as the engine's passes call them: the
// same bits as calling the function on each cell, in loops the compiler vectorises. The
// sines and cosines of the sigmoidal curve stay the C library's, one cell at a time, but only
// where the curve is between its ends and for values not met shortly before (criteria rasters
// repeat a few values many times).

#include "algebra/scoring_function.h"

#include <cstddef>

namespace tavimo::algebra {

// cells and scores may be the same cells.
void scoreCells(const ScoringFunction& function, const double* cells, std::size_t count, double* scores);

} // namespace tavimo::algebra

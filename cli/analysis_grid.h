#pragma once

#include "cli/analysis.h"
#include "core/numeric.h"

#include <string>
#include <vector>

namespace tavimo::cli {

// The preference grid step 2 of the wizard would hold for the analysis's judgements:
// n + 1 rows of n + 1 texts, the descriptors in row 0 and column 0 (the corner empty),
// "1" on the diagonal, every entered value and its mirror. The report copies these texts
// as they stand, and the matrix the weights come from is read back from them, as
// "Compute" reads the grid.
struct PreferenceGrid {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> warnings; // one per judgement clamped to the scale
};

// Throws AnalysisError for the first pair without a value, in the order step 2 checks
// its grid (row by row), and for a value the grid cannot hold.
PreferenceGrid buildPreferenceGrid(const Analysis& analysis);

// prefMatrix as "Compute" reads it from the grid: element (i, j) the value of the text
// in grid row i + 1, column j + 1.
core::Matrix preferenceMatrix(const PreferenceGrid& grid);

} // namespace tavimo::cli

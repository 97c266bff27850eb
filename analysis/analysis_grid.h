#pragma once

#include "analysis/analysis_file.h"
#include "analysis/preference_grid.h"
#include "core/numeric.h"

#include <string>
#include <vector>

namespace tavimo::analysis {

// The preference grid step 2 of the wizard would hold for the analysis's judgements (see
// analysis/preference_grid.h): pairs are entered as answers to step 2's prompt, a full
// matrix is taken as written. The report copies these texts as they stand, and the matrix
// the weights come from is read back from them, as "Compute" reads the grid.
// One person's grid in a group analysis, built by the same rules.
struct PersonGrid {
    std::string name;
    double weight = 1;
    PreferenceGrid preferences;
};

struct JudgementGrid {
    PreferenceGrid preferences;
    std::vector<std::string> warnings; // one per judgement clamped to the scale
    // A group analysis: each person's grid; preferences then holds the group matrix, each
    // element the weighted geometric mean of the people's, written as the report writes numbers.
    std::vector<PersonGrid> people;
};

// Throws AnalysisError for the first pair without a value, in the order step 2 checks
// its grid (row by row; person by person in a group), and for a value the grid cannot hold.
JudgementGrid buildPreferenceGrid(const Analysis& analysis);

// prefMatrix as "Compute" reads it from the grid: element (i, j) the value of the text
// in grid row i + 1, column j + 1, a number in the C locale's notation or a fraction a/b.
core::Matrix preferenceMatrix(const PreferenceGrid& grid);

} // namespace tavimo::analysis

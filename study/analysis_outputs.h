#pragma once

#include "analysis/analysis_file.h"

#include <vector>

namespace tavimo::study {

// The outputs the analysis asks for, the result raster first.
std::vector<analysis::AnalysisPath> requestedOutputs(const analysis::Analysis& analysis);

// Checks every output before any cell is read: its folder exists and can be written, no
// file is there already (unless overwrite), and no output lands on another output, on a
// criterion's raster or on the analysis file itself. Throws AnalysisError naming the field.
void checkOutputs(const analysis::Analysis& analysis, bool overwrite);

} // namespace tavimo::study

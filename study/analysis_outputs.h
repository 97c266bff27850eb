#pragma once

#include "analysis/analysis_file.h"

#include <string>
#include <vector>

namespace tavimo::study {

// Whether outputs that exist already may be replaced, and how the user of the program at
// hand asks for that, in the words of its own controls: the refusals end with it, as in
// "choose another path or run with --overwrite to replace it".
struct OutputReplacement {
    bool allowed = false;
    std::string request; // translated: "run with --overwrite", "tick "Replace existing outputs""
};

// The outputs the analysis asks for, the result raster first.
std::vector<analysis::AnalysisPath> requestedOutputs(const analysis::Analysis& analysis);

// Checks every output before any cell is read: its folder exists and can be written, no
// file is there already (unless replacing is allowed), and no output lands on another output,
// on a criterion's raster or on the analysis file itself. Throws AnalysisError naming the field.
void checkOutputs(const analysis::Analysis& analysis, const OutputReplacement& replacement);

} // namespace tavimo::study

#pragma once

// `tavimo run ANALYSIS.json`: a whole AHP analysis from one file, without a display: the
// weights of the criteria from their pairwise judgements, the weighted sum of the criteria
// rasters, the wizard's report and a quicklook of the result.

#include "cli/subcommand.h"

namespace tavimo::cli {

int runAnalysisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of `tavimo run --help`.
extern const char* const kRunHelp;

} // namespace tavimo::cli

#pragma once

// `tavimo weights FILE`: the AHP weights, eigenvalues and consistency ratio of the preference
// matrix in FILE.

#include "cli/subcommand.h"

namespace tavimo::cli {

int runWeightsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of `tavimo weights --help`.
extern const char* const kWeightsHelp;

} // namespace tavimo::cli

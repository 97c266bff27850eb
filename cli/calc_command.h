#pragma once

// `tavimo calc`: the map-algebra engine from the command line, a raster calculator.

#include "cli/subcommand.h"

namespace tavimo::cli {

int runCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of `tavimo calc --help`.
extern const char* const kCalcHelp;

} // namespace tavimo::cli

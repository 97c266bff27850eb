#pragma once

// Picks the subcommand named by the first argument and runs it; answers --help and --version.

#include "cli/subcommand.h"

#include <span>

namespace tavimo::cli {

// args are the program's arguments without the program name.
int dispatch(std::span<const Subcommand> subcommands, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);

// For main(): argv[1..argc-1] on std::cout and std::cerr.
int dispatch(std::span<const Subcommand> subcommands, int argc, char** argv);

} // namespace tavimo::cli

#pragma once

// A subcommand of the tavimo program: `tavimo <name> [arguments]`.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::cli {

// Exit statuses shared by every subcommand.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitComputationError = 1; // the input was fine, the work failed
inline constexpr int kExitUsageError = 2;       // bad arguments or unusable input

// args are the arguments after the subcommand's name. Results go to out, messages to err;
// the return value is the exit status.
using SubcommandMain = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct Subcommand {
    std::string_view name;
    std::string_view summary; // one line, for `tavimo --help`
    SubcommandMain run;
    // Its results are files, which standard output only reports: when that output cannot
    // be written, the files are still there and the exit status says so.
    bool writesFiles = false;
};

} // namespace tavimo::cli

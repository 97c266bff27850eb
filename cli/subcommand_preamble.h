#pragma once

// What every subcommand does before its own work, in one place: the help text, the
// version, and a usage error with the usage line and a pointer to --help.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tavimo::cli {

struct SubcommandText {
    std::string_view name;     // "calc"
    std::string_view synopsis; // "tavimo calc --output OUT.tif ... EXPRESSION NAME=RASTER..."
    std::string_view help;     // the whole text of --help
};

enum class Preamble { None, Help, Version };

// Help for "-h" and "--help", Version for "--version", else None.
Preamble preambleAsked(const std::string& arg);

// Answers a call that asked for help or the version, or that has a usage error, and
// returns its exit status; nullopt when the subcommand is to do its work.
std::optional<int> answerPreamble(const SubcommandText& text, Preamble asked, const std::string& usageError,
                                  std::ostream& out, std::ostream& err);

// "tavimo 0.1.0"
std::string versionLine();

} // namespace tavimo::cli

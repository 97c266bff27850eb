#pragma once

// The options of a subcommand, declared once each (their spellings, what they take, the
// range of a number, the words of a refusal), and the one parser that reads every
// subcommand's arguments by them. "--name VALUE" and "--name=VALUE" are alike; "--" ends
// the options; -h, --help and --version are answered before anything else is looked at;
// an option that takes one value is refused when given twice, instead of the last one
// winning unseen.

#include "cli/subcommand_preamble.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavimo::cli {

// Takes an option's value or an operand; returns an empty string, or the usage error.
using ArgumentReader = std::function<std::string(const std::string& value)>;

enum class Takes {
    Nothing,  // a switch: --overwrite
    OneValue, // --threads N, once
    Values,   // --co KEY=VALUE, as often as wanted
};

struct OptionDeclaration {
    std::vector<std::string> names; // the first is the one messages name: {"--quiet", "-q"}
    Takes takes = Takes::Nothing;
    std::function<void()> given; // a switch's effect
    ArgumentReader read;         // a value's reader
    // The refusals with this option's own words, translatable: "%1 needs a value" (%1, its
    // name) and, after "given twice ('a' and 'b'); ", what to do ("give it once").
    const char* missingValue = nullptr;
    const char* giveOnce = nullptr;
};

struct SubcommandOptions {
    std::vector<OptionDeclaration> options;
    // Whether an argument before "--" is an option; by default any "-x" ("-" alone is an
    // operand, a file name for standard input by convention).
    std::function<bool(const std::string&)> isOption;
    ArgumentReader operand; // each argument that is not an option, in order
};

struct ParsedArguments {
    Preamble preamble = Preamble::None;
    std::string usageError; // the first refusal, in the order of the arguments; empty if none
};

ParsedArguments parseArguments(const SubcommandOptions& declared, const std::vector<std::string>& args);

OptionDeclaration switchOption(std::vector<std::string> names, std::function<void()> given);
OptionDeclaration switchOption(std::vector<std::string> names, bool& target);
OptionDeclaration valueOption(std::string name, ArgumentReader read);
OptionDeclaration repeatedOption(std::string name, ArgumentReader read);

// A whole number from least to most, refused in the words of refusal: %1 the option's
// name, %2 and %3 the range, %4 the value as given. kWholeNumberRefusal unless an option
// says more.
extern const char* const kWholeNumberRefusal;
OptionDeclaration wholeNumberOption(std::string name, std::uint64_t least, std::uint64_t most,
                                    std::function<void(std::uint64_t)> take, const char* refusal = kWholeNumberRefusal);

// --threads N, alike for every subcommand that computes rasters: 1 to 1024 (0 in threads
// until given: one per processor core).
OptionDeclaration threadsOption(unsigned& threads);

} // namespace tavimo::cli

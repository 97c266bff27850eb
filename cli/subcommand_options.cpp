/*
 * Reads a subcommand's arguments against a table of declared options. parseArguments goes through
 * them once from left to right, lets declarationOf find the option an argument names, and hands
 * values to the declaration's callbacks, which take them or answer with an error text. The
 * functions after it build such declarations for switches, single values, repeated values and
 * whole numbers. Parsing stops at the first error or preamble, and what callbacks did for earlier
 * arguments is not undone.
 */
#include "cli/subcommand_options.h"

#include "cli/cli_language.h"
#include "input/printable_text.h"

#include <charconv>
#include <map>
#include <optional>

namespace tavimo::cli {

// Only marked for translation here; translated() looks it up when the message is made. A text
// passed in its place gets the same four values in the same order: name, least, most, value.
const char* const kWholeNumberRefusal = QT_TRANSLATE_NOOP("tavimo::cli",
                                                          "%1 takes a whole number from %2 to %3, not '%4'");

namespace {

constexpr unsigned kMostThreads = 1024;

// A lone "-" counts as an operand. "--" counts as an option, which is how it reaches the check in
// parseArguments, and so does a negative number such as "-5".
bool startsWithDash(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// The declaration arg names, and where its value is: after "=", or (empty) in the next
// argument; nullptr for an option nobody declared.
const OptionDeclaration* declarationOf(const SubcommandOptions& declared, const std::string& arg,
                                       std::optional<std::string>& inlineValue)
{
    for (const OptionDeclaration& option : declared.options) {
        for (const std::string& name : option.names) {
            if (arg == name) {
                return &option;
            }
            // The character after the name must be "=", so "--threadsX" does not match
            // "--threads". "--threads=" yields an empty but present value, which keeps the next
            // argument from being taken. A switch never matches with "=" and ends up as an unknown
            // option.
            if (option.takes != Takes::Nothing && arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                arg[name.size()] == '=') {
                inlineValue = arg.substr(name.size() + 1);
                return &option;
            }
        }
    }
    return nullptr;
}

} // namespace

ParsedArguments parseArguments(const SubcommandOptions& declared, const std::vector<std::string>& args)
{
    const auto isOption = declared.isOption ? declared.isOption : startsWithDash;
    // The values of the options that take one, as first given.
    std::map<const OptionDeclaration*, std::string> givenOnce;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !isOption(arg)) {
            if (std::string error = declared.operand(arg); !error.empty()) {
                return {Preamble::None, error};
            }
            continue;
        }
        if (const Preamble asked = preambleAsked(arg); asked != Preamble::None) {
            return {asked, {}};
        }
        // Only the first "--" is dropped; a later one is handed on as an operand.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        const OptionDeclaration* option = declarationOf(declared, arg, value);
        if (option == nullptr) {
            return {Preamble::None,
                    translated(QT_TRANSLATE_NOOP("tavimo::cli", "unknown option '%1'"), {input::echoed(arg)})};
        }
        const std::string& name = option->names.front();
        if (option->takes == Takes::Nothing) {
            option->given();
            continue;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                return {Preamble::None,
                        translated(option->missingValue ? option->missingValue
                                                        : QT_TRANSLATE_NOOP("tavimo::cli", "%1 needs a value"),
                                   {name})};
            }
            // Taken whatever it looks like, so in "--threads --help" the second word is the value
            // and is refused as a number. Advancing i keeps it from being read again as an
            // argument.
            value = args[++i];
        }
        // Checked before read runs, so a second value never reaches the callback. The key is the
        // declaration, so two spellings of one option count as the same; options taking Values
        // skip this.
        if (option->takes == Takes::OneValue) {
            if (const auto first = givenOnce.find(option); first != givenOnce.end()) {
                return {Preamble::None,
                        translated(QT_TRANSLATE_NOOP("tavimo::cli", "%1 given twice ('%2' and '%3'); %4"),
                                   {name, input::echoed(first->second), input::echoed(*value),
                                    translated(option->giveOnce ? option->giveOnce
                                                                : QT_TRANSLATE_NOOP("tavimo::cli", "give it once"))})};
            }
            givenOnce.emplace(option, *value);
        }
        if (std::string error = option->read(*value); !error.empty()) {
            return {Preamble::None, error};
        }
    }
    return {};
}

OptionDeclaration switchOption(std::vector<std::string> names, std::function<void()> given)
{
    OptionDeclaration option;
    option.names = std::move(names);
    option.given = std::move(given);
    return option;
}

OptionDeclaration switchOption(std::vector<std::string> names, bool& target)
{
    // Holds a reference, so the target must outlive the declaration.
    return switchOption(std::move(names), [&target] { target = true; });
}

OptionDeclaration valueOption(std::string name, ArgumentReader read)
{
    OptionDeclaration option;
    option.names = {std::move(name)};
    option.takes = Takes::OneValue;
    option.read = std::move(read);
    return option;
}

OptionDeclaration repeatedOption(std::string name, ArgumentReader read)
{
    OptionDeclaration option = valueOption(std::move(name), std::move(read));
    option.takes = Takes::Values;
    return option;
}

OptionDeclaration wholeNumberOption(std::string name, std::uint64_t least, std::uint64_t most,
                                    std::function<void(std::uint64_t)> take, const char* refusal)
{
    return valueOption(name, [name, least, most, take = std::move(take), refusal](const std::string& value) {
        std::uint64_t number = 0;
        const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
        // Comparing end with the end of the text refuses trailing characters: "8x" parses as 8 but
        // stops at the x. Empty text, a sign and a number too large for 64 bits are failures of
        // from_chars itself.
        if (failure != std::errc() || end != value.data() + value.size() || number < least || number > most) {
            return translated(refusal, {name, std::to_string(least), std::to_string(most), input::echoed(value)});
        }
        take(number);
        return std::string();
    });
}

OptionDeclaration threadsOption(unsigned& threads)
{
    // The upper limit of 1024 also means that the cast to unsigned loses nothing.
    return wholeNumberOption("--threads", 1, kMostThreads,
                             [&threads](std::uint64_t number) { threads = static_cast<unsigned>(number); });
}

} // namespace tavimo::cli

// The one parser of every subcommand's options: one value per single-valued option, the
// refusals in each option's own words, and the rules every subcommand shares.

#include "cli/calc_command.h"
#include "cli/run_command.h"
#include "cli/subcommand_options.h"
#include "cli/weights_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

using SubcommandRun = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct Refusal {
    const char* command;
    SubcommandRun run;
    std::vector<std::string> args;
    std::string message; // the first line of standard error, after "tavimo <command>: "
};

// An option that takes one value, given twice, once let the last one win without a word:
// now every one of them is refused before anything is read, in the words --output had.
TEST(SubcommandOptions, ASingleValuedOptionGivenTwiceIsRefused)
{
    const std::vector<Refusal> refusals = {
        {"weights",
         runWeightsCommand,
         {"--samples", "10", "--samples", "20", "m.txt"},
         "--samples given twice ('10' and '20'); give it once"},
        {"weights",
         runWeightsCommand,
         {"--samples", "10", "--seed", "1", "--seed=2", "m.txt"},
         "--seed given twice ('1' and '2'); give it once"},
        {"weights",
         runWeightsCommand,
         {"--samples", "10", "--spread", "1", "--spread", "2", "m.txt"},
         "--spread given twice ('1' and '2'); give it once"},
        {"weights",
         runWeightsCommand,
         {"--format", "json", "--format", "raw", "m.txt"},
         "--format given twice ('json' and 'raw'); give it once"},
        {"calc",
         runCalcCommand,
         {"--output", "a.tif", "--threads", "2", "--threads", "4", "[R0]", "R0=a.tif"},
         "--threads given twice ('2' and '4'); give it once"},
        {"calc",
         runCalcCommand,
         {"--output", "a.tif", "--output", "b.tif", "[R0]", "R0=a.tif"},
         "--output given twice ('a.tif' and 'b.tif'); give one output file"},
        {"run",
         runAnalysisCommand,
         {"--threads=2", "--threads", "2", "a.json"},
         "--threads given twice ('2' and '2'); give it once"},
        // Values are echoed printable, as everywhere.
        {"weights",
         runWeightsCommand,
         {"--seed", "1", "--seed", "\x1b[2J", "m.txt"},
         "--seed given twice ('1' and '\\x1b[2J'); give it once"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(refusal.run(refusal.args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string text = err.str();
        EXPECT_EQ(text.substr(0, text.find('\n')), std::string("tavimo ") + refusal.command + ": " + refusal.message);
    }
}

// The parser alone, over a declaration of each kind.
struct Declared {
    bool quiet = false;
    unsigned threads = 0;
    std::vector<std::string> keys;
    std::vector<std::string> operands;
    SubcommandOptions options;

    Declared()
    {
        options.options = {switchOption({"--quiet", "-q"}, quiet), threadsOption(threads),
                           repeatedOption("--co", [this](const std::string& value) {
                               keys.push_back(value);
                               return std::string();
                           })};
        options.operand = [this](const std::string& operand) {
            operands.push_back(operand);
            return std::string();
        };
    }
};

TEST(SubcommandOptions, OneParserForEveryKindOfOption)
{
    Declared both;
    const ParsedArguments parsed = parseArguments(
        both.options, {"-q", "a", "--co", "X=1", "--threads=8", "--co=Y=2", "-", "--", "--quiet", "-h"});
    EXPECT_EQ(parsed.preamble, Preamble::None);
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_TRUE(both.quiet);
    EXPECT_EQ(both.threads, 8u);
    EXPECT_EQ(both.keys, (std::vector<std::string>{"X=1", "Y=2"}));
    // "-" is an operand (standard input by convention); after "--" everything is.
    EXPECT_EQ(both.operands, (std::vector<std::string>{"a", "-", "--quiet", "-h"}));

    struct Row {
        std::vector<std::string> args;
        Preamble preamble;
        std::string usageError;
    };
    const std::vector<Row> rows = {
        // The first of help and a refusal, in the order given, is what is answered.
        {{"--help", "--bogus"}, Preamble::Help, ""},
        {{"--bogus", "--help"}, Preamble::None, "unknown option '--bogus'"},
        {{"--version", "--threads"}, Preamble::Version, ""},
        // A value is the next argument whatever it looks like.
        {{"--threads", "--help"}, Preamble::None, "--threads takes a whole number from 1 to 1024, not '--help'"},
        {{"--threads"}, Preamble::None, "--threads needs a value"},
        {{"--threads", "1025"}, Preamble::None, "--threads takes a whole number from 1 to 1024, not '1025'"},
        // A switch takes no value, and a name is matched whole.
        {{"--quiet=yes"}, Preamble::None, "unknown option '--quiet=yes'"},
        {{"--threadsX=2"}, Preamble::None, "unknown option '--threadsX=2'"},
        // Repeating a switch or a repeatable option is no contradiction.
        {{"-q", "--quiet", "--co", "A=1", "--co", "A=1"}, Preamble::None, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args.front());
        Declared declared;
        const ParsedArguments result = parseArguments(declared.options, row.args);
        EXPECT_EQ(result.preamble, row.preamble);
        EXPECT_EQ(result.usageError, row.usageError);
    }
}

} // namespace
} // namespace tavimo::cli

// What every subcommand answers before its own work: --help, --version and usage errors.

#include "cli/calc_command.h"
#include "cli/run_command.h"
#include "cli/weights_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

// Calls each subcommand's entry point in-process from one table and holds all of them to the same
// answers. The run helper turns a call into an Outcome of status and both streams, and the test
// compares that with text built from the table's name and synopsis. Adding a row puts another
// subcommand under the same checks.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    const char* synopsis;
};

// Each synopsis must match the printed usage line character for character, so a change to a
// command's options has to be made here too.
const Command kCommands[] = {
    {"weights", runWeightsCommand,
     "tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE..."},
    {"calc", runCalcCommand,
     "tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... [--cog] [--no-overviews] "
     "EXPRESSION NAME=RASTER..."},
    {"run", runAnalysisCommand,
     "tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet] [--allow-network] ANALYSIS.json"},
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// New streams for every call, so an outcome holds the output of that call alone.
Outcome run(const Command& command, const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = command.run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SubcommandPreamble, EverySubcommandAnswersHelpVersionAndUsageErrorsAlike)
{
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        const Outcome help = run(command, {"--help"});
        EXPECT_EQ(help.status, 0);
        // rfind from position 0 matches only at the very start of the text.
        EXPECT_EQ(help.out.rfind(std::string("Usage: tavimo ") + command.name, 0), 0u) << help.out;
        EXPECT_NE(help.out.find("Exit status: 0 on success"), std::string::npos);
        EXPECT_EQ(run(command, {"-h"}).out, help.out);
        EXPECT_EQ(help.err, "");

        const Outcome version = run(command, {"--version"});
        EXPECT_EQ(version.status, 0);
        // TAVIMO_VERSION has to be a string literal, as it is joined to its neighbours at compile
        // time.
        EXPECT_EQ(version.out, "tavimo " TAVIMO_VERSION "\n");

        const Outcome wrong = run(command, {"--bogus"});
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_EQ(wrong.err, std::string("tavimo ") + command.name + ": unknown option '--bogus'\nUsage: " +
                                 command.synopsis + " (see 'tavimo " + command.name + " --help')\n");
    }
}

} // namespace
} // namespace tavimo::cli

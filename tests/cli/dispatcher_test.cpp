#include "cli/dispatcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace tavimo::cli {
namespace {

int echo(const std::vector<std::string>& args, std::ostream& out, std::ostream&)
{
    // Brackets make the borders between arguments visible: "a" and "--b" print as [a][--b], where
    // a joined or split argument would look different.
    for (const std::string& arg : args)
        out << '[' << arg << ']';
    return 0;
}

int throws(const std::vector<std::string>&, std::ostream&, std::ostream&)
{
    throw std::runtime_error("the disk is full");
}

// "write" shares its handler with "echo" and differs in the last field, so a difference in outcome
// between the two comes from that flag.
const Subcommand kTable[] = {
    {"echo", "prints its arguments", echo},
    {"broken", "always fails", throws},
    {"write", "writes files and reports them", echo, true},
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome dispatched(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = dispatch(kTable, args, out, err);
    return {status, out.str(), err.str()};
}

TEST(DispatcherTest, RunsTheNamedSubcommandWithTheRestOfTheArguments)
{
    const Outcome run = dispatched({"echo", "a", "--b"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "[a][--b]");
    // "help echo" reaches the handler as a plain --help argument, so a subcommand prints its own
    // help.
    EXPECT_EQ(dispatched({"help", "echo"}).out, "[--help]");
}

TEST(DispatcherTest, AnUnwritableStandardOutputFailsOnlyWhereNothingElseWasWritten)
{
    struct Row {
        const char* subcommand;
        int status;
        const char* message;
    };
    const Row rows[] = {
        {"echo", 1, "tavimo: could not write the output\n"},
        {"write", 0, "tavimo write: could not write to standard output; the results were written\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subcommand);
        // A stream without a buffer is in a failed state from the start, so everything written to
        // it is lost.
        std::ostream unwritable(nullptr); // as standard output on a full disk
        std::ostringstream err;
        EXPECT_EQ(dispatch(kTable, {row.subcommand, "x"}, unwritable, err), row.status);
        EXPECT_EQ(err.str(), row.message);
    }
}

TEST(DispatcherTest, HelpListsEverySubcommandWithItsSummary)
{
    for (const char* help : {"--help", "-h", "help"}) {
        SCOPED_TRACE(help);
        const Outcome run = dispatched({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("Usage: tavimo <subcommand>"), std::string::npos);
        // Summaries start in one column: "echo" is padded with five spaces and "broken" with
        // three, nine characters in all.
        EXPECT_NE(run.out.find("  echo     prints its arguments\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  broken   always fails\n"), std::string::npos) << run.out;
    }
    // No arguments is a usage error, so the list goes to standard error and the status is 2.
    const Outcome bare = dispatched({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find("Subcommands:"), std::string::npos);
}

TEST(DispatcherTest, UnknownSubcommandAndEscapedFailures)
{
    const Outcome unknown = dispatched({"frob"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "tavimo: unknown subcommand 'frob'; run 'tavimo --help' for the list of subcommands\n");
    EXPECT_EQ(dispatched({"help", "frob"}).status, 2);

    // The exception ends inside dispatch, which puts the subcommand's name before its text.
    const Outcome broken = dispatched({"broken"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "tavimo broken: the disk is full\n");
}

} // namespace
} // namespace tavimo::cli

/*
 * Turns the program's arguments into one subcommand call and an exit status. dispatchOnce answers
 * help, the version and unknown names itself, or passes the remaining arguments to run, which
 * reports an exception that escapes the subcommand. dispatch then flushes standard output and
 * revises the status if that stream has failed, so a subcommand need not test its own writes.
 */
#include "cli/dispatcher.h"

#include "cli/cli_language.h"
#include "cli/exit_status.h"
#include "cli/subcommand_preamble.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <iostream>
#include <ostream>

namespace tavimo::cli {

namespace {

void writeHelp(std::span<const Subcommand> subcommands, std::ostream& out)
{
    // The longest name sets the column: with weights, calc and run the width is 7, so "calc" is
    // followed by 7 - 4 + 3 = 6 blanks.
    std::size_t width = 0;
    for (const Subcommand& subcommand : subcommands)
        width = std::max(width, subcommand.name.size());
    out << translated(QT_TRANSLATE_NOOP("tavimo::cli",
                                        "Usage: tavimo <subcommand> [options] [arguments]\n"
                                        "\n"
                                        "Weights criteria with Saaty's Analytic Hierarchy Process (AHP).\n"
                                        "\n"
                                        "Subcommands:\n"));
    for (const Subcommand& subcommand : subcommands)
        out << "  " << subcommand.name << std::string(width - subcommand.name.size() + 3, ' ')
            << translated(std::string(subcommand.summary).c_str()) << '\n';
    out << translated(QT_TRANSLATE_NOOP("tavimo::cli",
                                        "\n"
                                        "Run 'tavimo <subcommand> --help' for what a subcommand takes and prints.\n"
                                        "Options: -h, --help (this text), --version.\n"));
}

// The result points into the caller's table, so it is valid as long as the table is; nullptr means
// that no row has exactly this name.
const Subcommand* find(std::span<const Subcommand> subcommands, std::string_view name)
{
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.name == name)
            return &subcommand;
    return nullptr;
}

int unknownSubcommand(std::string_view name, std::ostream& err)
{
    err << translated(
               QT_TRANSLATE_NOOP("tavimo::cli",
                                 "tavimo: unknown subcommand '%1'; run 'tavimo --help' for the list of subcommands"),
               {std::string(name)})
        << '\n';
    return kExitUsageError;
}

int run(const Subcommand& subcommand, const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // A subcommand reports its own failures; this is the last line of defence, so that no
    // failure ends the program without a word, answered by the same map.
    try {
        return subcommand.run(args, out, err);
    } catch (const std::exception& failure) {
        return reportFailure(subcommand.name, failureOf(failure), err);
    }
}

// The subcommand run, if any, is left in ran.
int dispatchOnce(std::span<const Subcommand> subcommands, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, const Subcommand*& ran)
{
    // Calling the program without arguments is a usage error, so the help goes to err and standard
    // output stays empty.
    if (args.empty()) {
        writeHelp(subcommands, err);
        return kExitUsageError;
    }
    const std::string& first = args.front();
    if (first == "-h" || first == "--help") {
        writeHelp(subcommands, out);
        return kExitSuccess;
    }
    if (first == "--version") {
        out << versionLine() << '\n';
        return kExitSuccess;
    }
    if (first == "help") {
        if (args.size() == 1) {
            writeHelp(subcommands, out);
            return kExitSuccess;
        }
        const Subcommand* subcommand = find(subcommands, args[1]);
        if (subcommand == nullptr)
            return unknownSubcommand(args[1], err);
        // ran stays null here: help writes no files, so a failed write of it must not be excused
        // in dispatch as "the results were written".
        return run(*subcommand, {"--help"}, out, err);
    }
    const Subcommand* subcommand = find(subcommands, first);
    if (subcommand == nullptr)
        return unknownSubcommand(first, err);
    ran = subcommand;
    return run(*subcommand, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

} // namespace

int dispatch(std::span<const Subcommand> subcommands, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err)
{
    const Subcommand* ran = nullptr;
    const int status = dispatchOnce(subcommands, args, out, err, ran);
    // Buffered text may fail only when it is really written, for example on a full disk, so the
    // stream's state tells the truth only after a flush.
    out.flush();
    if (out) {
        return status;
    }
    // The status tells what is on disk: files written stay a success.
    if (ran != nullptr && ran->writesFiles && status == kExitSuccess) {
        err << "tavimo " << ran->name << ": "
            << translated(
                   QT_TRANSLATE_NOOP("tavimo::cli", "could not write to standard output; the results were written"))
            << '\n';
        return status;
    }
    err << "tavimo: " << translated(QT_TRANSLATE_NOOP("tavimo::cli", "could not write the output")) << '\n';
    // A lost output turns a success into 1, but a status that already tells a failure is kept: 2
    // stays 2.
    return status == kExitSuccess ? kExitComputationError : status;
}

int dispatch(std::span<const Subcommand> subcommands, int argc, char** argv)
{
    // std::min covers an argc of 0, where both ends are argv and args is empty. With an argc of 3
    // the range holds argv[1] and argv[2].
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    return dispatch(subcommands, args, std::cout, std::cerr);
}

} // namespace tavimo::cli

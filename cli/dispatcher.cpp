/*
 * Maps the first program argument to a row of the subcommand table and runs that row with the
 * remaining arguments. The Dispatch over argc and argv only wraps the one over a vector and two
 * streams, which makes the decision. Help that was asked for goes to out with success, while help
 * shown for want of arguments goes to err as a usage error. A subcommand's status is passed
 * through unless it throws a std::exception or standard output cannot be written.
 */
#include "cli/dispatcher.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <ostream>

#ifndef TAVIMO_VERSION
#define TAVIMO_VERSION "unknown"
#endif

namespace tavimo::cli {

namespace {

void WriteHelp(std::span<const Subcommand> subcommands, std::ostream& out)
{
    std::size_t width = 0;
    for (const Subcommand& subcommand : subcommands)
        width = std::max(width, subcommand.name.size());
    out << "Usage: tavimo <subcommand> [options] [arguments]\n"
           "\n"
           "Weights criteria with Saaty's Analytic Hierarchy Process (AHP).\n"
           "\n"
           "Subcommands:\n";
    // Pads each name to the longest one plus three blanks: with a width of 7 for "weights", "calc"
    // gets 7 - 4 + 3 = 6.
    for (const Subcommand& subcommand : subcommands)
        out << "  " << subcommand.name << std::string(width - subcommand.name.size() + 3, ' ')
            << subcommand.summary << '\n';
    out << "\n"
           "Run 'tavimo <subcommand> --help' for what a subcommand takes and prints.\n"
           "Options: -h, --help (this text), --version.\n";
}

// Matches the whole name, case included. The pointer leads into the caller's table and is valid
// only as long as that table.
const Subcommand* Find(std::span<const Subcommand> subcommands, std::string_view name)
{
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.name == name)
            return &subcommand;
    return nullptr;
}

int UnknownSubcommand(std::string_view name, std::ostream& err)
{
    err << "tavimo: unknown subcommand '" << name
        << "'; run 'tavimo --help' for the list of subcommands\n";
    return kExitUsageError;
}

int Run(const Subcommand& subcommand, const std::vector<std::string>& args, std::ostream& out,
        std::ostream& err)
{
    // A subcommand reports its own failures; this is the last line of defence, so that no
    // failure ends the program without a word.
    try {
        return subcommand.run(args, out, err);
    } catch (const std::exception& failure) {
        err << "tavimo " << subcommand.name << ": " << failure.what() << '\n';
        return kExitComputationError;
    }
}

} // namespace

int Dispatch(std::span<const Subcommand> subcommands, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        WriteHelp(subcommands, err);
        return kExitUsageError;
    }
    const std::string& first = args.front();
    if (first == "-h" || first == "--help") {
        WriteHelp(subcommands, out);
        return kExitSuccess;
    }
    if (first == "--version") {
        out << "tavimo " << TAVIMO_VERSION << '\n';
        return kExitSuccess;
    }
    if (first == "help") {
        if (args.size() == 1) {
            WriteHelp(subcommands, out);
            return kExitSuccess;
        }
        const Subcommand* subcommand = Find(subcommands, args[1]);
        if (subcommand == nullptr)
            return UnknownSubcommand(args[1], err);
        // "help calc" becomes "calc --help", so each help text stays with its subcommand;
        // arguments after the name are ignored.
        return Run(*subcommand, {"--help"}, out, err);
    }
    const Subcommand* subcommand = Find(subcommands, first);
    if (subcommand == nullptr)
        return UnknownSubcommand(first, err);
    return Run(*subcommand, std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

int Dispatch(std::span<const Subcommand> subcommands, int argc, char** argv)
{
    // With an argc of 0 the start must not pass the end; min makes the range empty, which then
    // shows the help.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const int status = Dispatch(subcommands, args, std::cout, std::cerr);
    // Output may sit in the buffer until now, so a full disk can first show at this flush. Without
    // the test such a run would report success; a failure status from the subcommand is kept.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tavimo: could not write the output\n";
        return status == kExitSuccess ? kExitComputationError : status;
    }
    return status;
}

} // namespace tavimo::cli

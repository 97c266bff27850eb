/*
 * Turns a recognised request, or a usage error, into printed text and an exit status. Requests are
 * answered on out and return success; a refusal goes to err with the synopsis. A subcommand calls
 * answerPreamble before its own work and goes on only when it gets nullopt.
 */
#include "cli/subcommand_preamble.h"

#include "cli/cli_language.h"
#include "cli/subcommand.h"
#include "input/printable_text.h"

#include <QtGlobal>

#include <ostream>

#ifndef TAVIMO_VERSION
#define TAVIMO_VERSION "unknown"
#endif

namespace tavimo::cli {

Preamble preambleAsked(const std::string& arg)
{
    if (arg == "-h" || arg == "--help") {
        return Preamble::Help;
    }
    return arg == "--version" ? Preamble::Version : Preamble::None;
}

std::optional<int> answerPreamble(const SubcommandText& text, Preamble asked, const std::string& usageError,
                                  std::ostream& out, std::ostream& err)
{
    // A request wins over a usage error: with Help or Version asked, usageError is not looked at.
    switch (asked) {
    case Preamble::Help:
        // The copy to std::string supplies the terminating null that a string_view need not have.
        out << translated(std::string(text.help).c_str());
        return kExitSuccess;
    case Preamble::Version:
        out << versionLine() << '\n';
        return kExitSuccess;
    case Preamble::None:
        break;
    }
    if (usageError.empty()) {
        return std::nullopt;
    }
    const std::string seeHelp = translated(QT_TRANSLATE_NOOP("tavimo::cli", "(see 'tavimo %1 --help')"),
                                           {std::string(text.name)});
    err << "tavimo " << text.name << ": " << input::printableMessage(usageError) << '\n'
        << translated(QT_TRANSLATE_NOOP("tavimo::cli", "Usage: ")) << text.synopsis << ' ' << seeHelp << '\n';
    return kExitUsageError;
}

std::string versionLine()
{
    return std::string("tavimo ") + TAVIMO_VERSION;
}

} // namespace tavimo::cli

#pragma once

// How every subcommand answers a failure: what each layer throws is mapped to a category
// here, in one place; each category has one exit status and, where subcommands share one,
// one sentence pattern. Which layer throws what is told in CONTRIBUTING.md.

#include "algebra/engine.h"

#include <exception>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tavimo::cli {

enum class FailureCategory {
    Usage,         // the arguments are wrong (answered with the usage line): 2
    Refused,       // an input or an output refused before any work is done: 2
    Failed,        // the work failed part-way (reading, computing, writing): 1
    Interrupted,   // the user stopped the work (Ctrl-C): 1
    PartlyWritten, // outputs moving into place failed after some did; the message names them: 1
};

// kExitUsageError (2) for Usage and Refused, kExitComputationError (1) for the others.
int exitStatusOf(FailureCategory category);

// The engine's categories: the request or its input is wrong (a bad expression, misaligned
// grids, an unreadable raster, an output that may not be written there) is Refused; reading
// or writing failing part-way is Failed; a cancel is Interrupted.
FailureCategory categoryOf(algebra::ErrorCategory category);
int exitStatusOf(algebra::ErrorCategory category);

struct Failure {
    FailureCategory category;
    std::string description; // what the layer said
};

// The one map from what the layers throw:
//   analysis::AnalysisError, analysis::MatrixFileError       -> Refused
//   algebra::EngineError, hosting::MapAlgebraError               -> by their ErrorCategory
//   files::FileError                                          -> Refused for a refusal,
//                                                                Failed for a failed system call
//   host::HostError whose cancelled() is true                 -> Interrupted
//   study::CommitError                                        -> PartlyWritten
//   core::ConvergenceError and any other std::exception       -> Failed
Failure failureOf(const std::exception& error);

// Whether the work had begun on outputs that a failure leaves unwritten: then the sentence
// "Nothing was written." follows the description (an interruption says only
// "Interrupted. Nothing was written."); a partly written set of outputs says itself which
// files were replaced.
enum class Afterword { None, NothingWritten };

// Writes "tavimo <subcommand>: [<subject>: ]<description>[ <afterword>]" on err, made
// printable, and returns the category's exit status.
int reportFailure(std::string_view subcommand, const Failure& failure, std::ostream& err,
                  const std::string& subject = {}, Afterword afterword = Afterword::None);

} // namespace tavimo::cli

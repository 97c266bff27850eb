/*
 * Turns an exception from one of the layers into a category, a message and an exit status.
 * failureOf sorts by dynamic type and uses categoryOf for errors that carry an engine category;
 * reportFailure builds the line for standard error and takes the status from exitStatusOf. The
 * status depends on the category alone, so a new exception type needs a branch in failureOf only
 * if Failed does not fit it.
 */
#include "cli/exit_status.h"

#include "analysis/analysis_file.h"
#include "analysis/preference_matrix_file.h"
#include "cli/cli_language.h"
#include "cli/subcommand.h"
#include "files/staged_file.h"
#include "hosting/map_algebra_operation.h"
#include "host/api/host_error.h"
#include "input/printable_text.h"
#include "study/analysis_run.h"

#include <ostream>

namespace tavimo::cli {

int exitStatusOf(FailureCategory category)
{
    // There is no default label, so a compiler can warn when a category is added without a
    // decision here.
    switch (category) {
    case FailureCategory::Usage:
    case FailureCategory::Refused:
        return kExitUsageError;
    case FailureCategory::Failed:
    case FailureCategory::Interrupted:
    case FailureCategory::PartlyWritten:
        break;
    }
    return kExitComputationError;
}

FailureCategory categoryOf(algebra::ErrorCategory category)
{
    // Has to come first: the test below knows only two answers and would report a cancel as
    // Refused or Failed.
    if (category == algebra::ErrorCategory::Cancelled) {
        return FailureCategory::Interrupted;
    }
    return algebra::isInputError(category) ? FailureCategory::Refused : FailureCategory::Failed;
}

int exitStatusOf(algebra::ErrorCategory category)
{
    return exitStatusOf(categoryOf(category));
}

Failure failureOf(const std::exception& error)
{
    const std::string description = error.what();
    if (dynamic_cast<const analysis::AnalysisError*>(&error) != nullptr ||
        dynamic_cast<const analysis::MatrixFileError*>(&error) != nullptr) {
        return {FailureCategory::Refused, description};
    }
    if (const auto* engine = dynamic_cast<const algebra::EngineError*>(&error)) {
        return {categoryOf(engine->category()), description};
    }
    if (const auto* mapAlgebra = dynamic_cast<const hosting::MapAlgebraError*>(&error)) {
        return {categoryOf(mapAlgebra->category()), description};
    }
    if (const auto* file = dynamic_cast<const files::FileError*>(&error)) {
        // A system error of 0 means that no system call failed: the file layer itself declined.
        return {file->systemError() == 0 ? FailureCategory::Refused : FailureCategory::Failed, description};
    }
    // A HostError that is not a cancel falls through to Failed at the end.
    if (const auto* host = dynamic_cast<const host::HostError*>(&error); host != nullptr && host->cancelled()) {
        return {FailureCategory::Interrupted, description};
    }
    if (dynamic_cast<const study::CommitError*>(&error) != nullptr) {
        return {FailureCategory::PartlyWritten, description};
    }
    return {FailureCategory::Failed, description};
}

int reportFailure(std::string_view subcommand, const Failure& failure, std::ostream& err, const std::string& subject,
                  Afterword afterword)
{
    std::string message = failure.description;
    // With Afterword::None even an interruption keeps the description it came with.
    if (afterword == Afterword::NothingWritten) {
        switch (failure.category) {
        case FailureCategory::Interrupted:
            // The engine's own words on the cancel add nothing to the user's Ctrl-C.
            message = translated(QT_TRANSLATE_NOOP("tavimo::cli", "Interrupted. Nothing was written."));
            break;
        case FailureCategory::PartlyWritten:
            break;
        case FailureCategory::Usage:
        case FailureCategory::Refused:
        case FailureCategory::Failed:
            message = study::followedBy(message, translated(QT_TRANSLATE_NOOP("tavimo::cli", "Nothing was written.")));
            break;
        }
    }
    // Added after the afterword so that the subject leads the whole message. Printing through
    // printableMessage comes last and so covers the subject as well.
    if (!subject.empty()) {
        message = subject + ": " + message;
    }
    err << "tavimo " << subcommand << ": " << input::printableMessage(message) << '\n';
    return exitStatusOf(failure.category);
}

} // namespace tavimo::cli

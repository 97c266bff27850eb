// The one map from what the layers throw to a category, an exit status and a sentence.

#include "analysis/analysis_file.h"
#include "analysis/preference_matrix_file.h"
#include "cli/exit_status.h"
#include "core/ahp.h"
#include "files/staged_file.h"
#include "hosting/map_algebra_operation.h"
#include "host/api/host_error.h"
#include "study/analysis_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <sstream>

namespace tavimo::cli {
namespace {

using algebra::ErrorCategory;

// Holding the throw as a function lets one table mix unrelated exception types, and nothing is
// thrown until a row is run.
struct Thrown {
    const char* what;
    std::function<void()> raise;
    FailureCategory category;
    int status;
};

// Catches by reference to std::exception, so failureOf still sees the real type of the object and
// can tell the rows apart. The description must be the exception's own text, unchanged.
FailureCategory categoryOfThrown(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const std::exception& error) {
        const Failure failure = failureOf(error);
        EXPECT_EQ(failure.description, error.what());
        return failure.category;
    }
    // Reached only when raise() returned normally. The failure is recorded here; the value
    // returned after it just completes the function, and as no row expects Usage, the row's
    // comparison fails as well.
    ADD_FAILURE() << "nothing was thrown";
    return FailureCategory::Usage;
}

TEST(FailureMap, EveryLayersFailureHasOneCategoryAndOneExitStatus)
{
    // One exception type can lead to different categories. EngineError is refused for a syntax
    // error but failed for a read error, and FileError is refused on its own but failed when it
    // carries an errno value such as EIO. The status follows from the category: 2 for Refused, 1
    // for Failed, Interrupted and PartlyWritten.
    const std::vector<Thrown> rows = {
        {"analysis file", [] { throw analysis::AnalysisError("a.json: no criteria"); }, FailureCategory::Refused, 2},
        {"matrix file", [] { throw analysis::MatrixFileError("m.txt:2:3: not a number"); }, FailureCategory::Refused,
         2},
        {"engine, syntax", [] { throw algebra::EngineError("bad", ErrorCategory::Syntax); }, FailureCategory::Refused,
         2},
        {"engine, grids", [] { throw algebra::EngineError("grids", ErrorCategory::MisalignedGrid); },
         FailureCategory::Refused, 2},
        {"engine, output refused", [] { throw algebra::EngineError("exists", ErrorCategory::OutputRefused); },
         FailureCategory::Refused, 2},
        {"engine, read failed", [] { throw algebra::EngineError("read", ErrorCategory::ReadFailed); },
         FailureCategory::Failed, 1},
        {"engine, write failed", [] { throw algebra::EngineError("full", ErrorCategory::OutputUnwritable); },
         FailureCategory::Failed, 1},
        {"engine, cancelled", [] { throw algebra::EngineCancelled("stopped"); }, FailureCategory::Interrupted, 1},
        {"host map algebra, unreadable",
         [] { throw hosting::MapAlgebraError("unreadable", ErrorCategory::InputUnreadable); }, FailureCategory::Refused, 2},
        {"host map algebra, cancelled", [] { throw hosting::MapAlgebraError("stopped", ErrorCategory::Cancelled); },
         FailureCategory::Interrupted, 1},
        {"host, cancelled", [] { throw host::HostCancelled("Cancelled"); }, FailureCategory::Interrupted, 1},
        {"host, failed", [] { throw host::HostError("no workspace"); }, FailureCategory::Failed, 1},
        {"file refused", [] { throw files::FileError("out.tif is a folder"); }, FailureCategory::Refused, 2},
        {"file system call failed", [] { throw files::FileError("cannot write out.tif", EIO); },
         FailureCategory::Failed, 1},
        {"outputs partly moved", [] { throw study::CommitError("Already replaced: a.tif."); },
         FailureCategory::PartlyWritten, 1},
        {"no eigenvalues", [] { throw core::ConvergenceError("no convergence"); }, FailureCategory::Failed, 1},
        {"anything else", [] { throw std::runtime_error("the disk is full"); }, FailureCategory::Failed, 1},
        {"out of memory", [] { throw std::bad_alloc(); }, FailureCategory::Failed, 1},
    };
    for (const Thrown& row : rows) {
        SCOPED_TRACE(row.what);
        const FailureCategory category = categoryOfThrown(row.raise);
        EXPECT_EQ(category, row.category);
        EXPECT_EQ(exitStatusOf(category), row.status);
    }
    // No row throws anything that maps to Usage, so its status is checked directly.
    EXPECT_EQ(exitStatusOf(FailureCategory::Usage), 2);
}

TEST(FailureMap, OneSentencePatternForEverySubcommand)
{
    // Plain text in the rows: GCC 12 at -O3 takes a std::string member of an aggregate
    // inside a table for possibly uninitialised (a false -Wmaybe-uninitialized).
    struct Row {
        FailureCategory category;
        const char* description;
        // A subject is put before the description with a colon, as in "a.json: the weights cannot
        // be computed"; an empty one adds nothing.
        std::string subject;
        // The afterword is a sentence of its own, so a description without a full stop gets one
        // first, and "Cannot write r.tif." does not get a second. With None the description is
        // left as it is. PartlyWritten drops a requested NothingWritten, which would contradict
        // the outputs already replaced.
        Afterword afterword;
        std::string line;
    };
    const std::vector<Row> rows = {
        {FailureCategory::Refused, "m.txt:1:1: not a number", "", Afterword::None,
         "tavimo weights: m.txt:1:1: not a number\n"},
        {FailureCategory::Failed, "the weights cannot be computed", "a.json", Afterword::NothingWritten,
         "tavimo weights: a.json: the weights cannot be computed. Nothing was written.\n"},
        {FailureCategory::Failed, "Cannot write r.tif.", "", Afterword::NothingWritten,
         "tavimo weights: Cannot write r.tif. Nothing was written.\n"},
        // A Ctrl-C needs no more words than that; moved outputs are named by the failure itself.
        {FailureCategory::Interrupted, "The map algebra was cancelled.", "", Afterword::NothingWritten,
         "tavimo weights: Interrupted. Nothing was written.\n"},
        {FailureCategory::PartlyWritten, "Cannot move r.tif. Already replaced: a.tif.", "", Afterword::NothingWritten,
         "tavimo weights: Cannot move r.tif. Already replaced: a.tif.\n"},
        // What came from outside reaches the terminal printable.
        {FailureCategory::Refused, "bad\x1b[2J name", "", Afterword::None, "tavimo weights: bad\\x1b[2J name\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        std::ostringstream err;
        // Built by hand, with no exception, so that the wording is tested apart from the mapping
        // above.
        const Failure failure{row.category, row.description};
        // The return value is the exit status for the category, so a caller can report a failure
        // and return in one statement.
        EXPECT_EQ(reportFailure("weights", failure, err, row.subject, row.afterword), exitStatusOf(row.category));
        EXPECT_EQ(err.str(), row.line);
    }
}

} // namespace
} // namespace tavimo::cli

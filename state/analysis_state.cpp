#include "state/analysis_state.h"

namespace tavimo::state {

void AnalysisSession::reset()
{
    dialogInstances = {};
    criteriaCount = 0;
    criteriaList.clear();
    prefMatrix = {};
    ahpResult = {};
    firstRasterInfo = {};
    outputWorkspacePath.clear();
}

AnalysisSession& session()
{
    // A thread_local inside a function, not an extern one: callers reach it through this
    // one function, never through the compiler's per-variable access wrappers.
    thread_local AnalysisSession current;
    return current;
}

} // namespace tavimo::state

#pragma once

// The analysis the dialogs hand from step to step: one session object per thread, reached
// through session(). The dialogs read and write its members directly; nothing else is passed
// between them except the host's application object.
//
// What a reader may rely on:
//   1. After step 1 commits, criteriaList has exactly criteriaCount records, record i has
//      index i, and 2 <= criteriaCount <= 20.
//   2. Record i is row i + 1 of step 1's criteria list at the moment of the commit.
//   3. prefMatrix and ahpResult mean something only after a "Compute" since step 2 was last
//      initialised; prefMatrix is then criteriaCount x criteriaCount, and ahpResult holds
//      3n + 1 values: eigenvalues, principal eigenvector, weights, consistency ratio
//      (analysis/ahp_result_view.h names them).
//   4. firstRasterInfo describes the layer that was first in the criteria list when it was
//      written.
//
// Nothing is reset when the wizard closes: the last run's values stay until the next run
// overwrites them. Only tests start afresh, with reset().
//
// The session is per thread. Only the host's user-interface thread touches it; a second
// thread that loaded the plug-in would see its own, empty at first, with its own dialog
// instances. The plug-in keeps its session to itself: see state/CMakeLists.txt.

#include "core/numeric.h"
#include "state/criterion_record.h"
#include "state/dialog_slots.h"
#include "state/raster_info.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavimo::state {

struct AnalysisSession {
    std::int16_t criteriaCount = 0;            // 0 until step 1 commits
    std::vector<CriterionRecord> criteriaList; // criteriaCount records
    core::Matrix prefMatrix;                   // not allocated at first
    core::Vector ahpResult;                    // not allocated at first
    RasterInfo firstRasterInfo;                // all zero, no spatial reference
    // The folder the map algebra writes its result to. Nothing assigns it: the empty text
    // means the host's default result folder.
    std::string outputWorkspacePath;
    // Last, so that the dialogs go before the data they show when the thread ends.
    DialogSlots dialogInstances;

    // Back to the state of a fresh thread: the dialog instances are destroyed first.
    void reset();
};

// The calling thread's session.
AnalysisSession& session();

} // namespace tavimo::state

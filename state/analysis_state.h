#pragma once

// The analysis the dialogs hand from step to step. The dialogs read and write these
// variables directly; nothing else is passed between them except the host's application
// object.
//
// What a reader may rely on:
//   1. After step 1 commits, criteriaList has exactly criteriaCount records, record i has
//      index i, and 2 <= criteriaCount <= 20.
//   2. Record i is row i + 1 of step 1's criteria list at the moment of the commit.
//   3. prefMatrix and ahpResult mean something only after a "Compute" since step 2 was last
//      initialised; prefMatrix is then criteriaCount x criteriaCount, and ahpResult holds
//      3n + 1 values: eigenvalues, principal eigenvector, weights, consistency ratio.
//   4. firstRasterInfo describes the layer that was first in the criteria list when it was
//      written.
//
// Nothing is reset when the wizard closes: the last run's values stay until the next run
// overwrites them.
//
// Every variable is per thread. Only the host's user-interface thread touches them; a second
// thread that loaded the plug-in would see its own copy, empty at first, and its own dialog
// instances (dialog_slots.h).

#include "core/numeric.h"
#include "state/criterion_record.h"
#include "state/raster_info.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavimo::state {

extern thread_local std::int16_t criteriaCount;               // 0 until step 1 commits
extern thread_local std::vector<CriterionRecord> criteriaList; // criteriaCount records
extern thread_local core::Matrix prefMatrix;                   // not allocated at first
extern thread_local core::Vector ahpResult;                    // not allocated at first
extern thread_local RasterInfo firstRasterInfo;                // all zero, no spatial reference
// The folder the map algebra writes its result to. Nothing assigns it: the empty text
// means the host's default result folder.
extern thread_local std::string outputWorkspacePath;

} // namespace tavimo::state

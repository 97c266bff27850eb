#pragma once

#include "cli/analysis.h"

namespace tavimo::cli {

// Checks the criteria rasters from their headers alone, before any cell is read: each
// opens, is an integer raster (the only kind step 1 of the wizard offers as a criterion),
// and all lie on one grid. Throws AnalysisError naming the field, or the two rasters and
// what differs.
void checkCriteriaRasters(const Analysis& analysis);

} // namespace tavimo::cli

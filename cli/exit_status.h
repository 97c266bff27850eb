#pragma once

// The exit status every subcommand gives for a failure of the map-algebra engine.

#include "algebra/engine.h"

namespace tavimo::cli {

// kExitUsageError for a request or input that is wrong (a bad expression, misaligned
// grids, an unreadable raster, an output that may not be written there);
// kExitComputationError for a failure of the work itself (reading or writing part-way, an
// interruption).
int exitStatusOf(algebra::ErrorCategory category);

} // namespace tavimo::cli

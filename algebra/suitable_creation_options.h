#pragma once

// Which of GDAL's creation options suit a result: one band of Float32 cells with a no-data
// value and a georeferencing, tiled, written tile by tile in any order and moved into place
// on its own. GDAL knows many more (PROFILE, NBITS, JPEG, TFW, TILING_SCHEME, ...), and each
// of those loses cells, the no-data value or the georeferencing, writes a side file, needs
// the network or fails only once the work is done.

#include "algebra/output_format.h"

namespace tavimo::algebra {

// Throws EngineError (ErrorCategory::Usage) naming the first of the user's options that does
// not suit the result, and what it takes instead. `options` as the user gave them: keys
// upper case, values as written; for a cloud-optimised result, the COG driver's options.
void checkSuitableCreationOptions(const CreationOptions& options, bool cloudOptimised);

} // namespace tavimo::algebra

#pragma once

// The engine's few dealings with GDAL itself: failures reach the user through EngineError
// instead of standard error.

#include "gdal/gdal_support.h"
#include "algebra/engine.h"

#include <string>

namespace tavimo::algebra {

using gdal::DatasetHandle;
using gdal::QuietGdalErrors;
using gdal::resetGdalError;

// Throws EngineError "<doing>: <GDAL's description><advice>", GDAL's description without a
// repetition of path.
[[noreturn]] void throwGdalFailure(const std::string& doing, ErrorCategory category, const std::string& path = {},
                                   const std::string& advice = {});

// Opens a raster read-only; doing says what for in the message of a failure.
DatasetHandle openRaster(const std::string& path, const std::string& doing);

} // namespace tavimo::algebra

#pragma once

// The engine's few dealings with GDAL itself: handles that close themselves, errors that
// reach the user through EngineError instead of standard error.

#include <memory>
#include <string>

class GDALDataset;

namespace tavimo::gis::algebra {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const;
};
using DatasetHandle = std::unique_ptr<GDALDataset, DatasetCloser>;

// Registers GDAL's drivers once per process (a host may have done so already).
void ensureGdalDrivers();

// While alive, GDAL's messages on this thread are kept for CPLGetLastErrorMsg instead of
// being printed: the engine hands them to its caller in the EngineError it throws.
class QuietGdalErrors {
public:
    QuietGdalErrors();
    ~QuietGdalErrors();
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;
};

// Clears GDAL's last error on this thread, so that a failure reported next is this one's.
void resetGdalError();

// Throws EngineError "<doing>: <GDAL's description><advice>".
[[noreturn]] void throwGdalFailure(const std::string& doing, const std::string& advice = {});

// Opens a raster read-only; doing says what for in the message of a failure.
DatasetHandle openRaster(const std::string& path, const std::string& doing);

} // namespace tavimo::gis::algebra

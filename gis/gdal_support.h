#pragma once

// What every GDAL call of this GIS needs: drivers registered, GDAL's messages kept off
// stderr and turned into the description of a HostError.

#include "gis/algebra/gdal_support.h"

#include <string>

namespace tavimo::gis {

// Registers GDAL's drivers once per process.
void ensureGdalRegistered();

// While alive, GDAL errors raised on this thread are recorded but not printed, as in the
// engine; the last one is what lastGdalError() returns. Starts with no error recorded.
class QuietGdalErrors : private algebra::QuietGdalErrors {
public:
    QuietGdalErrors();
};

// GDAL's last message on this thread, without a leading "<path>: " that repeats the file
// the caller names anyway; fallback when GDAL recorded none.
std::string lastGdalError(const std::string& path, const std::string& fallback);

// "\"" + text + "\"": how messages quote paths and names.
std::string quoted(const std::string& text);

} // namespace tavimo::gis

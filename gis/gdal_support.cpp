/*
 * Passes driver registration and error reset on to the engine's helpers, and turns GDAL's last
 * recorded error into message text.
 */
#include "gis/gdal_support.h"

#include <cpl_error.h>
#include <gdal.h>

namespace tavimo::gis {

void ensureGdalRegistered()
{
    algebra::ensureGdalDrivers();
}

QuietGdalErrors::QuietGdalErrors()
{
    algebra::resetGdalError();
}

std::string lastGdalError(const std::string& path, const std::string& fallback)
{
    std::string message = CPLGetLastErrorType() == CE_None ? "" : CPLGetLastErrorMsg();
    const std::string prefix = path + ": ";
    // rfind from position 0 matches only at the start: "a.tif: bad header" becomes "bad header".
    if (!path.empty() && message.rfind(prefix, 0) == 0) {
        message.erase(0, prefix.size());
    }
    return message.empty() ? fallback : message;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace tavimo::gis

#include "gis/gdal_support.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace tavimo::gis {

void ensureGdalRegistered()
{
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

QuietGdalErrors::QuietGdalErrors()
{
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

QuietGdalErrors::~QuietGdalErrors()
{
    CPLPopErrorHandler();
}

std::string lastGdalError(const std::string& path, const std::string& fallback)
{
    std::string message = CPLGetLastErrorType() == CE_None ? "" : CPLGetLastErrorMsg();
    const std::string prefix = path + ": ";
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

#include "gdal/gdal_support.h"

#include <cpl_error.h>
#include <gdal_priv.h>

#include <algorithm>
#include <mutex>

namespace tavimo::gdal {

void DatasetCloser::operator()(GDALDataset* dataset) const
{
    GDALClose(GDALDataset::ToHandle(dataset));
}

void ensureGdalRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

DatasetHandle openDataset(const std::string& path, unsigned flags)
{
    return DatasetHandle(GDALDataset::FromHandle(GDALOpenEx(path.c_str(), flags, nullptr, nullptr, nullptr)));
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

BlockCacheLimit::BlockCacheLimit(long long bytes) : m_previous(GDALGetCacheMax64())
{
    GDALSetCacheMax64(std::min<GIntBig>(bytes, m_previous));
}

BlockCacheLimit::~BlockCacheLimit()
{
    GDALSetCacheMax64(m_previous);
}

void resetGdalError()
{
    CPLErrorReset();
}

std::string gdalFailureText(const std::string& path, const std::string& fallback)
{
    std::string message = CPLGetLastErrorType() == CE_None ? "" : CPLGetLastErrorMsg();
    const std::string prefix = path + ": ";
    if (!path.empty() && message.rfind(prefix, 0) == 0) {
        message.erase(0, prefix.size());
    }
    return message.empty() ? fallback : message;
}

} // namespace tavimo::gdal

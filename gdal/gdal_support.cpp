/*
 * Puts GDAL's shared state (drivers, block cache limit, error handlers, last error) behind owners
 * and guards that restore it when they end. Both closeDataset overloads meet in the one for a raw
 * handle, which pushes a handler of its own so that recordFailure catches what GDAL reports while
 * closing.
 */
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
    // Only ever lowers the limit: asking for 64 MiB where 32 MiB is set keeps 32.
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
    // For the path "a.tif", "a.tif: not recognized" becomes "not recognized".
    if (!path.empty() && message.rfind(prefix, 0) == 0) {
        message.erase(0, prefix.size());
    }
    return message.empty() ? fallback : message;
}

namespace {

struct CloseFailure {
    std::optional<std::string> text;
};

void recordFailure(CPLErr category, CPLErrorNum, const char* message)
{
    auto* failure = static_cast<CloseFailure*>(CPLGetErrorHandlerUserData());
    // Warnings are passed over, and later failures do not overwrite the first.
    if ((category == CE_Failure || category == CE_Fatal) && !failure->text) {
        failure->text = message != nullptr && *message != '\0' ? message : "GDAL gave no reason";
    }
}

} // namespace

std::optional<std::string> closeDataset(GDALDatasetH dataset)
{
    if (dataset == nullptr) {
        return std::nullopt;
    }
    CloseFailure failure;
    CPLPushErrorHandlerEx(recordFailure, &failure);
    CPLErrorReset();
    GDALClose(dataset);
    CPLPopErrorHandler();
    return failure.text;
}

std::optional<std::string> closeDataset(DatasetHandle& dataset)
{
    // release() gives up ownership first, so the handle's closer cannot close the dataset a second
    // time.
    return closeDataset(GDALDataset::ToHandle(dataset.release()));
}

} // namespace tavimo::gdal

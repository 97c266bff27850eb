/*
 * Wraps the GDAL calls the engine shares: driver registration, silencing of error output, opening
 * rasters and turning GDAL's last error into an EngineError.
 */
#include "gis/algebra/gdal_support.h"

#include "gis/algebra/engine.h"

#include <cpl_error.h>
#include <gdal_priv.h>

#include <mutex>

namespace tavimo::gis::algebra {

void DatasetCloser::operator()(GDALDataset* dataset) const
{
    GDALClose(GDALDataset::ToHandle(dataset));
}

void ensureGdalDrivers()
{
    // Threads arriving together wait until the registration has finished.
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

QuietGdalErrors::QuietGdalErrors()
{
    // The quiet handler prints nothing, but GDAL still records the message for throwGdalFailure to
    // read.
    CPLPushErrorHandler(CPLQuietErrorHandler);
}

QuietGdalErrors::~QuietGdalErrors()
{
    CPLPopErrorHandler();
}

void resetGdalError()
{
    CPLErrorReset();
}

void throwGdalFailure(const std::string& doing, const std::string& advice)
{
    const std::string reason = CPLGetLastErrorMsg();
    throw EngineError(doing + ": " + (reason.empty() ? std::string("GDAL gave no reason") : reason) + advice);
}

DatasetHandle openRaster(const std::string& path, const std::string& doing)
{
    // Clears any earlier message, which a failure here could otherwise report as its own reason.
    resetGdalError();
    DatasetHandle dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
    if (!dataset) {
        throwGdalFailure(doing);
    }
    return dataset;
}

} // namespace tavimo::gis::algebra

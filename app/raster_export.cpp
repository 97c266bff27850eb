/*
 * Copies a layer's raster into a new GeoTIFF through GDAL. The source is opened and compared with
 * the target first, GDAL then writes to a temporary path, and the result is put in place only
 * after the closed copy shows no error. System errors raised during the replacement are turned
 * into ExportError.
 */
#include "app/raster_export.h"

#include "app/file_replacement.h"

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace tavimo::app {

namespace {

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Gives false for a target that does not exist yet, since the error goes into the error_code
    // and is not thrown.
    return std::filesystem::equivalent(a, b, error);
}

std::string gdalReason(const char* fallback)
{
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? message : fallback;
}

} // namespace

void exportRasterAsGeoTiff(const gis::RasterLayer& layer, const std::string& path)
{
    const auto raster = layer.openRaster();
    if (!raster) {
        throw ExportError("The layer " + layer.name() + " cannot be exported: " + layer.dataProblem());
    }
    if (sameFile(path, layer.dataSource())) {
        throw ExportError(path + " is the layer's own file. Choose another name for the copy.");
    }
    const auto target = std::filesystem::absolute(path);
    try {
        FileReplacement replacement(target);
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
        CPLStringList options;
        options.SetNameValue("COMPRESS", "DEFLATE");
        options.SetNameValue("TILED", "YES");
        options.SetNameValue("BIGTIFF", "IF_SAFER");
        // Clears older errors, so the error type and message read below belong to this copy. With
        // no GTiff driver nothing sets a message, and the fallback text is used.
        CPLErrorReset();
        CPLPushErrorHandler(CPLQuietErrorHandler);
        std::unique_ptr<GDALDataset> copy(
            driver ? driver->CreateCopy(replacement.temporaryPath().c_str(), &raster->dataset(), FALSE,
                                        options.List(), nullptr, nullptr)
                   : nullptr);
        // A null copy is already a failure. For a created one the error state decides after
        // closing, where warnings rank below CE_Failure and do not stop the export.
        bool complete = copy != nullptr;
        if (copy) {
            copy->FlushCache(true);
            copy.reset(); // closing writes the last blocks
            // GDAL 3.6 reports write failures while flushing and closing only through
            // its error state.
            complete = CPLGetLastErrorType() < CE_Failure;
        }
        CPLPopErrorHandler();
        if (!complete) {
            throw ExportError("Cannot export " + layer.name() + " to " + target.string() + ": " +
                              gdalReason("GDAL could not write the GeoTIFF") + ".");
        }
        replacement.commit();
    } catch (const std::system_error& failure) {
        throw ExportError("Cannot export " + layer.name() + " to " + target.string() + ": " +
                          failure.code().message() + ". Choose a folder you can write to.");
    }
}

} // namespace tavimo::app

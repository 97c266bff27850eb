/*
 * Copies a layer's open raster into a compressed GeoTIFF through GDAL, working on a staged file
 * that takes the target's place at commit. The order matters: the layer and the target are checked
 * before anything is written, then the copy is flushed and closed, GDAL's error state is read, and
 * only then is the staged file committed. Failures found on the way, file errors included, reach
 * the caller as ExportError.
 */
#include "app/raster_export.h"

#include "app/translated_text.h"
#include "files/staged_file.h"
#include "gdal/gdal_support.h"

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tavimo::app {

namespace {

// A message in the user's language, its words filled in.
std::string said(const char* text, std::initializer_list<std::string> words = {})
{
    return translatedText("tavimo::app::RasterExport", text, words);
}

bool sameFile(const std::string& a, const std::string& b)
{
    // With an error code the call returns false instead of throwing, so a target that does not
    // exist yet counts as a different file.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

void exportRasterAsGeoTiff(const gis::RasterLayer& layer, const std::string& path)
{
    const auto raster = layer.openRaster();
    if (!raster) {
        throw ExportError(said(QT_TRANSLATE_NOOP("tavimo::app::RasterExport", "The layer %1 cannot be exported: %2"),
                               {layer.name(), layer.dataProblem()}));
    }
    if (sameFile(path, layer.dataSource())) {
        throw ExportError(said(QT_TRANSLATE_NOOP("tavimo::app::RasterExport",
                                                 "%1 is the layer's own file. Choose another name for the copy."),
                               {path}));
    }
    const auto target = std::filesystem::absolute(path);
    try {
        files::StagedFile staged(target.string(), files::Existing::Replace);
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
        CPLStringList options;
        options.SetNameValue("COMPRESS", "DEFLATE");
        options.SetNameValue("TILED", "YES");
        // The compressed size is not known beforehand, so GDAL picks BigTIFF whenever the file
        // might outgrow the 4 GB of a classic TIFF.
        options.SetNameValue("BIGTIFF", "IF_SAFER");
        const gdal::QuietGdalErrors quiet;
        // FALSE asks for a copy that is not strict: the driver may go on where it cannot keep
        // something exactly. A missing GTiff driver gives a null copy and ends in the same error
        // as a failed one.
        gdal::DatasetHandle copy(driver ? driver->CreateCopy(staged.path().c_str(), &raster->dataset(), FALSE,
                                                             options.List(), nullptr, nullptr)
                                        : nullptr);
        bool complete = copy != nullptr;
        if (copy) {
            copy->FlushCache(true);
            copy.reset(); // closing writes the last blocks
            // GDAL 3.6 reports write failures while flushing and closing only through
            // its error state.
            complete = CPLGetLastErrorType() < CE_Failure;
        }
        if (!complete) {
            throw ExportError(said(QT_TRANSLATE_NOOP("tavimo::app::RasterExport", "Cannot export %1 to %2: %3."),
                                   {layer.name(), target.string(),
                                    gdal::gdalFailureText(staged.path(), "GDAL could not write the GeoTIFF")}));
        }
        staged.commit();
    } catch (const files::FileError& failure) {
        // Zero means no system error lies behind the failure, so its own text is passed on.
        throw ExportError(failure.systemError() == 0
                              ? std::string(failure.what())
                              : said(QT_TRANSLATE_NOOP("tavimo::app::RasterExport",
                                                       "Cannot export %1 to %2: %3. Choose a folder you can write to."),
                                     {layer.name(), target.string(), std::strerror(failure.systemError())}));
    }
}

} // namespace tavimo::app

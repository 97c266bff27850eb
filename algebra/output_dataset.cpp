/*
 * Creates the result's GeoTIFF and lays out its overview levels before any cells are written.
 * Creation fixes the tile layout and then sets georeferencing and no-data, and overviews are added
 * to the dataset that results. Failures surface as EngineError, except in buildOverviewLevels,
 * which hands GDAL's code back and leaves the error text for its caller.
 */
#include "algebra/output_dataset.h"

#include "algebra/block_layout.h"
#include "algebra/engine.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <vector>

namespace tavimo::algebra {

DatasetHandle createTiledGeoTiff(const std::string& path, const std::string& shown, const RasterGrid& grid,
                                 GDALDataType type, double noData, const CreationOptions& extra, int tileSize)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr) {
        throw EngineError("Creating the output file: GDAL has no GeoTIFF driver.", ErrorCategory::OutputUnwritable);
    }
    const std::string side = std::to_string(tileSize);
    CPLStringList options;
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    // SetNameValue replaces an existing key, so the order decides who wins: BIGTIFF=YES in extra
    // overrides the default above, while BLOCKXSIZE=512 in extra yields to a tileSize of 256
    // below.
    for (const auto& [key, value] : extra) {
        options.SetNameValue(key.c_str(), value.c_str());
    }
    options.SetNameValue("TILED", "YES");
    options.SetNameValue("BLOCKXSIZE", side.c_str());
    options.SetNameValue("BLOCKYSIZE", side.c_str());
    const std::string doing = "Creating the output file " + shown;
    resetGdalError();
    DatasetHandle dataset(driver->Create(path.c_str(), grid.width, grid.height, 1, type, options.List()));
    if (!dataset) {
        // GDAL starts its message with path, a staged name the user never sees: shown says it.
        throwGdalFailure(doing, ErrorCategory::OutputUnwritable, path);
    }
    // Georeferencing and no-data go in before the first tile, while GDAL can still put them
    // in the file's header.
    if (grid.hasGeoTransform) {
        auto geoTransform = grid.geoTransform;
        if (dataset->SetGeoTransform(geoTransform.data()) != CE_None) {
            throwGdalFailure(doing, ErrorCategory::OutputUnwritable);
        }
    }
    if (grid.spatialReference && dataset->SetSpatialRef(grid.spatialReference.get()) != CE_None) {
        throwGdalFailure(doing, ErrorCategory::OutputUnwritable);
    }
    if (dataset->GetRasterBand(1)->SetNoDataValue(noData) != CE_None) {
        throwGdalFailure(doing, ErrorCategory::OutputUnwritable);
    }
    return dataset;
}

CPLErr buildOverviewLevels(GDALDataset& dataset, const char* resampling, int levels, int tileSize)
{
    std::vector<int> factors;
    for (int level = 1; level <= levels; ++level) {
        // Each level halves the one before, so three levels give 2, 4 and 8. Levels up to 30 keep
        // the shift within a 32-bit int.
        factors.push_back(1 << level);
    }
    const std::string side = std::to_string(tileSize);
    // The GeoTIFF driver takes the block size of overviews from this option, not from an argument.
    // Set for this thread only, it leaves builds on other threads alone.
    CPLSetThreadLocalConfigOption("GDAL_TIFF_OVR_BLOCKSIZE", side.c_str());
    resetGdalError();
    // A band count of 0 with a null list means every band.
    const CPLErr built = dataset.BuildOverviews(resampling, static_cast<int>(factors.size()), factors.data(), 0,
                                                nullptr, nullptr, nullptr);
    // Cleared whether or not the build succeeded; otherwise later builds on this thread would
    // inherit the tile size.
    CPLSetThreadLocalConfigOption("GDAL_TIFF_OVR_BLOCKSIZE", nullptr);
    return built;
}

void createEmptyOverviews(GDALDataset& dataset, int levels, int tileSize, const std::string& doing)
{
    GDALRasterBand* band = dataset.GetRasterBand(1);
    const CPLErr built = buildOverviewLevels(dataset, "NONE", levels, tileSize);
    // The count must match exactly, because a level is looked up by its position in the band's
    // list.
    if (built != CE_None || band->GetOverviewCount() != levels) {
        throwGdalFailure(doing + " (its overviews)", ErrorCategory::OutputUnwritable);
    }
    for (int level = 1; level <= levels; ++level) {
        int across = 0;
        int down = 0;
        // Overview indexes start at 0, so level 1, at factor 2, is index 0. A writer that fills
        // whole tiles relies on this block size, so a different layout is refused before any cell
        // is written.
        band->GetOverview(level - 1)->GetBlockSize(&across, &down);
        if (across != tileSize || down != tileSize) {
            throw EngineError(doing + ": GDAL laid out overview level " + std::to_string(level) + " in blocks of " +
                                  std::to_string(across) + " x " + std::to_string(down) +
                                  " cells; write the result without overviews.",
                              ErrorCategory::OutputUnwritable);
        }
    }
}

} // namespace tavimo::algebra

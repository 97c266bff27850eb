/*
 * Makes and reads back small one-band GeoTIFFs through GDAL, so that a test can state its input as
 * literals and compare an output cell by cell. A ScratchFolder supplies the paths and must outlive
 * their use, since its destructor deletes the files. writeRaster closes the dataset before it
 * returns, so the file is complete when the code under test opens it. readRaster hands cells back
 * as double whatever the band's type. failureOf turns an engine error into text that a test can
 * compare.
 */
#include "test_rasters.h"

#include "algebra/engine.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace tavimo::algebra::testing {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavimo-algebra-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer; pattern holds the
    // real name only after this call succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // Owner permissions are restored first because entries cannot be removed from a folder without
    // write permission. The error_code overloads keep a failed cleanup from throwing out of the
    // destructor.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchFolder::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting lets two listings be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

void writeRaster(const std::string& path, const RasterSpec& raster)
{
    GDALAllRegister();
    if (raster.cells.size() != static_cast<std::size_t>(raster.width) * raster.height) {
        throw std::runtime_error("raster literal of the wrong size");
    }
    CPLStringList options;
    // A tile size wins over rowsPerStrip; with both at 0 the driver picks its own layout.
    if (raster.tileSize > 0) {
        options.SetNameValue("TILED", "YES");
        options.SetNameValue("BLOCKXSIZE", std::to_string(raster.tileSize).c_str());
        options.SetNameValue("BLOCKYSIZE", std::to_string(raster.tileSize).c_str());
    } else if (raster.rowsPerStrip > 0) {
        options.SetNameValue("BLOCKYSIZE", std::to_string(raster.rowsPerStrip).c_str());
    }
    if (raster.signedByte) {
        options.SetNameValue("PIXELTYPE", "SIGNEDBYTE");
    }
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (!raster.compress.empty()) {
        options.SetNameValue("COMPRESS", raster.compress.c_str());
    }
    GDALDataset* dataset = driver->Create(path.c_str(), raster.width, raster.height, 1, raster.type, options.List());
    if (dataset == nullptr) {
        throw std::runtime_error("cannot create " + path + ": " + CPLGetLastErrorMsg());
    }
    auto geoTransform = raster.geoTransform;
    dataset->SetGeoTransform(geoTransform.data());
    if (raster.epsg != 0) {
        OGRSpatialReference srs;
        srs.importFromEPSG(raster.epsg);
        dataset->SetSpatialRef(&srs);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    if (raster.noData) {
        band->SetNoDataValue(*raster.noData);
    }
    CPLErr written = CE_None;
    if (raster.signedByte) {
        // GDAL would clamp negative values to 0 when converting to Byte: write the bytes.
        std::vector<std::int8_t> cells(raster.cells.begin(), raster.cells.end());
        // With a GDT_Byte band the buffer and band types match, so the bits go through unchanged:
        // -1 is stored as 255.
        written = band->RasterIO(GF_Write, 0, 0, raster.width, raster.height, cells.data(), raster.width, raster.height,
                                 GDT_Byte, 0, 0, nullptr);
    } else {
        std::vector<double> cells = raster.cells;
        written = band->RasterIO(GF_Write, 0, 0, raster.width, raster.height, cells.data(), raster.width, raster.height,
                                 GDT_Float64, 0, 0, nullptr);
    }
    // Closing flushes what is still cached and releases the dataset on both outcomes, so the
    // write's error is reported only afterwards.
    GDALClose(dataset);
    if (written != CE_None) {
        throw std::runtime_error("cannot write " + path);
    }
}

RasterContents readRaster(const std::string& path)
{
    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    if (dataset == nullptr) {
        throw std::runtime_error("cannot open " + path);
    }
    RasterContents contents;
    contents.width = dataset->GetRasterXSize();
    contents.height = dataset->GetRasterYSize();
    dataset->GetGeoTransform(contents.geoTransform.data());
    if (const OGRSpatialReference* srs = dataset->GetSpatialRef()) {
        char* wkt = nullptr;
        srs->exportToWkt(&wkt);
        contents.spatialReferenceWkt = wkt;
        CPLFree(wkt);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    contents.type = band->GetRasterDataType();
    int hasNoData = FALSE;
    const double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) {
        contents.noData = noData;
    }
    band->GetBlockSize(&contents.blockWidth, &contents.blockHeight);
    contents.cells.resize(static_cast<std::size_t>(contents.width) * contents.height);
    // A Float32 cell arrives as that float widened to double: 0.1 stored as Float32 does not equal
    // the double 0.1 here.
    const CPLErr read = band->RasterIO(GF_Read, 0, 0, contents.width, contents.height, contents.cells.data(),
                                       contents.width, contents.height, GDT_Float64, 0, 0, nullptr);
    GDALClose(dataset);
    if (read != CE_None) {
        throw std::runtime_error("cannot read " + path);
    }
    return contents;
}

std::string failureOf(const std::function<void()>& action)
{
    try {
        // Other exception types pass through, so an unexpected error is not mistaken for a refusal
        // message.
        action();
    } catch (const EngineError& error) {
        return error.what();
    }
    return "(no failure)";
}

} // namespace tavimo::algebra::testing

/*
 * Makes the input files of the tests and turns a refused call into text that can be compared. The
 * writers close their file before they return its path, so a call can stand directly as the
 * argument of the code that opens it. Rasters go through GDAL, and a raster that cannot be created
 * or copied throws std::runtime_error; GeoJSON is put together as plain text.
 */
#include "test_data.h"

#include "host/api/host_error.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace tavimo::gis::testing {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavimo-gis-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("Cannot make a scratch folder");
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // A folder without its owner's write permission could not be emptied. The error_code overloads
    // keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::string writeGeoTiff(const std::string& path, const Grid& grid)
{
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    CPLStringList options;
    for (const auto& option : grid.creationOptions) {
        options.AddString(option.c_str());
    }
    GDALDataset* dataset = driver->Create(path.c_str(), grid.width, grid.height, 1, grid.type, options.List());
    if (!dataset) {
        throw std::runtime_error("Cannot write the test raster " + path + ": " + CPLGetLastErrorMsg());
    }
    auto gt = grid.geoTransform;
    dataset->SetGeoTransform(gt.data());
    if (!grid.spatialReference.empty()) {
        OGRSpatialReference srs;
        srs.SetFromUserInput(grid.spatialReference.c_str());
        dataset->SetSpatialRef(&srs);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    if (grid.noData) {
        band->SetNoDataValue(*grid.noData);
    }
    if (grid.int64NoData) {
        band->SetNoDataValueAsInt64(*grid.int64NoData);
    }
    if (grid.uint64NoData) {
        band->SetNoDataValueAsUInt64(*grid.uint64NoData);
    }
    std::vector<double> cells = grid.cells;
    // A short list is filled up with zeros and a long one cut, so RasterIO cannot read past the
    // end of the vector.
    cells.resize(static_cast<std::size_t>(grid.width) * grid.height, 0.0);
    // GDAL converts the doubles to the band's type; integers beyond 2^53 may therefore not arrive
    // exactly.
    if (band->RasterIO(GF_Write, 0, 0, grid.width, grid.height, cells.data(), grid.width, grid.height, GDT_Float64, 0,
                       0, nullptr) != CE_None) {
        GDALClose(dataset);
        throw std::runtime_error("Cannot write the cells of " + path);
    }
    if (grid.storedRange) {
        // Only minimum and maximum matter here; the two zeros fill the places of mean and standard
        // deviation.
        band->SetStatistics(grid.storedRange->first, grid.storedRange->second, 0, 0);
    }
    GDALClose(dataset);
    return path;
}

std::string copyRaster(const std::string& source, const std::string& driver, const std::string& path)
{
    GDALAllRegister();
    GDALDataset* from = GDALDataset::Open(source.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    GDALDriver* to = GetGDALDriverManager()->GetDriverByName(driver.c_str());
    // FALSE turns strict copying off, so the driver may adapt what its format cannot hold exactly.
    GDALDataset* copy = from && to ? to->CreateCopy(path.c_str(), from, FALSE, nullptr, nullptr, nullptr) : nullptr;
    if (from) {
        GDALClose(from);
    }
    if (!copy) {
        throw std::runtime_error("Cannot copy " + source + " as " + driver + ": " + CPLGetLastErrorMsg());
    }
    GDALClose(copy);
    return path;
}

std::string writeGeoJson(const std::string& path, const std::vector<std::string>& geometries)
{
    std::ofstream file(path);
    file << R"({"type": "FeatureCollection", "features": [)";
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        file << (i ? ", " : "") << R"({"type": "Feature", "properties": {"id": )" << i << R"(}, "geometry": )"
             << geometries[i] << "}";
    }
    file << "]}\n";
    return path;
}

std::string failureOf(const std::function<void()>& action)
{
    // Only a HostError becomes text; another exception passes through and fails the test.
    try {
        action();
    } catch (const host::HostError& error) {
        return error.what();
    }
    return "(no failure)";
}

} // namespace tavimo::gis::testing

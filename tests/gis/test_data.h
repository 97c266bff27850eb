#pragma once

// Tiny rasters and vector files made by the tests themselves, in a scratch folder that
// each test removes again.

#include <gdal.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::gis::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

struct Grid {
    int width = 3;
    int height = 3;
    GDALDataType type = GDT_Byte;
    std::array<double, 6> geoTransform{100, 10, 0, 200, 0, -10};
    std::string spatialReference = "EPSG:32633"; // empty: none
    std::optional<double> noData;
    // For 64-bit bands, whose no-data values a double cannot always hold.
    std::optional<std::int64_t> int64NoData;
    std::optional<std::uint64_t> uint64NoData;
    std::vector<double> cells;                // row by row from the top; empty: all zero
    std::vector<std::string> creationOptions; // "NBITS=4", ...
    // STATISTICS_MINIMUM / STATISTICS_MAXIMUM stored in the file.
    std::optional<std::pair<double, double>> storedRange;
};

// Writes grid as a GeoTIFF at path and returns path.
std::string writeGeoTiff(const std::string& path, const Grid& grid);

// Copies the raster at source into the format of GDAL driver `driver` at path; returns
// path.
std::string copyRaster(const std::string& source, const std::string& driver, const std::string& path);

// Writes a GeoJSON FeatureCollection of the given geometries (GeoJSON geometry objects)
// and returns path.
std::string writeGeoJson(const std::string& path, const std::vector<std::string>& geometries);

// The description of the HostError that action throws, or "(no failure)".
std::string failureOf(const std::function<void()>& action);

} // namespace tavimo::gis::testing

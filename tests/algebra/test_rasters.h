#pragma once

// Tiny rasters written as literals, for the engine's tests.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gdal.h>

namespace tavimo::algebra::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Names of the files in the folder, hidden ones included, sorted.
    std::vector<std::string> entries() const;

private:
    std::string m_path;
};

struct RasterSpec {
    int width = 3;
    int height = 3;
    std::vector<double> cells; // row-major, width * height
    GDALDataType type = GDT_Int16;
    std::optional<double> noData;
    std::array<double, 6> geoTransform{480000, 25, 0, 5570000, 0, -25};
    int epsg = 25832; // 0: no spatial reference
    // GeoTIFF layout: tiled with this block size, or striped with this many rows a strip.
    int tileSize = 0;
    int rowsPerStrip = 0;
    std::string compress; // GeoTIFF's COMPRESS; empty: none
    bool signedByte = false;
};

// Writes a GeoTIFF; throws std::runtime_error on failure.
void writeRaster(const std::string& path, const RasterSpec& raster);

struct RasterContents {
    int width = 0;
    int height = 0;
    std::vector<double> cells;
    GDALDataType type = GDT_Unknown;
    std::optional<double> noData;
    std::array<double, 6> geoTransform{};
    std::string spatialReferenceWkt;
    int blockWidth = 0;
    int blockHeight = 0;
};

RasterContents readRaster(const std::string& path);

// The message of the EngineError the action throws, or "(no failure)".
std::string failureOf(const std::function<void()>& action);

} // namespace tavimo::algebra::testing

#pragma once

#include "host/api/raster.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GDALDataset;
class GDALRasterBand;

namespace tavimo::raster {

// The lowest and highest value of a band's cells that are not no-data.
struct ValueRange {
    double minimum = 0;
    double maximum = 0;
};

// One cell of a raster, as found under a map coordinate.
struct CellReading {
    std::int32_t column = 0;     // 0-based, from the left
    std::int32_t row = 0;        // 0-based, from the top
    std::optional<double> value; // empty: the cell is no-data (or NaN)
};

// A raster GDAL opens, read-only; its first band is the layer's data. The file stays
// open for as long as the object lives.
class Raster final : public host::IRaster {
public:
    // Any raster format GDAL reads (GeoTIFF, ERDAS Imagine, ASCII grid, ...). Throws
    // HostError naming the file, with GDAL's reason, when it cannot be opened or has no
    // band.
    static std::shared_ptr<Raster> open(const std::string& path);

    // Of band 1. Extent and cell size come from the geotransform: for a north-up raster
    // the mean cell size is the geotransform's pixel size itself; for a rotated one, the
    // extent's width and height divided by the columns and rows. The no-data value is an
    // integer for integer bands (a double only when the band's value is not a whole
    // number in 64-bit range), a double otherwise; empty when the band has none.
    host::RasterProperties properties() const override;
    std::string dataSource() const override; // the path it was opened from

    int bandCount() const;
    std::array<double, 6> geoTransform() const; // GDAL's order; (0, 1, 0, 0, 0, 1) when none
    // The range of band `band` (1-based): its stored statistics when the file has them,
    // else computed exactly from every cell. Empty when every cell is no-data. Throws
    // HostError when the band does not exist or its cells cannot be read.
    std::optional<ValueRange> valueRange(int band = 1) const;
    // The minimum and maximum stored with the file for band `band`, if any.
    std::optional<ValueRange> storedRange(int band = 1) const;
    // The band-1 cell under map coordinate (x, y); empty outside the raster.
    std::optional<CellReading> readCell(double x, double y) const;

    // For drawing and for code of this GIS that reads cells itself.
    GDALDataset& dataset() const { return *m_dataset; }
    GDALRasterBand& band(int band) const; // 1-based; throws HostError when missing

private:
    Raster(std::string path, std::shared_ptr<GDALDataset> dataset);

    std::string m_path;
    std::shared_ptr<GDALDataset> m_dataset;
};

} // namespace tavimo::raster

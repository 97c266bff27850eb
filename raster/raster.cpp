/*
 * Opens a raster through GDAL, refuses one whose size alone would exhaust memory or time, and
 * answers for its extent, its value range and single cells. The constructor is private, so a
 * Raster comes out of open, which has by then made sure of at least one band; the methods rely on
 * that when they take band 1. They reach bands through band(), which checks the number. A failed
 * cell read becomes a HostError with the path and GDAL's reason, while a missing geotransform or
 * missing statistics are ordinary cases with a fallback.
 */
#include "raster/raster.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "raster/no_data.h"
#include "hosting/pixel_type.h"
#include "raster/spatial_reference.h"
#include "input/spoken_text.h"
#include "input/text_file.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tavimo::raster {

namespace {

// The context of this layer's texts in the translations.
constexpr const char* kTexts = "tavimo::raster";

// Cells read at once when a range is computed: 8 MiB of doubles.
constexpr std::size_t kCellsPerRead = std::size_t{1} << 20;

// GDAL has separate accessors for 64-bit integer bands, because a double holds whole numbers
// exactly only up to 2^53. The type is therefore looked at before the value is asked for.
host::NoDataValue noDataOf(GDALRasterBand& band)
{
    int has = FALSE;
    const GDALDataType type = band.GetRasterDataType();
    if (type == GDT_Int64) {
        const std::int64_t value = band.GetNoDataValueAsInt64(&has);
        return has ? host::NoDataValue(value) : host::NoDataValue();
    }
    if (type == GDT_UInt64) {
        const std::uint64_t value = band.GetNoDataValueAsUInt64(&has);
        if (!has) {
            return {};
        }
        // The integer form is signed, so 2^64 - 1 goes out as a double, rounded to 2^64, instead
        // of wrapping round to -1.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<double>(value);
        }
        return static_cast<std::int64_t>(value);
    }
    const double value = band.GetNoDataValue(&has);
    if (!has) {
        return {};
    }
    // GDALDataTypeIsInteger also says yes to complex integer types; those keep the double.
    const bool integerBand = GDALDataTypeIsInteger(type) && !GDALDataTypeIsComplex(type);
    // 2^63: the first double past the 64-bit range.
    constexpr double kInt64Limit = 9223372036854775808.0;
    // The lower end is included and the upper is not, since -2^63 fits a signed 64-bit integer and
    // 2^63 does not. On an Int16 band -9999 becomes an integer, while -9999.5 stays a double; NaN
    // fails the first comparison and stays one too.
    if (integerBand && std::trunc(value) == value && value >= -kInt64Limit && value < kInt64Limit) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// Rasters beyond these sizes are refused when opened. 2^40 cells (a terabyte of bytes,
// 400 times the 20000 x 20000 rasters of the benchmarks) is more than any criteria map
// holds, while a header of a few hundred bytes can claim 2^62. And GDAL reads whole
// blocks: a block of more than 1 GiB, such as one row of 2^31 - 1 cells, takes that much
// memory at the first cell drawn or counted, however small the file.
constexpr double kMostCells = 1099511627776.0;   // 2^40
constexpr double kMostBlockBytes = 1073741824.0; // 1 GiB

// Returns the middle of a sentence that open puts after the raster's name, or nothing when the
// size is acceptable. The dataset must have a band, because band 1 is dereferenced without a test.
std::optional<std::string> absurdSizeReason(GDALDataset& dataset)
{
    // Doubles, because the product of two int sizes can reach about 2^62 and would overflow an
    // int.
    const double width = dataset.GetRasterXSize();
    const double height = dataset.GetRasterYSize();
    const std::string size = std::to_string(dataset.GetRasterXSize()) + " x " +
                             std::to_string(dataset.GetRasterYSize());
    if (width * height > kMostCells) {
        return input::spokenText(kTexts,
                                 QT_TRANSLATE_NOOP("tavimo::raster", "claims %1 cells, more than the 2^40 this "
                                                                     "GIS opens"),
                                 {size});
    }
    GDALRasterBand& first = *dataset.GetRasterBand(1);
    int blockWidth = 0;
    int blockHeight = 0;
    first.GetBlockSize(&blockWidth, &blockHeight);
    // One row of 2^31 - 1 Float64 cells comes to about 16 GiB and is refused; a 256 x 256 block of
    // Float32 is 262144 bytes. A type without a size counts as one byte per cell, so that the
    // product does not drop to 0.
    const double blockBytes = static_cast<double>(blockWidth) * blockHeight *
                              std::max(1, GDALGetDataTypeSizeBytes(first.GetRasterDataType()));
    if (blockBytes > kMostBlockBytes) {
        return input::spokenText(kTexts,
                                 QT_TRANSLATE_NOOP("tavimo::raster",
                                                   "of %1 cells is stored in blocks of %2 x %3 cells, "
                                                   "each more than the 1 GiB of memory this GIS "
                                                   "reads at once"),
                                 {size, std::to_string(blockWidth), std::to_string(blockHeight)});
    }
    return std::nullopt;
}

} // namespace

// Expects a dataset that open has checked: the methods use it without a null test.
Raster::Raster(std::string path, std::shared_ptr<GDALDataset> dataset)
    : m_path(std::move(path)),
      m_dataset(std::move(dataset))
{
}

std::shared_ptr<Raster> Raster::open(const std::string& path)
{
    // Comes before GDAL is given the path, so a path refused here never reaches a driver.
    if (const auto reason = input::specialFileReason(path)) {
        throw host::HostError(input::spokenText(
            kTexts,
            QT_TRANSLATE_NOOP("tavimo::raster", "Cannot open the raster %1: %2; a layer's data is a file or a "
                                                "folder"),
            {quoted(path), *reason}));
    }
    gdal::ensureGdalRegistered();
    gdal::QuietGdalErrors quiet;
    // The verbose flag makes GDAL raise an error even when no driver recognises the file;
    // otherwise a null could come back with no reason to report.
    std::shared_ptr<GDALDataset> dataset = gdal::openDataset(path,
                                                             GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR);
    if (!dataset) {
        throw host::HostError(input::spokenText(
            kTexts, QT_TRANSLATE_NOOP("tavimo::raster", "Cannot open the raster %1: %2"),
            {quoted(path),
             gdal::gdalFailureText(
                 path, input::spokenText(kTexts, QT_TRANSLATE_NOOP("tavimo::raster", "GDAL does not read it as a "
                                                                                     "raster")))}));
    }
    // A container format can open with subdatasets alone and no band of its own. This has to be
    // ruled out before absurdSizeReason, which uses band 1.
    if (dataset->GetRasterCount() < 1) {
        throw host::HostError(input::spokenText(
            kTexts, QT_TRANSLATE_NOOP("tavimo::raster", "The raster %1 has no band to show"), {quoted(path)}));
    }
    if (const auto reason = absurdSizeReason(*dataset)) {
        throw host::HostError(input::spokenText(
            kTexts,
            QT_TRANSLATE_NOOP("tavimo::raster", "The raster %1 %2; the file is damaged or not meant to be shown "
                                                "whole: check it with gdalinfo, or show a smaller copy made with "
                                                "gdal_translate"),
            {quoted(path), *reason}));
    }
    // A plain new, because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<Raster>(new Raster(path, std::move(dataset)));
}

host::RasterProperties Raster::properties() const
{
    host::RasterProperties properties;
    GDALRasterBand& first = band(1);
    properties.pixelType = hosting::pixelTypeCode(first);
    properties.width = m_dataset->GetRasterXSize();
    properties.bandCount = m_dataset->GetRasterCount();
    properties.height = m_dataset->GetRasterYSize();

    const auto gt = geoTransform();
    const double columns = properties.width;
    const double rows = properties.height;
    // The grid's four corners in map coordinates. The extent takes the lowest and highest of all
    // four, which holds for rotated and bottom-up grids as well. With gt = (100, 10, 0, 500, 0,
    // -10), 20 columns and 30 rows, x runs from 100 to 300 and y from 200 to 500.
    const double xs[] = {gt[0], gt[0] + columns * gt[1], gt[0] + rows * gt[2], gt[0] + columns * gt[1] + rows * gt[2]};
    const double ys[] = {gt[3], gt[3] + columns * gt[4], gt[3] + rows * gt[5], gt[3] + columns * gt[4] + rows * gt[5]};
    properties.extent = {
        *std::min_element(std::begin(xs), std::end(xs)), *std::min_element(std::begin(ys), std::end(ys)),
        *std::max_element(std::begin(xs), std::end(xs)), *std::max_element(std::begin(ys), std::end(ys))};
    // Without rotation terms the steps are the cell sizes; gt[5] is negative in a north-up raster,
    // hence the absolute values.
    if (gt[2] == 0 && gt[4] == 0) {
        properties.meanCellSize = {std::abs(gt[1]), std::abs(gt[5])};
    } else if (properties.width > 0 && properties.height > 0) {
        // A square grid of cells 1 unit wide, turned by 45 degrees, gets about 1.41 here, because
        // its extent is wider than the grid itself.
        properties.meanCellSize = {(properties.extent.xMax - properties.extent.xMin) / columns,
                                   (properties.extent.yMax - properties.extent.yMin) / rows};
    }
    properties.noData = noDataOf(first);
    const OGRSpatialReference* srs = m_dataset->GetSpatialRef();
    // A reference system that is present but empty counts as none.
    if (srs && !srs->IsEmpty()) {
        properties.spatialReference = std::make_shared<SpatialReference>(*srs);
    }
    return properties;
}

std::string Raster::dataSource() const
{
    return m_path;
}

int Raster::bandCount() const
{
    return m_dataset->GetRasterCount();
}

std::array<double, 6> Raster::geoTransform() const
{
    std::array<double, 6> gt{0, 1, 0, 0, 0, 1};
    if (m_dataset->GetGeoTransform(gt.data()) != CE_None) {
        // Set again so that nothing a failed call wrote into gt gets out. Map coordinates then
        // equal columns and rows, with y growing downwards.
        gt = {0, 1, 0, 0, 0, 1};
    }
    return gt;
}

GDALRasterBand& Raster::band(int band) const
{
    // GDAL answers an unknown band number with null, so the check has to come before the
    // dereference. The band belongs to the dataset: the reference must not be used once that is
    // closed.
    if (band < 1 || band > m_dataset->GetRasterCount()) {
        throw host::HostError("The raster " + quoted(m_path) + " has no band " + std::to_string(band) + " (it has " +
                              std::to_string(m_dataset->GetRasterCount()) + ")");
    }
    return *m_dataset->GetRasterBand(band);
}

std::optional<ValueRange> Raster::storedRange(int bandNumber) const
{
    GDALRasterBand& cells = band(bandNumber);
    gdal::QuietGdalErrors quiet;
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
    double deviation = 0;
    // bForce = FALSE: only statistics stored with the file (approximate ones included).
    if (cells.GetStatistics(TRUE, FALSE, &minimum, &maximum, &mean, &deviation) == CE_None) {
        return ValueRange{minimum, maximum};
    }
    // GDAL reports missing statistics with CE_Warning, so that case and a real failure both end
    // here as an empty result.
    return std::nullopt;
}

// A computed range is not kept: without stored statistics, each call reads the whole band again.
std::optional<ValueRange> Raster::valueRange(int bandNumber) const
{
    if (const auto stored = storedRange(bandNumber)) {
        return stored;
    }
    GDALRasterBand& cells = band(bandNumber);
    gdal::QuietGdalErrors quiet;

    const int width = cells.GetXSize();
    const int height = cells.GetYSize();
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    // Strips as wide as the raster, of about kCellsPerRead cells: 5000 columns give 1048576 / 5000
    // = 209 rows. A raster wider than kCellsPerRead would give 0 rows and a loop that never
    // advances, hence the lower bound of 1; the upper bound keeps the buffer no larger than a
    // small raster needs.
    const int rowsPerRead = static_cast<int>(
        std::clamp<std::size_t>(kCellsPerRead / static_cast<std::size_t>(width), 1, static_cast<std::size_t>(height)));
    std::vector<double> buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(rowsPerRead));
    const NoDataTest isNoData(cells);
    std::optional<ValueRange> range;
    for (int row = 0; row < height; row += rowsPerRead) {
        // The last strip can be shorter: 500 rows in strips of 209 are read as 209, 209 and 82.
        const int rows = std::min(rowsPerRead, height - row);
        if (cells.RasterIO(GF_Read, 0, row, width, rows, buffer.data(), width, rows, GDT_Float64, 0, 0, nullptr) !=
            CE_None) {
            throw host::HostError("Cannot read the cells of " + quoted(m_path) + ": " +
                                  gdal::gdalFailureText(m_path, "GDAL gave no reason"));
        }
        // Past this point the buffer may still hold cells of the strip before.
        const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(width) * rows;
        for (auto value = buffer.begin(); value != end; ++value) {
            if (isNoData(*value)) {
                continue;
            }
            // The first cell with data sets both ends. Starting from 0 instead would stretch a
            // band of 200 to 900 down to 0.
            if (!range) {
                range = ValueRange{*value, *value};
            } else {
                range->minimum = std::min(range->minimum, *value);
                range->maximum = std::max(range->maximum, *value);
            }
        }
    }
    return range;
}

std::optional<CellReading> Raster::readCell(double x, double y) const
{
    auto gt = geoTransform();
    double inverse[6];
    // A geotransform with a cell size of 0 has no inverse, so no cell can be found under any
    // point.
    if (!GDALInvGeoTransform(gt.data(), inverse)) {
        return std::nullopt;
    }
    // floor and not a cast, which would turn -0.3 into column 0 instead of -1, outside the raster.
    // With gt = (100, 10, 0, 500, 0, -10), the point (125, 465) lies at 2.5 and 3.5, so in column
    // 2, row 3.
    const double column = std::floor(inverse[0] + x * inverse[1] + y * inverse[2]);
    const double row = std::floor(inverse[3] + x * inverse[4] + y * inverse[5]);
    // Tested as doubles, before the casts below, which are undefined for values out of range. The
    // negated form also sends NaN outside, since it fails every comparison.
    if (!(column >= 0 && row >= 0 && column < m_dataset->GetRasterXSize() && row < m_dataset->GetRasterYSize())) {
        return std::nullopt;
    }
    CellReading reading;
    reading.column = static_cast<std::int32_t>(column);
    reading.row = static_cast<std::int32_t>(row);
    GDALRasterBand& cells = band(1);
    gdal::QuietGdalErrors quiet;
    double value = 0;
    if (cells.RasterIO(GF_Read, reading.column, reading.row, 1, 1, &value, 1, 1, GDT_Float64, 0, 0, nullptr) !=
        CE_None) {
        throw host::HostError("Cannot read the cells of " + quoted(m_path) + ": " +
                              gdal::gdalFailureText(m_path, "GDAL gave no reason"));
    }
    // A no-data cell still returns its column and row, which sets it apart from a point outside
    // the raster.
    if (!NoDataTest(cells)(value)) {
        reading.value = value;
    }
    return reading;
}

} // namespace tavimo::raster

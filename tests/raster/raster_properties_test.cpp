/*
 * Writes small rasters to disk, opens them through raster::Raster and compares what comes back
 * with values worked out by hand. A case starts from a default Grid, changes the fields it is
 * about, saves it with writeGeoTiff in a ScratchFolder of its own and reads properties, cells or
 * the value range from the opened raster. The spatial reference cases compare coordinate systems
 * by meaning, also across another implementation of the host interface. Refusals are tested
 * through the text of the HostError, so changing a message means changing it here too.
 */
#include "hosting/pixel_type.h"
#include "raster/raster.h"
#include "raster/spatial_reference.h"
#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>

namespace tavimo::gis {
namespace {

using testing::Grid;
using testing::ScratchFolder;
using testing::writeGeoTiff;

// Compares the doubles bit for bit in value, with no tolerance, so expected bounds have to be
// computed with the same arithmetic as the code under test. A failure is reported at a line in
// here, which is why callers in a loop set SCOPED_TRACE first.
void expectSameExtent(const host::Envelope& actual, const host::Envelope& expected)
{
    EXPECT_EQ(actual.xMin, expected.xMin);
    EXPECT_EQ(actual.yMin, expected.yMin);
    EXPECT_EQ(actual.xMax, expected.xMax);
    EXPECT_EQ(actual.yMax, expected.yMax);
}

// The type alone does not decide the code: five rows share GDT_Byte and differ just in the
// creation options handed to the GeoTIFF driver.
struct PixelCodeRow {
    const char* label;
    GDALDataType type;
    std::vector<std::string> creationOptions;
    std::int32_t code;
};

class PixelCodeTest : public ::testing::TestWithParam<PixelCodeRow> {};

TEST_P(PixelCodeTest, GeoTiffOfEachGdalTypeReportsItsCode)
{
    const PixelCodeRow& row = GetParam();
    ScratchFolder scratch;
    Grid grid;
    grid.type = row.type;
    // Without these options the 1, 2 and 4 bit rows and the signed row would all be written as
    // plain unsigned bytes.
    grid.creationOptions = row.creationOptions;
    const auto raster = raster::Raster::open(writeGeoTiff(scratch.file("cells.tif"), grid));
    EXPECT_EQ(raster->properties().pixelType, row.code);
}

// The 64-bit integers are expected under the 32-bit codes, and complex integers under the complex
// code wide enough for them: CInt16 shares Complex64 with CFloat32, CInt32 shares Complex128 with
// CFloat64. The label becomes part of the test's name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(EveryGdalType, PixelCodeTest,
                         ::testing::Values(PixelCodeRow{"Bit1", GDT_Byte, {"NBITS=1"}, host::kPixel1Bit},
                                           PixelCodeRow{"Bit2", GDT_Byte, {"NBITS=2"}, host::kPixel2Bit},
                                           PixelCodeRow{"Bit4", GDT_Byte, {"NBITS=4"}, host::kPixel4Bit},
                                           PixelCodeRow{"Byte", GDT_Byte, {}, host::kPixelUnsigned8},
                                           PixelCodeRow{
                                               "SignedByte", GDT_Byte, {"PIXELTYPE=SIGNEDBYTE"}, host::kPixelSigned8},
                                           PixelCodeRow{"UInt16", GDT_UInt16, {}, host::kPixelUnsigned16},
                                           PixelCodeRow{"Int16", GDT_Int16, {}, host::kPixelSigned16},
                                           PixelCodeRow{"UInt32", GDT_UInt32, {}, host::kPixelUnsigned32},
                                           PixelCodeRow{"Int32", GDT_Int32, {}, host::kPixelSigned32},
                                           PixelCodeRow{"UInt64", GDT_UInt64, {}, host::kPixelUnsigned32},
                                           PixelCodeRow{"Int64", GDT_Int64, {}, host::kPixelSigned32},
                                           PixelCodeRow{"Float32", GDT_Float32, {}, host::kPixelFloat32},
                                           PixelCodeRow{"Float64", GDT_Float64, {}, host::kPixelFloat64},
                                           PixelCodeRow{"CInt16", GDT_CInt16, {}, host::kPixelComplex64},
                                           PixelCodeRow{"CFloat32", GDT_CFloat32, {}, host::kPixelComplex64},
                                           PixelCodeRow{"CInt32", GDT_CInt32, {}, host::kPixelComplex128},
                                           PixelCodeRow{"CFloat64", GDT_CFloat64, {}, host::kPixelComplex128}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PixelCode, OnlyFloatAndComplexTypesAreNonInteger)
{
    // Starts at GDT_Byte to leave out GDT_Unknown, which has no code. Running to GDT_TypeCount
    // brings in whatever further types the GDAL in use defines, so a type without a mapping shows
    // up here.
    for (int type = GDT_Byte; type < GDT_TypeCount; ++type) {
        const auto gdalType = static_cast<GDALDataType>(type);
        SCOPED_TRACE(GDALGetDataTypeName(gdalType));
        // GDAL counts CInt16 and CInt32 as integer types, so the complex ones have to be excluded
        // separately.
        const bool integer = GDALDataTypeIsInteger(gdalType) && !GDALDataTypeIsComplex(gdalType);
        EXPECT_EQ(host::isNonIntegerPixelType(hosting::pixelTypeCode(gdalType)), !integer);
    }
}

TEST(PixelCode, UnknownTypeIsRefusedByName)
{
    try {
        hosting::pixelTypeCode(GDT_Unknown);
        // Reached when nothing was thrown; without it the test would pass silently if a code were
        // returned.
        FAIL() << "GDT_Unknown got a code";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "The raster's cells are of a type this GIS does not know (Unknown)");
    }
}

// The transform is in GDAL's order: x = t[0] + column * t[1] + row * t[2] and y = t[3] + column *
// t[4] + row * t[5].
struct GeometryRow {
    const char* label;
    int width;
    int height;
    std::array<double, 6> geoTransform;
    host::Envelope extent;
    host::CellSize cellSize;
};

TEST(RasterProperties, ExtentSizeAndCellSizeReadBackExactly)
{
    // Expected bounds are spelled as expressions, not rounded results, so that they carry the same
    // rounding error: 0.3 + 7 * 0.1 must not be tidied into 1. In the south-up row y grows with
    // the row number, so the origin 20 is yMin and 20 + 2 * 5 = 30 is yMax. In the rotated row x
    // follows the 2 rows and y the 4 columns, giving a 2 by 4 box; divided by 4 columns and 2 rows
    // that makes cells of 0.5 by 2.
    const std::vector<GeometryRow> rows = {
        {"north-up",
         4,
         3,
         {500000.5, 30, 0, 4100000.25, 0, -30},
         {500000.5, 4100000.25 - 3 * 30.0, 500000.5 + 4 * 30.0, 4100000.25},
         {30, 30}},
        {"cells not exactly representable",
         7,
         5,
         {0.3, 0.1, 0, 51.7, 0, -0.2},
         {0.3, 51.7 + 5 * -0.2, 0.3 + 7 * 0.1, 51.7},
         {0.1, 0.2}},
        {"south-up", 2, 2, {10, 5, 0, 20, 0, 5}, {10, 20, 20, 30}, {5, 5}},
        // Rotated by 90°: the extent is the box around the cells, the cell size its mean.
        {"rotated", 4, 2, {0, 0, 1, 0, 1, 0}, {0, 0, 2, 4}, {0.5, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ScratchFolder scratch;
        Grid grid;
        grid.width = row.width;
        grid.height = row.height;
        grid.geoTransform = row.geoTransform;
        // The opened raster is a temporary, gone at the end of this statement; the properties are
        // kept as a copy.
        const auto properties = raster::Raster::open(writeGeoTiff(scratch.file("grid.tif"), grid))->properties();
        EXPECT_EQ(properties.width, row.width);
        EXPECT_EQ(properties.height, row.height);
        expectSameExtent(properties.extent, row.extent);
        EXPECT_EQ(properties.meanCellSize.x, row.cellSize.x);
        // A size, not a step: the north-up rows have a negative t[5], yet 30 and 0.2 are expected.
        EXPECT_EQ(properties.meanCellSize.y, row.cellSize.y);
    }
}

// A no-data value is written either as a double or through one of the two 64-bit fields, because a
// double cannot hold large 64-bit integers exactly. The last two members default to empty, so most
// rows can stop after the expected value.
struct NoDataRow {
    const char* label;
    GDALDataType type;
    std::optional<double> written;
    host::NoDataValue expected;
    std::optional<std::int64_t> writtenInt64 = std::nullopt;
    std::optional<std::uint64_t> writtenUInt64 = std::nullopt;
};

TEST(RasterProperties, NoDataIsEmptyWhenAbsentAndTypedByTheBand)
{
    // This is -9223372036854775807. The nearest double is -2^63, one lower, so a reader that
    // passes through double fails this row.
    const std::int64_t int64Low = std::numeric_limits<std::int64_t>::min() + 1;
    // Integer bands give an int64 and float bands a double. The exception is a uint64 value above
    // the int64 range: 2^64 - 1 comes back as the nearest double, while 7 in the same kind of band
    // stays an int64.
    const std::vector<NoDataRow> rows = {
        {"byte without", GDT_Byte, std::nullopt, std::monostate{}},
        {"float without", GDT_Float32, std::nullopt, std::monostate{}},
        {"byte", GDT_Byte, 255, std::int64_t{255}},
        {"int16", GDT_Int16, -9999, std::int64_t{-9999}},
        {"uint32", GDT_UInt32, 4294967295.0, std::int64_t{4294967295}},
        {"float32", GDT_Float32, -3.4028234663852886e+38, -3.4028234663852886e+38},
        {"float64", GDT_Float64, 0.1, 0.1},
        {"int64 beyond double precision", GDT_Int64, std::nullopt, int64Low, int64Low},
        {"uint64 in the int64 range", GDT_UInt64, std::nullopt, std::int64_t{7}, std::nullopt, 7u},
        {"uint64 beyond the int64 range", GDT_UInt64, std::nullopt, 18446744073709551615.0, std::nullopt,
         std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ScratchFolder scratch;
        Grid grid;
        grid.type = row.type;
        grid.noData = row.written;
        grid.int64NoData = row.writtenInt64;
        grid.uint64NoData = row.writtenUInt64;
        const auto properties = raster::Raster::open(writeGeoTiff(scratch.file("grid.tif"), grid))->properties();
        // Equality of variants includes the alternative held, so an int64 255 does not match a
        // double 255.
        EXPECT_EQ(properties.noData, row.expected);
    }
}

TEST(RasterProperties, OtherFormatsReadAsGeoTiffDoes)
{
    ScratchFolder scratch;
    Grid grid;
    grid.cells = {1, 2, 3, 4, 255, 6, 7, 8, 9};
    grid.noData = 255;
    // The GeoTIFF is both the source of the copies and the yardstick they are measured against.
    const std::string tiff = writeGeoTiff(scratch.file("grid.tif"), grid);
    const auto expected = raster::Raster::open(tiff)->properties();
    for (const auto& [driver, file] : {std::pair{"HFA", "grid.img"}, std::pair{"AAIGrid", "grid.asc"}}) {
        SCOPED_TRACE(driver);
        const auto raster = raster::Raster::open(testing::copyRaster(tiff, driver, scratch.file(file)));
        const auto properties = raster->properties();
        // The exact code is not compared: an ASCII grid does not record a cell type, so its
        // integers need not come back as bytes.
        EXPECT_FALSE(host::isNonIntegerPixelType(properties.pixelType));
        EXPECT_EQ(properties.width, expected.width);
        EXPECT_EQ(properties.height, expected.height);
        expectSameExtent(properties.extent, expected.extent);
        EXPECT_EQ(properties.meanCellSize.x, expected.meanCellSize.x);
        EXPECT_EQ(properties.noData, expected.noData);
        // Column (125 - 100) / 10 = 2.5 and row (200 - 175) / 10 = 2.5 both round down to 2, the
        // last of the nine cells.
        EXPECT_EQ(raster->readCell(125, 175)->value, 9.0);
    }
}

TEST(RasterProperties, NanNoDataStaysNan)
{
    ScratchFolder scratch;
    Grid grid;
    grid.type = GDT_Float32;
    grid.noData = std::nan("");
    const auto noData = raster::Raster::open(writeGeoTiff(scratch.file("grid.tif"), grid))->properties().noData;
    // NaN is unequal to itself, so comparing the variants would fail even when the result is
    // right. The alternative is settled first because std::get throws on the wrong one.
    ASSERT_TRUE(std::holds_alternative<double>(noData));
    EXPECT_TRUE(std::isnan(std::get<double>(noData)));
}

TEST(RasterProperties, MissingFileIsRefusedNamingIt)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("gone.tif");
    try {
        raster::Raster::open(path);
        FAIL() << "a missing file opened";
    } catch (const host::HostError& error) {
        // The ending is the system's text for a file that does not exist, so the cause reaches the
        // user along with the path.
        EXPECT_EQ(std::string(error.what()), "Cannot open the raster \"" + path + "\": No such file or directory");
    }
}

struct SameReferenceRow {
    const char* first;
    const char* second;
    bool same;
};

TEST(SpatialReference, ComparedByMeaningNotByText)
{
    const std::vector<SameReferenceRow> rows = {
        {"EPSG:32633", "+proj=utm +zone=33 +datum=WGS84 +units=m +no_defs", true},
        {"EPSG:4326",
         R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)"
         R"(PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]])",
         true},
        {"EPSG:32633", "EPSG:32634", false},
        {"EPSG:4326", "EPSG:4269", false},
        {"EPSG:3857", "EPSG:4326", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " ~ " + row.second);
        const auto first = raster::SpatialReference::fromUserInput(row.first);
        const auto second = raster::SpatialReference::fromUserInput(row.second);
        EXPECT_EQ(first->isSame(*second), row.same);
        // Asked in both directions, since the answer must not depend on which side is the
        // receiver.
        EXPECT_EQ(second->isSame(*first), row.same);
        // Guards the table itself: if both definitions gave the same WKT, a plain text comparison
        // would pass the row as well.
        if (row.same) {
            EXPECT_NE(first->wkt(), second->wkt()) << "the row does not show comparison by meaning";
        }
    }
}

// A reference of another host is only known through the interface.
class ForeignReference final : public host::ISpatialReference {
public:
    explicit ForeignReference(std::string wkt) : m_wkt(std::move(wkt)) {}
    // Says no to everything, so a positive answer in the test below can come only from the other
    // side reading this object's WKT.
    bool isSame(const host::ISpatialReference&) const override { return false; }
    std::string name() const override { return "foreign"; }
    std::string wkt() const override { return m_wkt; }

private:
    std::string m_wkt;
};

TEST(SpatialReference, RasterReferenceMatchesItsDefinitionAndForeignWkt)
{
    ScratchFolder scratch;
    Grid grid;
    grid.spatialReference = "EPSG:32633";
    const auto reference =
        raster::Raster::open(writeGeoTiff(scratch.file("utm.tif"), grid))->properties().spatialReference;
    // Stops here on null, as the lines below dereference the reference.
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->name(), "WGS 84 / UTM zone 33N");
    EXPECT_TRUE(reference->isSame(*raster::SpatialReference::fromUserInput("EPSG:32633")));
    EXPECT_TRUE(reference->isSame(ForeignReference(raster::SpatialReference::fromUserInput("EPSG:32633")->wkt())));
    EXPECT_FALSE(reference->isSame(ForeignReference(raster::SpatialReference::fromUserInput("EPSG:32634")->wkt())));
    // WKT that cannot be parsed means "not the same"; it must not surface as an exception.
    EXPECT_FALSE(reference->isSame(ForeignReference("not a coordinate system")));
}

TEST(SpatialReference, RasterWithoutGeoreferenceHasNone)
{
    ScratchFolder scratch;
    Grid grid;
    grid.spatialReference.clear();
    // The absence is a null pointer, not an object describing nothing, so users of the properties
    // have to test it before use.
    EXPECT_EQ(raster::Raster::open(writeGeoTiff(scratch.file("plain.tif"), grid))->properties().spatialReference,
              nullptr);
}

TEST(SpatialReference, UnreadableDefinitionIsQuotedAndNoFileIsRead)
{
    ScratchFolder scratch;
    // A file that holds a good definition: its name is still no definition.
    const std::string file = scratch.file("utm.prj");
    // The temporary stream closes at the end of the statement, so the definition is fully on disk
    // before the path is tried.
    std::ofstream(file) << raster::SpatialReference::fromUserInput("EPSG:32633")->wkt();
    for (const std::string& definition : {std::string("EPSG:999999999"), file}) {
        const std::string message = testing::failureOf([&] { raster::SpatialReference::fromUserInput(definition); });
        // rfind with position 0 tests for a prefix. The reason after the colon is left open
        // because it differs between the two definitions.
        EXPECT_EQ(message.rfind("Cannot read the coordinate system \"" + definition + "\": ", 0), 0u) << message;
    }
}

TEST(Raster, CellUnderMapCoordinate)
{
    ScratchFolder scratch;
    Grid grid; // 3 × 3 cells of 10 map units from (100, 200) down to (130, 170)
    grid.cells = {1, 2, 3, 4, 255, 6, 7, 8, 9};
    grid.noData = 255;
    const auto raster = raster::Raster::open(writeGeoTiff(scratch.file("cells.tif"), grid));
    struct Row {
        double x;
        double y;
        // Two levels of absence: no reading at all means outside the raster, while a reading
        // without a value means a no-data cell.
        std::optional<raster::CellReading> expected;
    };
    // Column is (x - 100) / 10 and row is (200 - y) / 10, rounded down: (129.9, 170.1) gives 2.99
    // twice, hence cell 2, 2. At x = 130 the column would be 3, one too many. At x = 99.9 it is
    // -0.01, which truncating towards zero would wrongly accept as column 0.
    const std::vector<Row> rows = {
        {100.0, 200.0, raster::CellReading{0, 0, 1.0}},          // the top-left corner belongs to the first cell
        {129.9, 170.1, raster::CellReading{2, 2, 9.0}},          // just inside the bottom-right corner
        {115.0, 185.0, raster::CellReading{1, 1, std::nullopt}}, // the no-data cell
        {130.0, 185.0, std::nullopt},                            // the right edge is outside
        {99.9, 185.0, std::nullopt},
        {115.0, 200.1, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
        const auto reading = raster->readCell(row.x, row.y);
        // Must be fatal: the comparisons below dereference the expected reading whenever there is
        // an actual one.
        ASSERT_EQ(reading.has_value(), row.expected.has_value());
        if (reading) {
            EXPECT_EQ(reading->column, row.expected->column);
            EXPECT_EQ(reading->row, row.expected->row);
            EXPECT_EQ(reading->value, row.expected->value);
        }
    }
}

TEST(Raster, ValueRangePrefersStoredStatisticsAndSkipsNoData)
{
    ScratchFolder scratch;
    Grid grid;
    grid.type = GDT_Float32;
    // Leaving out the two -1 cells and the NaN, the cells are 5, 7, 2, 9, 3 and 4, so the range is
    // 2 to 9. Counting the no-data cells would make the minimum -1.
    grid.cells = {5, -1, 7, std::nan(""), 2, 9, 3, 4, -1};
    grid.noData = -1;
    const auto computed = raster::Raster::open(writeGeoTiff(scratch.file("computed.tif"), grid))->valueRange();
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->minimum, 2);
    EXPECT_EQ(computed->maximum, 9);

    // The cells stay the same and the stored range is wider than theirs, so 0 and 100 can only
    // come from the file's statistics.
    grid.storedRange = std::make_pair(0.0, 100.0);
    const auto stored = raster::Raster::open(writeGeoTiff(scratch.file("stored.tif"), grid))->valueRange();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->minimum, 0);
    EXPECT_EQ(stored->maximum, 100);

    // The stored range has to go first, or it would answer for the cells and the case of a raster
    // without one valid cell would not be reached.
    grid.storedRange.reset();
    grid.cells = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(raster::Raster::open(writeGeoTiff(scratch.file("empty.tif"), grid))->valueRange());
}

} // namespace
} // namespace tavimo::gis

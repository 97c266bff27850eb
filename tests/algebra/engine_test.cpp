// The engine end to end, on small GeoTIFFs written by the tests: results against a direct
// computation, no-data, the grid check, streaming over many blocks, and what is left on disk
// after success, cancel and failure.

#include "algebra/engine.h"
#include "algebra/stored_histogram.h"
#include "files/staged_file.h"

#include "test_rasters.h"
#include "tests/faults/read_only_folder.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::failureOf;
using testing::RasterContents;
using testing::RasterSpec;
using testing::readRaster;
using testing::ScratchFolder;
using testing::writeRaster;

// Stands for a no-data input cell in the direct computations. NaN passes through the sums,
// products and quotients used here, so one missing input makes the whole result NaN, which
// expectedCell then turns into the no-data cell.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The output is Float32, so cells are compared with the no-data value after the same narrowing to
// float.
const float kNoDataCell = static_cast<float>(kOutputNoData);

// The Float32 cell the engine must write for a directly computed double.
float expectedCell(double value)
{
    // The range is checked while the value is still a double, because converting a double beyond
    // the float range has no defined result. NaN, infinities and a value such as 1e39 become
    // no-data, while 2.8 is simply rounded to the nearest float.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value)
                                                                                         : kNoDataCell;
}

// Mixes three integer cell types and three no-data conventions on one 4 x 3 grid, then recomputes
// each output cell from the specs. The comparison is exact, so the engine has to calculate in
// double and round once to float, as the formula in the loop does.
TEST(Engine, WeightedSumOfThreeCriteriaMatchesADirectComputation)
{
    ScratchFolder folder;
    RasterSpec slope;
    slope.width = 4;
    slope.height = 3;
    slope.type = GDT_Byte;
    slope.cells = {5, 4, 3, 2, 1, 0, 5, 5, 2, 3, 4, 1};
    // Zero is a legal Byte value that here means missing, so cell 5 must not take part as a plain
    // 0.
    slope.noData = 0;
    // Copying slope gives the same size and georeferencing, which the grid check demands; type,
    // cells and no-data are then replaced.
    RasterSpec landuse = slope;
    landuse.type = GDT_Int16;
    landuse.cells = {1, 2, 3, 4, 5, 1, -9999, 2, 3, 4, 5, 5};
    landuse.noData = -9999;
    RasterSpec soil = slope;
    soil.type = GDT_UInt16; // no no-data value at all
    soil.cells = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 65535};
    // The copy carries slope's no-data value of 0. Without the reset soil's first cell, a real 0,
    // would count as missing and the valid count below would be 9.
    soil.noData.reset();
    writeRaster(folder.file("slope.tif"), slope);
    writeRaster(folder.file("landuse.tif"), landuse);
    writeRaster(folder.file("soil.tif"), soil);

    OutputTarget target;
    target.folder = folder.path();
    target.stem = "ahpResult";
    // The blanks at both ends and the doubled ones between terms are part of the input: the
    // expression must be accepted with them.
    const ExecuteResult result = execute(
        " [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 ",
        {{"R0", folder.file("slope.tif")}, {"R1", folder.file("landuse.tif")}, {"R2", folder.file("soil.tif")}},
        target);
    // With a folder and a stem instead of a path, the engine numbers the file itself; nothing else
    // has the stem here, so it gets 1.
    EXPECT_EQ(result.path, folder.file("ahpResult1.tif"));

    const RasterContents out = readRaster(result.path);
    const RasterContents in = readRaster(folder.file("slope.tif"));
    EXPECT_EQ(out.type, GDT_Float32);
    ASSERT_TRUE(out.noData.has_value());
    EXPECT_EQ(*out.noData, kOutputNoData);
    EXPECT_EQ(out.geoTransform, in.geoTransform);
    EXPECT_EQ(out.spatialReferenceWkt, in.spatialReferenceWkt);
    // The output is tiled in 256 x 256 blocks even though the raster has just 4 x 3 cells.
    EXPECT_EQ(out.blockWidth, 256);
    EXPECT_EQ(out.blockHeight, 256);
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 3);
    for (std::size_t i = 0; i < out.cells.size(); ++i) {
        const double r0 = slope.cells[i] == 0 ? kNaN : slope.cells[i];
        const double r1 = landuse.cells[i] == -9999 ? kNaN : landuse.cells[i];
        // Soil has no NaN mapping: its 0 and its 65535 are ordinary values. Cell 0 therefore comes
        // to 5 * 0.5 + 1 * 0.3 + 0 * 0.2 = 2.8.
        const double r2 = soil.cells[i];
        EXPECT_EQ(static_cast<float>(out.cells[i]), expectedCell(r0 * 0.5 + r1 * 0.3 + r2 * 0.2)) << "cell " << i;
    }
    // Twelve cells less cell 5, missing in slope, and cell 6, missing in landuse.
    EXPECT_EQ(result.statistics.validCells, 10u);
}

// Columns 0 to 4 are each knocked out by a different raster, so a no-data rule that fails for one
// cell type shows up in its own column. Column 5 is valid in all five inputs and proves that the
// sum is still calculated.
TEST(Engine, NoDataOfAnyInputIsNoDataInTheOutput)
{
    ScratchFolder folder;
    // Each input marks a different cell as no-data, each in its own way; R4 has none.
    std::vector<RasterSpec> inputs(5);
    for (RasterSpec& raster : inputs) {
        raster.width = 6;
        raster.height = 1;
        raster.cells = {1, 2, 3, 4, 5, 6};
    }
    inputs[0].type = GDT_Byte;
    inputs[0].noData = 255;
    inputs[0].cells[0] = 255;
    inputs[1].type = GDT_Int32;
    // The lowest Int32 value, which a double holds exactly, so the comparison with the cell needs
    // no tolerance.
    inputs[1].noData = -2147483648.0;
    inputs[1].cells[1] = -2147483648.0;
    inputs[2].type = GDT_Float32;
    // The lowest finite float written out as a double. It has to match the Float32 cell after the
    // conversion between the two types.
    inputs[2].noData = -3.4028234663852886e+38;
    inputs[2].cells[2] = -3.4028234663852886e+38;
    inputs[3].type = GDT_Float64; // NaN without a declared no-data value
    inputs[3].cells[3] = kNaN;
    inputs[4].type = GDT_Byte;
    // Read as unsigned, the -1 would appear as 255 and miss the declared no-data value, and the -3
    // in the last column would enter the sum as 253.
    inputs[4].signedByte = true;
    inputs[4].noData = -1;
    // Column 4 holds this raster's no-data value; the -2 cells lie in columns that another input
    // already voids.
    inputs[4].cells = {-2, -2, -2, -2, -1, -3};
    std::vector<BoundRaster> bound;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const std::string path = folder.file("c" + std::to_string(k) + ".tif");
        writeRaster(path, inputs[k]);
        bound.push_back({"R" + std::to_string(k), path});
    }
    OutputTarget target;
    target.path = folder.file("out.tif");
    const ExecuteResult result = execute("[R0] + [R1] + [R2] + [R3] + [R4] * 10", bound, target);
    const RasterContents out = readRaster(result.path);
    // The last column is 6 from each of the first four rasters plus -3 * 10, which gives -6. It is
    // a small integer, so it survives Float32 unchanged and the vectors can be compared as
    // doubles.
    const std::vector<double> expected = {kOutputNoData, kOutputNoData, kOutputNoData,
                                          kOutputNoData, kOutputNoData, 6.0 * 4 - 30};
    EXPECT_EQ(out.cells, expected);
    EXPECT_EQ(result.statistics.validCells, 1u);
}

// One way to move a raster off the common grid: change edits a copy of the base raster, and
// message is the complete failure text expected for it.
struct MisalignmentCase {
    const char* kind;
    std::function<void(RasterSpec&)> change;
    std::string message; // empty: accepted
};

// The altered raster is bound third, behind an unaltered second one, so the messages must compare
// it with the first raster and name both by binding and file name.
TEST(Engine, RastersOffTheFirstOnesGridAreRefusedWithWhatDiffers)
{
    // The last three rows bracket the tolerance between 0.0009 and 0.0011 of a cell. An origin
    // shift of 25 * 0.0009 = 0.0225 m passes, while 25 * 0.0011 = 0.0275 m is refused. The cell
    // size error is divided by 3 because it adds up over the three columns, to 0.0009 of a cell at
    // the far edge. In the plain origin row, 10 m over 25 m cells gives the 0.4 cells of the
    // message.
    const std::vector<MisalignmentCase> cases = {
        {"cell size",
         [](RasterSpec& s) {
             // Width and height change together so that the cells stay square and the message
             // gives one number; the height is negative because rows run from north to south.
             s.geoTransform[1] = 30;
             s.geoTransform[5] = -30;
         },
         "R2 (landuse.tif) has 30 m cells, R0 (slope.tif) has 25 m cells."},
        {"non-square cells", [](RasterSpec& s) { s.geoTransform[5] = -20; },
         "R2 (landuse.tif) has 25 x 20 m cells, R0 (slope.tif) has 25 m cells."},
        {"size",
         [](RasterSpec& s) {
             s.width = 4;
             // The cell list must keep pace with the size: 4 columns by 3 rows are 12 cells.
             s.cells.resize(12);
         },
         "R2 (landuse.tif) is 4 cells wide and 3 high, R0 (slope.tif) is 3 wide and 3 high."},
        {"origin", [](RasterSpec& s) { s.geoTransform[0] += 10; },
         "R2 (landuse.tif) has its grid origin at (480010, 5570000), R0 (slope.tif) at (480000, 5570000): 0.4 cells "
         "apart."},
        {"spatial reference", [](RasterSpec& s) { s.epsg = 25833; },
         "R2 (landuse.tif) is in ETRS89 / UTM zone 33N, R0 (slope.tif) is in ETRS89 / UTM zone 32N."},
        {"no spatial reference", [](RasterSpec& s) { s.epsg = 0; },
         "R2 (landuse.tif) has no spatial reference, R0 (slope.tif) is in ETRS89 / UTM zone 32N."},
        {"rotation", [](RasterSpec& s) { s.geoTransform[2] = 1; },
         "R2 (landuse.tif) and R0 (slope.tif) have grids rotated by different angles."},
        {"flipped rows", [](RasterSpec& s) { s.geoTransform[5] = 25; },
         "R2 (landuse.tif) and R0 (slope.tif) have the same cell size but run their columns or rows in opposite "
         "directions."},
        {"origin within the tolerance", [](RasterSpec& s) { s.geoTransform[0] += 25 * 0.0009; }, ""},
        {"cell size within the tolerance", [](RasterSpec& s) { s.geoTransform[1] += 25 * 0.0009 / 3; }, ""},
        {"origin just beyond the tolerance", [](RasterSpec& s) { s.geoTransform[3] -= 25 * 0.0011; },
         "R2 (landuse.tif) has its grid origin at (480000, 5569999.973), R0 (slope.tif) at (480000, 5570000): "
         "0.0011 cells apart."},
    };
    for (const MisalignmentCase& row : cases) {
        SCOPED_TRACE(row.kind);
        // A fresh folder for each row, so that an output written in an accepted case cannot
        // disturb the listing checked for a later one.
        ScratchFolder folder;
        RasterSpec base;
        // Nine cells fill the 3 x 3 grid that a RasterSpec has by default.
        base.cells = std::vector<double>(9, 1);
        RasterSpec changed = base;
        row.change(changed);
        writeRaster(folder.file("slope.tif"), base);
        writeRaster(folder.file("soil.tif"), base);
        writeRaster(folder.file("landuse.tif"), changed);
        const std::vector<BoundRaster> bound = {
            {"R0", folder.file("slope.tif")}, {"R1", folder.file("soil.tif")}, {"R2", folder.file("landuse.tif")}};
        const std::string expected = row.message.empty() ? "(no failure)" : row.message;
        // The check is called alone and then through execute: both must give the same text, so a
        // caller can test the rasters beforehand and see what a run would say.
        EXPECT_EQ(failureOf([&] { checkAlignment(bound); }), expected);
        OutputTarget target;
        target.folder = folder.path();
        EXPECT_EQ(failureOf([&] { execute("[R0] + [R1] + [R2]", bound, target); }), expected);
        // A refusal must come before anything is left in the folder. Accepted cases are exempt
        // because their output rightly stands beside the inputs.
        if (!row.message.empty()) {
            EXPECT_EQ(folder.entries(), (std::vector<std::string>{"landuse.tif", "slope.tif", "soil.tif"}));
        }
    }
}

// A grid of several blocks with cut edge blocks, stored in the layouts rasters come in, on one
// thread and on several: every cell must equal the direct computation.
struct LayoutCase {
    // Also becomes the suffix of the GoogleTest name, so it may hold only letters, digits and
    // underscores and must be unique in the list.
    const char* name;
    int tileSize[3]; // per input; 0: striped
    // Used for striped inputs; the cases put 0 here for tiled ones.
    int rowsPerStrip[3];
    unsigned threads;
};

class LargeRaster : public ::testing::TestWithParam<LayoutCase> {};

// Writes three synthetic rasters in the given layout, runs one expression over them, and checks
// cells, statistics and histogram against values calculated here in plain loops. It then opens the
// file with GDAL to see that the same figures were stored in it.
TEST_P(LargeRaster, EveryCellMatchesADirectComputation)
{
    const LayoutCase& layout = GetParam();
    // In blocks of 256 the grid is 3 x 3 blocks, the right ones 600 - 512 = 88 cells wide and the
    // bottom ones 530 - 512 = 18 high.
    constexpr int kWidth = 600;
    constexpr int kHeight = 530;
    ScratchFolder folder;
    std::vector<RasterSpec> rasters(3);
    for (int k = 0; k < 3; ++k) {
        RasterSpec& raster = rasters[k];
        raster.width = kWidth;
        raster.height = kHeight;
        raster.tileSize = layout.tileSize[k];
        raster.rowsPerStrip = layout.rowsPerStrip[k];
        raster.type = k == 1 ? GDT_Float32 : GDT_Int16;
        raster.noData = k == 1 ? -1.0 : -9999.0;
        raster.cells.resize(static_cast<std::size_t>(kWidth) * kHeight);
        for (int row = 0; row < kHeight; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const int i = row * kWidth + column;
                // Patches of 37 x 23 cells with values 1 to 9, shifted by 3 from one raster to the
                // next. At row 0, column 222, the third raster has 1 + (6 + 0 + 6) % 9 = 4, which
                // makes the divisor [R2] - 4 zero and so covers division by zero.
                double value = 1 + (column / 37 + row / 23 + 3 * k) % 9;
                // 1009 is prime and larger than k + 3, so the missing cells are those whose index
                // is a multiple of 1009. Their spacing fits no block or strip width, which spreads
                // them over the blocks.
                if ((i * (k + 3)) % 1009 == 0) {
                    value = *raster.noData;
                } else if (k == 1) {
                    // Eighths are exact in Float32, so the stored cell equals the double kept in
                    // the spec and the direct computation starts from the same inputs as the
                    // engine.
                    value += 0.125 * (column % 8);
                }
                raster.cells[i] = value;
            }
        }
        writeRaster(folder.file("c" + std::to_string(k) + ".tif"), raster);
    }
    ExecuteOptions options;
    options.threads = layout.threads;
    OutputTarget target;
    target.path = folder.file("out.tif");
    const ExecuteResult result = execute(
        "[R0] * 0.25 + [R1] / ([R2] - 4)",
        {{"R0", folder.file("c0.tif")}, {"R1", folder.file("c1.tif")}, {"R2", folder.file("c2.tif")}}, target, options);
    const RasterContents out = readRaster(result.path);
    ASSERT_EQ(out.cells.size(), rasters[0].cells.size());
    double sum = 0;
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -minimum;
    std::uint64_t valid = 0;
    for (std::size_t i = 0; i < out.cells.size(); ++i) {
        // Reads the specs and not the files, so that an error in reading the inputs cannot cancel
        // itself out.
        const auto input = [&](int k) {
            return rasters[k].cells[i] == *rasters[k].noData ? kNaN : rasters[k].cells[i];
        };
        // Where the third raster is 4 the quotient is infinite, and expectedCell makes that
        // no-data, just as for a missing input.
        const float expected = expectedCell(input(0) * 0.25 + input(1) / (input(2) - 4));
        // Asserting stops at the first wrong cell instead of reporting up to 318000 of them.
        ASSERT_EQ(static_cast<float>(out.cells[i]), expected) << "cell " << i % kWidth << ", " << i / kWidth;
        if (expected != kNoDataCell) {
            ++valid;
            // The sums use the rounded float, because the statistics must describe the cells as
            // stored and not the doubles before rounding.
            sum += expected;
            minimum = std::min<double>(minimum, expected);
            maximum = std::max<double>(maximum, expected);
        }
    }
    const double mean = sum / static_cast<double>(valid);
    // A second pass around the finished mean; dividing by the number of valid cells below gives
    // the population deviation, with no minus one.
    double squares = 0;
    for (const double cell : out.cells) {
        if (static_cast<float>(cell) != kNoDataCell) {
            squares += (cell - mean) * (cell - mean);
        }
    }
    const ResultStatistics& statistics = result.statistics;
    EXPECT_EQ(statistics.validCells, valid);
    EXPECT_EQ(statistics.minimum, minimum);
    EXPECT_EQ(statistics.maximum, maximum);
    // Minimum and maximum are compared exactly, but the mean gets a relative tolerance: adding the
    // cells in another order changes the last bits of the sum.
    EXPECT_NEAR(statistics.mean, mean, 1e-12 * std::fabs(mean));
    EXPECT_NEAR(statistics.standardDeviation, std::sqrt(squares / static_cast<double>(valid)), 1e-9);

    // The statistics travel inside the file, as GDAL reads them back, with no sidecar.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"c0.tif", "c1.tif", "c2.tif", "out.tif"}));
    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open(result.path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    ASSERT_NE(dataset, nullptr);
    double stored[4] = {};
    // The two FALSE arguments forbid approximate figures and forbid calculating them now, so
    // CE_None means that the statistics were already stored.
    EXPECT_EQ(dataset->GetRasterBand(1)->GetStatistics(FALSE, FALSE, &stored[0], &stored[1], &stored[2], &stored[3]),
              CE_None);
    // The band belongs to the dataset, so the histogram has to be fetched before GDALClose.
    const auto histogram = storedHistogram(*dataset->GetRasterBand(1));
    GDALClose(dataset);
    // So does the histogram of every cell, in buckets of a power of two that hold the cells
    // in at most 2048 of them: each bucket counts exactly the cells inside it.
    ASSERT_TRUE(histogram.has_value());
    EXPECT_EQ(histogram->counts, statistics.histogram.counts);
    EXPECT_EQ(histogram->low, statistics.histogram.low);
    EXPECT_EQ(histogram->high, statistics.histogram.high);
    ASSERT_FALSE(histogram->counts.empty());
    ASSERT_LE(histogram->counts.size(), 2048u);
    const double width = (histogram->high - histogram->low) / static_cast<double>(histogram->counts.size());
    EXPECT_LE(histogram->low, minimum);
    // Strictly greater, because a bucket includes its lower edge but not its upper one; a maximum
    // equal to high would fall outside the last bucket.
    EXPECT_GT(histogram->high, maximum);
    // Together with the next line this pins the width to the smallest power of two whose 2048
    // buckets exceed the range. For a range of 20 that is 1/64: 2048 of them span 32, while 1024
    // span 16; at 1/128 the 2048 buckets would span just 16.
    EXPECT_GT(width * 2048, maximum - minimum);
    EXPECT_LE(width * 1024, maximum - minimum);
    std::vector<std::uint64_t> expectedCounts(histogram->counts.size());
    for (const double cell : out.cells) {
        if (static_cast<float>(cell) != kNoDataCell) {
            // With a width of 1/64 and a low of 0, a cell of 0.04 gives 2.56 and counts in bucket
            // 2. Using at() makes a cell outside the buckets an exception and not a write past the
            // vector.
            ++expectedCounts.at(static_cast<std::size_t>(std::floor((cell - histogram->low) / width)));
        }
    }
    EXPECT_EQ(histogram->counts, expectedCounts);
    EXPECT_EQ(stored[0], statistics.minimum);
    EXPECT_EQ(stored[1], statistics.maximum);
    // GDAL keeps statistics as text of 14 significant digits.
    EXPECT_NEAR(stored[2], statistics.mean, 1e-13 * std::fabs(statistics.mean));
    EXPECT_NEAR(stored[3], statistics.standardDeviation, 1e-13 * statistics.standardDeviation);
}

// The mixed layouts give the three inputs different block shapes, so one output block needs pieces
// of unlike size from each. Sixteen threads are more than the nine 256 x 256 blocks of the grid.
INSTANTIATE_TEST_SUITE_P(Layouts, LargeRaster,
                         ::testing::Values(LayoutCase{"tiled256_oneThread", {256, 256, 256}, {0, 0, 0}, 1},
                                           LayoutCase{"tiled256_sixThreads", {256, 256, 256}, {0, 0, 0}, 6},
                                           LayoutCase{"tiled512_threeThreads", {512, 512, 512}, {0, 0, 0}, 3},
                                           LayoutCase{"tiled128_fourThreads", {128, 128, 128}, {0, 0, 0}, 4},
                                           LayoutCase{"striped_fiveThreads", {0, 0, 0}, {7, 7, 7}, 5},
                                           LayoutCase{"oneRowStrips_threeThreads", {0, 0, 0}, {1, 1, 1}, 3},
                                           LayoutCase{"mixed_oneThread", {256, 0, 64}, {0, 3, 0}, 1},
                                           LayoutCase{"mixed_manyThreads", {256, 0, 64}, {0, 3, 0}, 16}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The same criteria stored in different layouts, computed on 1, 2, 7 and 16 threads: the
// cells and the statistics are the same bits every time, and for one layout the file too.
TEST(EngineIdentity, CellsAndStatisticsAreTheSameBitsWhateverTheThreadsAndLayout)
{
    // In tiles of 256 this is 5 x 3, the last column 76 cells wide and the last row 188 high.
    constexpr int kWidth = 1100; // several bands and tiles, cut at the edges
    constexpr int kHeight = 700;
    struct Layout {
        const char* name;
        int tileSize;
        int rowsPerStrip;
        const char* compress;
    };
    const Layout layouts[] = {{"tiled256", 256, 0, ""},
                              {"tiled512 deflate", 512, 0, "DEFLATE"},
                              {"one-row strips", 0, 1, ""},
                              {"strips of 7 rows, deflate", 0, 7, "DEFLATE"},
                              {"tiles of 80", 80, 0, ""}};
    ScratchFolder folder;
    // Writes one criterion in one layout and returns its path. The file name contains the layout's
    // index, found from its address, so the argument must be an element of layouts and not a copy.
    const auto criterion = [&](int k, const Layout& layout) {
        RasterSpec raster;
        raster.width = kWidth;
        raster.height = kHeight;
        // Mixed within one run as well: the second criterion's layout is the next one's.
        raster.tileSize = layout.tileSize;
        raster.rowsPerStrip = layout.rowsPerStrip;
        raster.compress = layout.compress;
        raster.type = k == 0 ? GDT_Int16 : GDT_Float32;
        raster.noData = -9999.0;
        raster.cells.resize(static_cast<std::size_t>(kWidth) * kHeight);
        for (std::size_t i = 0; i < raster.cells.size(); ++i) {
            // The 0.1 added to the second criterion has no exact binary form. Rounding therefore
            // takes part in the results, and a change in the order of calculation can show in the
            // last bits.
            raster.cells[i] = i % 997 == 0 ? -9999.0 : 1 + static_cast<double>((i * (k + 7)) % 9) + 0.1 * k;
        }
        const std::string path = folder.file("c" + std::to_string(k) + "_" + std::to_string(&layout - layouts) +
                                             ".tif");
        writeRaster(path, raster);
        return path;
    };
    std::vector<std::vector<BoundRaster>> inputs;
    for (std::size_t l = 0; l < std::size(layouts); ++l) {
        // The modulo pairs the last layout with the first: tiles of 80 for R0 go with tiles of 256
        // for R1.
        inputs.push_back(
            {{"R0", criterion(0, layouts[l])}, {"R1", criterion(1, layouts[(l + 1) % std::size(layouts)])}});
    }
    // The reference for cells and statistics is set once, by the first layout on one thread, and
    // holds across the layouts that follow.
    std::vector<double> firstCells;
    ResultStatistics first;
    for (std::size_t l = 0; l < inputs.size(); ++l) {
        // The reference file, in contrast, starts anew with each layout, so files are compared
        // between thread counts only.
        std::string firstFile;
        // One thread must stay first in the list, since the first run supplies the reference that
        // the others are held to.
        for (const unsigned threads : {1u, 2u, 7u, 16u}) {
            SCOPED_TRACE(std::string(layouts[l].name) + " and the next, " + std::to_string(threads) + " threads");
            OutputTarget target;
            target.path = folder.file("out_" + std::to_string(l) + "_" + std::to_string(threads) + ".tif");
            ExecuteOptions options;
            options.threads = threads;
            const ExecuteResult result = execute("[R0] * 0.3 + [R1] / 7", inputs[l], target, options);
            const RasterContents out = readRaster(result.path);
            std::ifstream stream(result.path, std::ios::binary);
            const std::string file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
            if (firstCells.empty()) {
                firstCells = out.cells;
                first = result.statistics;
            }
            if (firstFile.empty()) {
                firstFile = file;
            }
            // A plain truth check, because comparing with EXPECT_EQ would print both binary files
            // on a mismatch.
            EXPECT_TRUE(file == firstFile) << "the file differs from the one written on 1 thread";
            ASSERT_EQ(out.cells.size(), firstCells.size());
            // Comparing bytes also tells -0.0 from 0.0, which == treats as equal.
            EXPECT_EQ(std::memcmp(out.cells.data(), firstCells.data(), firstCells.size() * sizeof(double)), 0);
            EXPECT_EQ(result.statistics.validCells, first.validCells);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(result.statistics.minimum),
                      std::bit_cast<std::uint64_t>(first.minimum));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(result.statistics.maximum),
                      std::bit_cast<std::uint64_t>(first.maximum));
            // The sensitive one: a floating-point sum depends on the order of its additions, so
            // equal bits require partial sums to be combined in an order that does not depend on
            // which thread finishes first.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(result.statistics.mean), std::bit_cast<std::uint64_t>(first.mean));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(result.statistics.standardDeviation),
                      std::bit_cast<std::uint64_t>(first.standardDeviation));
            EXPECT_EQ(result.statistics.histogram.counts, first.histogram.counts);
            EXPECT_EQ(result.statistics.histogram.low, first.histogram.low);
        }
    }
}

// What a GIS opens: the format options reach the file, the cells are the same whatever the
// format, and the overviews are the averages GDAL itself would compute.
TEST(EngineFormat, OptionsOverviewsAndCloudOptimisedOutputKeepTheCells)
{
    // Halving gives 350 x 265 and then 175 x 133, which fits one 256 block: two overviews. Blocks
    // of 128 need one more level, 88 x 67, hence the 3 in the table.
    constexpr int kWidth = 700;
    constexpr int kHeight = 530;
    ScratchFolder folder;
    RasterSpec raster;
    raster.width = kWidth;
    raster.height = kHeight;
    raster.tileSize = 256;
    raster.noData = -9999.0;
    raster.cells.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < raster.cells.size(); ++i) {
        // One cell in 13 is missing, so the averages of the overviews have to cope with holes;
        // zeros among the values are valid cells.
        raster.cells[i] = i % 13 == 0 ? -9999.0 : static_cast<double>((i * 7) % 23);
    }
    writeRaster(folder.file("c.tif"), raster);
    struct Case {
        const char* name;
        OutputFormat format;
        const char* compression; // nullptr: none
        int blockSize;
        int overviews;
        bool cog;
    };
    // In the format, the list holds GDAL creation options, the first flag asks for overviews and
    // the second for the cloud-optimised layout. The lower-case compress=zstd must work like the
    // upper-case spelling.
    const Case cases[] = {
        {"defaults", {}, "DEFLATE", 256, 2, false},
        {"uncompressed, no overviews", {{"COMPRESS=NONE"}, false, false}, nullptr, 256, 0, false},
        {"zstd in tiles of 128",
         {{"compress=zstd", "BLOCKXSIZE=128", "PREDICTOR=3"}, true, false},
         "ZSTD",
         128,
         3,
         false},
        {"cloud-optimised", {{}, true, true}, "DEFLATE", 256, 2, true},
    };
    std::vector<double> reference;
    GDALAllRegister();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        OutputTarget target;
        target.path = folder.file(std::string("out_") + std::to_string(&row - cases) + ".tif");
        target.format = row.format;
        // Dividing by 3 gives fractions that Float32 has to round, so a format that altered the
        // last bits of a cell would be noticed.
        const ExecuteResult result = execute("[R0] / 3", {{"R0", folder.file("c.tif")}}, target);
        const RasterContents out = readRaster(result.path);
        if (reference.empty()) {
            reference = out.cells;
        }
        EXPECT_TRUE(out.cells == reference);
        EXPECT_EQ(out.blockWidth, row.blockSize);
        EXPECT_EQ(out.blockHeight, row.blockSize);
        GDALDataset* dataset = GDALDataset::Open(result.path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
        ASSERT_NE(dataset, nullptr);
        // GDAL returns a null pointer when the file has no compression, and a std::string must not
        // be built from null, hence the substitute word on both sides.
        const char* compression = dataset->GetMetadataItem("COMPRESSION", "IMAGE_STRUCTURE");
        EXPECT_EQ(std::string(compression ? compression : "none"),
                  std::string(row.compression ? row.compression : "none"));
        const char* layout = dataset->GetMetadataItem("LAYOUT", "IMAGE_STRUCTURE");
        EXPECT_EQ(layout != nullptr && std::string(layout) == "COG", row.cog);
        GDALRasterBand* band = dataset->GetRasterBand(1);
        EXPECT_EQ(band->GetOverviewCount(), row.overviews);
        const char* mean = band->GetMetadataItem("STATISTICS_MEAN");
        EXPECT_NE(mean, nullptr) << "the statistics travel with the file";
        if (row.overviews > 0) {
            // Level 1 against GDAL's own average of the cells just written.
            GDALRasterBand* level = band->GetOverview(0);
            // Odd sizes round up, so that the last row or column is still covered: 700 gives 350
            // and 530 gives 265.
            ASSERT_EQ(level->GetXSize(), (kWidth + 1) / 2);
            ASSERT_EQ(level->GetYSize(), (kHeight + 1) / 2);
            std::vector<float> ours(static_cast<std::size_t>(level->GetXSize()) * level->GetYSize());
            std::vector<float> gdals(ours.size());
            ASSERT_EQ(level->RasterIO(GF_Read, 0, 0, level->GetXSize(), level->GetYSize(), ours.data(),
                                      level->GetXSize(), level->GetYSize(), GDT_Float32, 0, 0, nullptr),
                      CE_None);
            // From a copy in memory, so that GDAL cannot take the file's overviews for it.
            std::vector<float> cells(static_cast<std::size_t>(kWidth) * kHeight);
            ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, kWidth, kHeight, cells.data(), kWidth, kHeight, GDT_Float32, 0, 0,
                                     nullptr),
                      CE_None);
            GDALDataset* memory = GetGDALDriverManager()->GetDriverByName("MEM")->Create("", kWidth, kHeight, 1,
                                                                                         GDT_Float32, nullptr);
            GDALRasterBand* copy = memory->GetRasterBand(1);
            // Needed for a fair comparison: without it GDAL would average the no-data value into
            // the neighbouring cells as if it were a measurement.
            copy->SetNoDataValue(kOutputNoData);
            ASSERT_EQ(copy->RasterIO(GF_Write, 0, 0, kWidth, kHeight, cells.data(), kWidth, kHeight, GDT_Float32, 0, 0,
                                     nullptr),
                      CE_None);
            GDALRasterIOExtraArg average;
            // Sets the defaults of the structure before the algorithm is chosen. The resampling
            // itself happens because the read below asks for the full window in a smaller buffer.
            INIT_RASTERIO_EXTRA_ARG(average);
            average.eResampleAlg = GRIORA_Average;
            ASSERT_EQ(copy->RasterIO(GF_Read, 0, 0, kWidth, kHeight, gdals.data(), level->GetXSize(), level->GetYSize(),
                                     GDT_Float32, 0, 0, &average),
                      CE_None);
            GDALClose(memory);
            std::size_t differing = 0;
            for (std::size_t i = 0; i < ours.size(); ++i) {
                // The tolerance is relative to GDAL's value; two zeros pass because 0 > 0 is
                // false. Counting gives one failure instead of up to 92750.
                differing += std::fabs(ours[i] - gdals[i]) > 1e-5f * std::fabs(gdals[i]) ? 1 : 0;
            }
            EXPECT_EQ(differing, 0u);
        }
        GDALClose(dataset);
    }
    // The overviews and statistics must lie inside the files: an .ovr or .aux.xml beside them
    // would appear in this list.
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"c.tif", "out_0.tif", "out_1.tif", "out_2.tif", "out_3.tif"}));
}

// Gives each test its own folder with a single criterion of 512 x 512 cells, bound as R0. The
// outputs usually go to the same folder, so its listing shows both what was written and what was
// left behind.
class EngineOutput : public ::testing::Test {
protected:
    void SetUp() override { m_inputs = {{"R0", writeCriterion(512, 512)}}; }

    // Writes to the same file name whatever the size, so a second call replaces the raster that
    // m_inputs already refers to.
    std::string writeCriterion(int width, int height)
    {
        RasterSpec raster;
        raster.type = GDT_Byte;
        raster.width = width;
        raster.height = height;
        raster.tileSize = 256;
        raster.cells.resize(static_cast<std::size_t>(raster.width) * raster.height);
        for (std::size_t i = 0; i < raster.cells.size(); ++i) {
            // Values 1 to 9 in turn, with none missing. Cell 1 is 2 and the maximum is 9, which is
            // where the expected 2, 4, 6 and 27 of the tests below come from.
            raster.cells[i] = static_cast<double>(i % 9 + 1);
        }
        writeRaster(m_folder.file("criterion.tif"), raster);
        return m_folder.file("criterion.tif");
    }

    ScratchFolder m_folder;
    std::vector<BoundRaster> m_inputs;
};

TEST_F(EngineOutput, ProgressRisesByAtMostOnePercentAndCancelAtHalfLeavesNothing)
{
    // The progress steps can stay within one percent only if there are enough windows: the
    // fixture's 512 x 512 cells would make four of 256 x 256, each worth a quarter of the run.
    writeCriterion(2560, 2560); // 100 windows
    std::vector<double> fractions;
    ExecuteOptions options;
    options.threads = 4;
    // Returning true lets the run go on. The vector is filled without a lock, so this relies on
    // the engine not making two progress calls at once, even with four threads.
    options.progress = [&](double fraction) {
        fractions.push_back(fraction);
        return true;
    };
    OutputTarget target;
    target.folder = m_folder.path();
    execute("[R0] * 2", m_inputs, target, options);
    ASSERT_GE(fractions.size(), 2u);
    EXPECT_EQ(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 1.0);
    for (std::size_t i = 1; i < fractions.size(); ++i) {
        // Strictly greater: the same fraction may not be reported twice. The 1e-12 on the next
        // line absorbs the rounding in the difference of two fractions.
        EXPECT_GT(fractions[i], fractions[i - 1]);
        EXPECT_LE(fractions[i] - fractions[i - 1], 0.01 + 1e-12);
    }

    // The first run left its output in m_folder, so the cancelled one gets an empty folder in
    // which anything left over stands out.
    ScratchFolder other;
    target.folder = other.path();
    // Returns false from one half onwards, which asks the engine to stop when part of the output
    // has already been calculated.
    options.progress = [](double fraction) { return fraction < 0.5; };
    try {
        execute("[R0] * 2", m_inputs, target, options);
        FAIL() << "not cancelled";
    } catch (const EngineCancelled& cancelled) {
        EXPECT_STREQ(cancelled.what(), "The map algebra was cancelled; no output was written.");
    }
    EXPECT_TRUE(other.entries().empty());
}

TEST_F(EngineOutput, AnOutputFolderThatIsNoFolderFailsCleanly)
{
    OutputTarget target;
    target.folder = m_folder.file("missing");
    EXPECT_EQ(failureOf([&] { execute("[R0]", m_inputs, target); }),
              "Cannot open the folder " + m_folder.file("missing") +
                  " for the output file: No such file or directory; choose an existing folder you may write in.");
    // The path exists but is a regular file, so the system gives a different reason, and the
    // message has to pass it on.
    target.folder = m_folder.file("criterion.tif");
    EXPECT_EQ(failureOf([&] { execute("[R0]", m_inputs, target); }),
              "Cannot open the folder " + m_folder.file("criterion.tif") +
                  " for the output file: Not a directory; choose an existing folder you may write in.");
    // The missing folder must not be created on the way, and the file used as a folder must
    // remain.
    EXPECT_EQ(m_folder.entries(), (std::vector<std::string>{"criterion.tif"}));
}

TEST_F(EngineOutput, AReadOnlyOutputFolderFailsCleanly)
{
    OutputTarget target;
    ScratchFolder locked;
    {
        // The inner block ends this object's life before the folder is listed and before
        // ScratchFolder goes out of scope.
        const faults::ReadOnlyFolder readOnly(locked.path());
        if (!readOnly.available()) {
            GTEST_SKIP() << "no way to make a folder read-only here (as root: no right to mount)";
        }
        target.folder = locked.path();
        // The system's reason is taken from the helper, because it depends on how the folder was
        // made read-only.
        EXPECT_EQ(failureOf([&] { execute("[R0]", m_inputs, target); }),
                  "Cannot create a file in the folder " + locked.path() + ": " + readOnly.refusal() +
                      "; choose another folder or make this one writable.");
    }
    EXPECT_TRUE(locked.entries().empty());
}

TEST_F(EngineOutput, ResultsTakeFreshNamesAndAnExplicitPathIsReplacedOnlyWhenAllowed)
{
    OutputTarget target;
    target.folder = m_folder.path();
    target.stem = "ahpResult";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // engine looks for a free name.
    std::ofstream(m_folder.file("ahpResult2.tif")) << "someone else's file";
    // There is no ahpResult3.tif, just a sidecar for one. A result under that name would have GDAL
    // read this foreign metadata as its own, so number 3 counts as taken.
    std::ofstream(m_folder.file("ahpResult3.tif.aux.xml")) << "<PAMDataset/>";
    EXPECT_EQ(execute("[R0]", m_inputs, target).path, m_folder.file("ahpResult1.tif"));
    // Number 1 is now used by the first run, 2 by the foreign file and 3 by the sidecar, which
    // leaves 4.
    EXPECT_EQ(execute("[R0] * 2", m_inputs, target).path, m_folder.file("ahpResult4.tif"));
    EXPECT_EQ(readRaster(m_folder.file("ahpResult1.tif")).cells[1], 2.0);
    EXPECT_EQ(readRaster(m_folder.file("ahpResult4.tif")).cells[1], 4.0);
    std::ifstream kept(m_folder.file("ahpResult2.tif"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's file");

    OutputTarget file;
    file.path = m_folder.file("ahpResult1.tif");
    // Without overwrite the run is refused, and the next check shows that the earlier result is
    // still readable with its old cells.
    EXPECT_EQ(failureOf([&] { execute("[R0] * 3", m_inputs, file); }),
              "The output file " + file.path + " already exists; choose another name or allow it to be replaced.");
    EXPECT_EQ(readRaster(file.path).cells[1], 2.0);

    // A sidecar left from the old raster would be read together with the new one and give outdated
    // statistics, so replacing the file must remove it too; the listing at the end no longer has
    // it.
    std::ofstream(file.path + ".aux.xml") << "<PAMDataset>stale statistics</PAMDataset>";
    file.overwrite = true;
    const ExecuteResult replaced = execute("[R0] * 3", m_inputs, file);
    EXPECT_EQ(replaced.path, file.path);
    EXPECT_EQ(readRaster(file.path).cells[1], 6.0);
    EXPECT_EQ(replaced.statistics.maximum, 27.0);
    EXPECT_EQ(m_folder.entries(),
              (std::vector<std::string>{"ahpResult1.tif", "ahpResult2.tif", "ahpResult3.tif.aux.xml", "ahpResult4.tif",
                                        "criterion.tif"}));
}

// A caller that stages its outputs itself (the study runner commits the result with the
// report and the quicklook) hands the engine a name in its own staging: the engine writes
// there directly, instead of staging once more inside it and moving the file twice.
TEST_F(EngineOutput, AStagedTargetIsWrittenInPlaceAndLeftForTheCallerToCommit)
{
    files::StagedFile staged(m_folder.file("result.tif"), files::Existing::Refuse);
    const std::filesystem::path stagedPath(staged.path());
    OutputTarget target;
    target.path = staged.path();
    target.staged = true;
    // Filled by the first progress call and left alone afterwards, since it is then no longer
    // empty. It records what the staging folder holds while the pass is running.
    std::vector<std::string> duringThePass;
    ExecuteOptions options;
    options.progress = [&](double) {
        if (duringThePass.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(stagedPath.parent_path())) {
                duringThePass.push_back(entry.path().filename().string());
            }
        }
        return true;
    };
    const ExecuteResult result = execute("[R0] * 2", m_inputs, target, options);
    EXPECT_EQ(result.path, staged.path());
    // The caller's file is the single entry: it already exists at the first progress call, and no
    // second temporary file or folder stands beside it.
    EXPECT_EQ(duringThePass, std::vector<std::string>{stagedPath.filename().string()});
    // The final name must stay unused until the caller commits, even though the engine has
    // finished.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("result.tif")));
    EXPECT_EQ(staged.commit(), m_folder.file("result.tif"));
    EXPECT_EQ(readRaster(m_folder.file("result.tif")).cells[1], 4.0);
}

TEST_F(EngineOutput, AnExpressionWithoutRastersFillsTheGridOfTheFirstBoundOne)
{
    OutputTarget target;
    target.path = m_folder.file("constant.tif");
    // The expression reads no cells, but the output still needs a size and a georeference, and
    // these come from the first bound raster.
    const ExecuteResult result = execute("(1 + 2) * 2", m_inputs, target);
    EXPECT_EQ(result.statistics.validCells, 512u * 512u);
    EXPECT_EQ(result.statistics.minimum, 6.0);
    EXPECT_EQ(result.statistics.maximum, 6.0);
    // Exactly zero, with no tolerance: 262144 equal cells must not pick up any rounding from the
    // mean.
    EXPECT_EQ(result.statistics.standardDeviation, 0.0);
    const RasterContents out = readRaster(target.path);
    EXPECT_EQ(out.geoTransform, readRaster(m_inputs[0].path).geoTransform);
    EXPECT_TRUE(std::all_of(out.cells.begin(), out.cells.end(), [](double cell) { return cell == 6.0; }));
}

// The failures share one output folder, so the single listing at the end shows whether any of them
// left something behind.
TEST_F(EngineOutput, FailuresCarryGdalsReasonAndLeaveNothingBehind)
{
    OutputTarget target;
    target.folder = m_folder.path();

    const std::string missing = failureOf([&] {
        execute("[R0] + [R1]", {m_inputs[0], {"R1", m_folder.file("gone.tif")}}, target);
    });
    // rfind with position 0 tests for a prefix. The text after it is GDAL's own, so only the
    // engine's opening words and the system's reason are checked.
    EXPECT_EQ(missing.rfind("Opening R1 (" + m_folder.file("gone.tif") + "): ", 0), 0u) << missing;
    EXPECT_NE(missing.find("No such file or directory"), std::string::npos) << missing;

    // A file cut short: its header is intact, its later tiles are not there.
    const std::string cut = m_folder.file("cut.tif");
    std::filesystem::copy_file(m_folder.file("criterion.tif"), cut);
    // Opening succeeds here, so the failure comes in the middle of the pass, when part of the
    // output may already have been written.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    const std::string unreadable = failureOf([&] { execute("[R0] + [R1]", {m_inputs[0], {"R1", cut}}, target); });
    // The block number is left open: several tiles are missing, and which one is reported first is
    // not part of the check.
    EXPECT_EQ(unreadable.rfind("Reading block ", 0), 0u) << unreadable;
    EXPECT_NE(unreadable.find(" of R1 (cut.tif): "), std::string::npos) << unreadable;

    // Positions count from 1: the bracket of [R2] is the eighth character of the expression.
    EXPECT_EQ(failureOf([&] { execute("[R0] + [R2]", m_inputs, target); }),
              "The map algebra expression uses [R2] at position 8, but no raster is bound under that name (bound: "
              "R0).");
    // Both bindings name the same file, yet they are still refused: the rule concerns the name and
    // not the path.
    EXPECT_EQ(failureOf([&] {
                  execute("[R0]", {m_inputs[0], m_inputs[0]}, target);
              }),
              "Two rasters are bound under the name R0; each name can be bound once.");
    // The constant needs no input, but without a raster there is no grid to fill.
    EXPECT_EQ(failureOf([&] { execute("1", {}, target); }),
              "No raster is bound to the map algebra operation; bind at least one raster.");

    RasterSpec complex;
    complex.type = GDT_CFloat32;
    complex.cells = std::vector<double>(9, 1);
    writeRaster(m_folder.file("complex.tif"), complex);
    EXPECT_EQ(failureOf([&] {
                  execute("[R0]", {{"R0", m_folder.file("complex.tif")}}, target);
              }),
              "R0 (complex.tif) holds complex cell values; map algebra reads integer and real rasters only.");

    // Just the criterion and the two rasters made by this test; gone.tif was not created by the
    // attempt to open it.
    EXPECT_EQ(m_folder.entries(), (std::vector<std::string>{"complex.tif", "criterion.tif", "cut.tif"}));
}

} // namespace
} // namespace tavimo::algebra

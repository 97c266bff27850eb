// Rasters of awkward content through `tavimo calc` and `tavimo run`: cells that are NaN or
// infinite in float inputs named by hand, inputs that are all no-data, a single cell, a
// single row of 100000 cells, and inputs whose no-data values differ.

#include "tests/faults/fault_support.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <limits>
#include <memory>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;
using gis::testing::Grid;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoData = -3.4028234663852886e+38; // the result's no-data value

// Reads band 1 as doubles, row by row. No-data cells come back as their stored number, which is
// why tests compare them with kNoData. A file that does not open records a failure and gives an
// empty vector, which the callers' size checks then catch as well.
std::vector<double> cellsOf(const fs::path& file)
{
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        ADD_FAILURE() << "cannot open " << file;
        return {};
    }
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    std::vector<double> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    EXPECT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height,
                                                  GDT_Float64, 0, 0, nullptr),
              CE_None);
    return cells;
}

TEST(RasterContent, NanAndInfinityInFloatInputsGiveNoDataNeverAFalseNumber)
{
    gis::testing::ScratchFolder scratch;
    Grid a;
    a.type = GDT_Float32;
    a.width = 6;
    a.height = 1;
    a.cells = {1, kNaN, kInf, -kInf, 2, 0};
    // Copying a keeps the 6 x 1 size, so cell i of one grid meets cell i of the other. The pairs
    // cover finite with finite, NaN or infinity on either side, opposite infinities, and zero with
    // zero.
    Grid b = a;
    b.type = GDT_Float64;
    b.cells = {2, 3, 4, kInf, kNaN, 0};
    const std::string aFile = gis::testing::writeGeoTiff(scratch.file("a.tif"), a);
    const std::string bFile = gis::testing::writeGeoTiff(scratch.file("b.tif"), b);

    struct Row {
        const char* expression;
        std::vector<double> cells;
    };
    // Any result that is not finite must become no-data, while a finite result from an infinite
    // input is kept. Infinity times 0 is NaN, so no-data; 1 / infinity is 0 and stays; 1 / 0 is
    // no-data. In the last row 2 * 1e300 * 1e300 overflows even a double, but 0 stays 0.
    const Row rows[] = {
        {"[A] + [B]", {3, kNoData, kNoData, kNoData, kNoData, 0}},
        {"[A] * 0", {0, kNoData, kNoData, kNoData, 0, 0}},
        {"[A] - [A]", {0, kNoData, kNoData, kNoData, 0, 0}},
        {"1 / [B]", {0.5, 1.0f / 3.0f, 0.25, 0, kNoData, kNoData}},
        {"[B] * 1e300 * 1e300", {kNoData, kNoData, kNoData, kNoData, kNoData, 0}},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        // Each expression gets its own file, r1.tif, r2.tif and so on, so no row can pass on the
        // output of an earlier one.
        const std::string output = scratch.file("r" + std::to_string(++index) + ".tif");
        const ProgramRun run = runTavimo({"calc", "--output", output, row.expression, "A=" + aFile, "B=" + bFile});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<double> cells = cellsOf(output);
        ASSERT_EQ(cells.size(), row.cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The expected value is narrowed to float and widened again, because 0.1 or 1/3
            // differs between the two types. kNoData is the lowest float, so it passes through
            // unchanged.
            EXPECT_EQ(cells[i], static_cast<double>(static_cast<float>(row.cells[i]))) << "cell " << i;
        }
        // The statistics printed are those of the finite cells only.
        EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
    }
}

// A study whose two criteria are the grids given, run with report and quicklook.
ProgramRun runStudy(const Study& study, const Grid& slope, const Grid& land)
{
    // These overwrite the rasters that Study's constructor wrote, under the names analysis.json
    // already lists, so the analysis needs no rewriting.
    gis::testing::writeGeoTiff(study.path("slope.tif").string(), slope);
    gis::testing::writeGeoTiff(study.path("land.tif").string(), land);
    return runTavimo({"run", study.analysis()});
}

TEST(RasterContent, AwkwardGridsRunToTheEndWithEveryOutput)
{
    struct Row {
        const char* grid;
        int width;
        int height;
        std::function<void(Grid& slope, Grid& land)> fill;
        std::string range; // what the run says of the result
    };
    const Row rows[] = {
        {"all no-data", 4, 3,
         [](Grid& slope, Grid& land) {
             slope.cells.assign(12, 0);
             land.cells.assign(12, -9999);
         },
         " (every cell is no-data)"},
        {"one cell", 1, 1,
         [](Grid& slope, Grid& land) {
             // The single judgement of 3 weighs slope 0.75 and land 0.25, so 4 and 8 give 3 + 2 =
             // 5, the value in the range text.
             slope.cells = {4};
             land.cells = {8};
         },
         " (minimum 5, maximum 5)"},
        {"one row of 100000 cells", 100000, 1,
         [](Grid& slope, Grid& land) {
             slope.cells.assign(100000, 4);
             land.cells.assign(100000, 8);
             slope.cells[99999] = 0; // no-data at the far end
         },
         " (minimum 5, maximum 5)"},
        {"one column of 100000 cells", 1, 100000,
         [](Grid& slope, Grid& land) {
             slope.cells.assign(100000, 4);
             land.cells.assign(100000, 8);
         },
         " (minimum 5, maximum 5)"},
        {"each input's no-data a valid value of the other", 3, 1,
         [](Grid& slope, Grid& land) {
             // Mixing up the two no-data values would show in the range: cell 0 would count as 8
             // and cell 2 as 4, giving minimum 4 and maximum 8.
             slope.noData = 8;
             slope.cells = {8, 4, 4};
             land.noData = 4;
             land.cells = {8, 8, 4};
         },
         " (minimum 5, maximum 5)"}, // only the middle cell is data in both
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.grid);
        Study study;
        Grid slope;
        slope.type = GDT_Byte;
        slope.width = row.width;
        slope.height = row.height;
        slope.noData = 0;
        Grid land = slope;
        land.type = GDT_Int16;
        land.noData = -9999;
        // fill comes after the defaults, so that a row can replace the no-data values as well as
        // set the cells.
        row.fill(slope, land);
        const ProgramRun run = runStudy(study, slope, land);
        ASSERT_EQ(run.status, 0) << run.err;
        // The newline at the end pins the whole line, so nothing may follow the range.
        EXPECT_NE(run.out.find("Wrote " + study.out("result.tif").string() + row.range + "\n"), std::string::npos)
            << run.out;
        EXPECT_EQ(cellsOf(study.out("result.tif")).size(), static_cast<std::size_t>(row.width) * row.height);
        EXPECT_TRUE(fs::exists(study.out("result.txt")));
        // Loading the picture shows that it decodes as a PNG, which its mere existence would not.
        QImage quicklook(QString::fromStdString(study.out("result.png").string()), "PNG");
        EXPECT_FALSE(quicklook.isNull());
    }
}

} // namespace
} // namespace tavimo::faults

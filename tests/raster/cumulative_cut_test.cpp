#include "raster/cumulative_cut.h"

#include "algebra/engine.h"
#include "algebra/stored_histogram.h"
#include "tests/gis/test_data.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace tavimo::gis {
namespace {

using testing::Grid;
using testing::ScratchFolder;

TEST(CumulativeCut, LeavesTheLowestAndHighestTwoPercentOut)
{
    // 100 cells: one low and one high outlier around 98 values from 100 to 197.
    std::vector<double> spread{1, 250};
    for (int i = 0; i < 98; ++i) {
        spread.push_back(100 + i);
    }
    std::vector<double> realSpread;
    for (int i = 0; i < 100; ++i) {
        realSpread.push_back(i == 0 ? -1000.0 : i == 99 ? 1000.0 : i * 0.5);
    }
    struct Row {
        const char* name;
        GDALDataType type;
        std::vector<double> cells;
        std::optional<double> noData;
        std::optional<raster::ValueRange> cut;
        // Statistics stored as approximate, as a sample or an overview gives them.
        std::optional<raster::ValueRange> approximate = std::nullopt;
    };
    const Row rows[] = {
        // 2 % of 100 is 2 cells: the outlier and the first value of the spread.
        {"integer cells, one bucket per value", GDT_Byte, spread, std::nullopt, raster::ValueRange{101, 196}},
        {"no-data is not counted", GDT_Byte, {5, 255, 6, 255, 7}, 255.0, raster::ValueRange{5, 7}},
        {"one value", GDT_Int16, {42, 42, 42, 42}, std::nullopt, raster::ValueRange{42, 42}},
        {"every cell no-data", GDT_Byte, {0, 0, 0, 0}, 0.0, std::nullopt},
        // 1000 buckets of 2 over -1000 .. 1000: the cut is the outer edge of the buckets of
        // the 2 % and 98 % points, 0.5 and 48.5.
        {"real cells", GDT_Float32, realSpread, std::nullopt, raster::ValueRange{0, 50}},
        // No bound of the cells, unlike exact ones: the cut is the cells' own, as QGIS's.
        {"approximate statistics narrower than the cells", GDT_Byte, spread, std::nullopt, raster::ValueRange{101, 196},
         raster::ValueRange{120, 180}},
        {"approximate statistics of real cells", GDT_Float32, realSpread, std::nullopt, raster::ValueRange{0, 50},
         raster::ValueRange{-10, 10}},
    };
    ScratchFolder scratch;
    int file = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Grid grid;
        grid.type = row.type;
        grid.width = static_cast<int>(row.cells.size());
        grid.height = 1;
        grid.cells = row.cells;
        grid.noData = row.noData;
        const std::string path = testing::writeGeoTiff(scratch.file(std::to_string(++file) + ".tif"), grid);
        if (row.approximate) {
            GDALDataset* dataset = GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE);
            ASSERT_NE(dataset, nullptr);
            GDALRasterBand* band = dataset->GetRasterBand(1);
            band->SetStatistics(row.approximate->minimum, row.approximate->maximum, 0, 1);
            band->SetMetadataItem("STATISTICS_APPROXIMATE", "YES");
            GDALClose(dataset);
        }
        const auto raster = raster::Raster::open(path);
        const auto cut = raster::cumulativeCutRange(*raster, 1);
        ASSERT_EQ(cut.has_value(), row.cut.has_value());
        if (cut) {
            EXPECT_DOUBLE_EQ(cut->minimum, row.cut->minimum);
            EXPECT_DOUBLE_EQ(cut->maximum, row.cut->maximum);
        }
    }
}

// Cells spread evenly over 1 .. 9 in a random order, so that an overview's averages of
// them all lie near 5. Big enough for the approximate path, and with averaged overviews
// (as the engine's results and gdaladdo's have): the cut must still describe the cells,
// both from their own blocks and from the histogram stored with the file.
TEST(CumulativeCut, DescribesTheCellsNotTheAveragesOfTheOverviews)
{
    constexpr int kSide = 2100; // 4.4 million cells: more than are read whole
    Grid grid;
    grid.type = GDT_Float32;
    grid.width = kSide;
    grid.height = kSide;
    grid.geoTransform = {0, 1, 0, kSide, 0, -1};
    grid.cells.resize(static_cast<std::size_t>(kSide) * kSide);
    std::uint32_t state = 12345;
    for (double& cell : grid.cells) {
        state = state * 1664525u + 1013904223u;
        cell = 1 + 8 * (state >> 8) / static_cast<double>(1u << 24);
    }
    std::vector<double> sorted = grid.cells;
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted[sorted.size() * 2 / 100];
    const double high = sorted[sorted.size() * 98 / 100];

    ScratchFolder scratch;
    const std::string plain = testing::writeGeoTiff(scratch.file("cells.tif"), grid);
    {
        GDALDataset* dataset = GDALDataset::Open(plain.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE);
        ASSERT_NE(dataset, nullptr);
        const int levels[] = {2, 4, 8, 16, 32, 64};
        ASSERT_EQ(dataset->BuildOverviews("AVERAGE", 6, levels, 0, nullptr, nullptr, nullptr), CE_None);
        GDALClose(dataset);
    }
    const std::string withHistogram = scratch.file("stored.tif");
    std::filesystem::copy_file(plain, withHistogram);
    {
        // A histogram stored with the file wins: here one of 1 .. 9 in 8 buckets, whose 2 %
        // point lies in the second bucket and 98 % point in the seventh.
        GDALDataset* dataset = GDALDataset::Open(withHistogram.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE);
        ASSERT_NE(dataset, nullptr);
        algebra::storeHistogram(*dataset->GetRasterBand(1), {1, 9, {1, 10, 20, 20, 20, 20, 8, 1}});
        GDALClose(dataset);
    }
    const std::string namesBefore = [&] {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    }();

    const auto sampled = raster::cumulativeCutRange(*raster::Raster::open(plain), 1);
    ASSERT_TRUE(sampled.has_value());
    EXPECT_NEAR(sampled->minimum, low, 0.01 * low);
    EXPECT_NEAR(sampled->maximum, high, 0.01 * high);
    const auto stored = raster::cumulativeCutRange(*raster::Raster::open(withHistogram), 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_DOUBLE_EQ(stored->minimum, 2);
    EXPECT_DOUBLE_EQ(stored->maximum, 8);
    // Reading the cut leaves nothing beside the user's files.
    std::string namesAfter;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        namesAfter += entry.path().filename().string() + " ";
    }
    EXPECT_EQ(namesAfter, namesBefore);
}

} // namespace
} // namespace tavimo::gis

#include "gis/cumulative_cut.h"

#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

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
        std::optional<ValueRange> cut;
    };
    const Row rows[] = {
        // 2 % of 100 is 2 cells: the outlier and the first value of the spread.
        {"integer cells, one bucket per value", GDT_Byte, spread, std::nullopt, ValueRange{101, 196}},
        {"no-data is not counted", GDT_Byte, {5, 255, 6, 255, 7}, 255.0, ValueRange{5, 7}},
        {"one value", GDT_Int16, {42, 42, 42, 42}, std::nullopt, ValueRange{42, 42}},
        {"every cell no-data", GDT_Byte, {0, 0, 0, 0}, 0.0, std::nullopt},
        // 1000 buckets of 2 over -1000 .. 1000: the cut is the outer edge of the buckets of
        // the 2 % and 98 % points, 0.5 and 48.5.
        {"real cells", GDT_Float32, realSpread, std::nullopt, ValueRange{0, 50}},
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
        const auto raster = Raster::open(testing::writeGeoTiff(scratch.file(std::to_string(++file) + ".tif"), grid));
        const auto cut = cumulativeCutRange(*raster, 1);
        ASSERT_EQ(cut.has_value(), row.cut.has_value());
        if (cut) {
            EXPECT_DOUBLE_EQ(cut->minimum, row.cut->minimum);
            EXPECT_DOUBLE_EQ(cut->maximum, row.cut->maximum);
        }
    }
}

} // namespace
} // namespace tavimo::gis

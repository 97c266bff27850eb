// The counts of a result's cells in power-of-two buckets, gathered tile by tile while the
// engine writes them: every finite cell that is not no-data is counted once, in the bucket
// that holds it, whatever the values' sign, the row's width or the tile's row stride.

#include "algebra/cell_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavimo::algebra {
namespace {

constexpr float kNoData = -std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Tile {
    std::vector<float> cells; // row-major, `stride` cells a row
    std::size_t stride;
    int width;
    int height;
};

struct HistogramCase {
    const char* name;
    std::vector<Tile> tiles; // added in turn
};

// Each cell counted where the buckets say it lies, computed without the histogram's own
// arithmetic: (cell - low) / width, rounded down.
std::vector<std::uint64_t> countsByHand(const std::vector<Tile>& tiles, const ValueHistogram& histogram)
{
    std::vector<std::uint64_t> counts(histogram.counts.size());
    const double width = (histogram.high - histogram.low) / static_cast<double>(histogram.counts.size());
    for (const Tile& tile : tiles) {
        for (int row = 0; row < tile.height; ++row) {
            for (int column = 0; column < tile.width; ++column) {
                const float cell = tile.cells[static_cast<std::size_t>(row) * tile.stride + column];
                if (cell != kNoData && std::isfinite(cell)) {
                    ++counts.at(static_cast<std::size_t>(std::floor((cell - histogram.low) / width)));
                }
            }
        }
    }
    return counts;
}

// A row of `width` cells from `first` in steps of `step`.
Tile row(float first, float step, int width)
{
    Tile tile{{}, static_cast<std::size_t>(width), width, 1};
    for (int i = 0; i < width; ++i) {
        tile.cells.push_back(first + step * static_cast<float>(i));
    }
    return tile;
}

TEST(CellHistogram, CountsEveryFiniteCellInTheBucketHoldingIt)
{
    const HistogramCase cases[] = {
        {"values across zero, down to bucket edges", {row(-3.0F, 0.25F, 29)}},
        {"negative values only", {row(-1000.5F, 0.125F, 77)}},
        {"one value, many times", {{std::vector<float>(300, 4.25F), 300, 300, 1}}},
        {"no-data, infinities and NaN left out",
         {{{1.5F, kNoData, kInfinity, -kInfinity, kNaN, 2.5F, kNoData, -0.0F, 0.0F, 7.0F, 3.0F}, 11, 11, 1}}},
        {"rows shorter than the stride: the cells beyond are not the tile's",
         {{{1, 2, 3, 999, 999, 4, 5, 6, -999, -999, 7, 8, 9, 1e30F, -1e30F}, 5, 3, 3}}},
        {"a later tile widens the buckets", {row(0.0F, 0.001F, 40), row(-500.0F, 37.0F, 33), row(1e6F, 1.0F, 9)}},
        {"tiny values near a float's spacing", {row(1e-30F, 1e-37F, 50)}},
    };
    for (const HistogramCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CellHistogram histogram;
        std::uint64_t finite = 0;
        for (const Tile& tile : testCase.tiles) {
            histogram.addCells(tile.cells.data(), tile.stride, tile.width, tile.height, kNoData);
            for (int r = 0; r < tile.height; ++r) {
                for (int c = 0; c < tile.width; ++c) {
                    const float cell = tile.cells[static_cast<std::size_t>(r) * tile.stride + c];
                    finite += cell != kNoData && std::isfinite(cell) ? 1 : 0;
                }
            }
        }
        const ValueHistogram result = histogram.result();
        ASSERT_FALSE(result.counts.empty());
        ASSERT_LE(result.counts.size(), 2048u);
        EXPECT_EQ(result.counts, countsByHand(testCase.tiles, result));
        std::uint64_t total = 0;
        for (const std::uint64_t count : result.counts) {
            total += count;
        }
        EXPECT_EQ(total, finite);
        EXPECT_NE(result.counts.front(), 0u); // the buckets start at the least cell
        EXPECT_NE(result.counts.back(), 0u);  // and end at the greatest
    }
}

TEST(CellHistogram, ATileOfNothingCountedLeavesItEmpty)
{
    const std::vector<float> cells = {kNoData, kNaN, kInfinity, kNoData};
    CellHistogram histogram;
    histogram.addCells(cells.data(), 2, 2, 2, kNoData);
    EXPECT_TRUE(histogram.result().counts.empty());
}

TEST(CellHistogram, MergedWorkersCountAsOne)
{
    const Tile first = row(-20.0F, 0.75F, 61);
    const Tile second = row(3.0F, 1.5F, 45);
    CellHistogram one;
    one.addCells(first.cells.data(), first.stride, first.width, 1, kNoData);
    one.addCells(second.cells.data(), second.stride, second.width, 1, kNoData);
    CellHistogram left;
    CellHistogram right;
    left.addCells(first.cells.data(), first.stride, first.width, 1, kNoData);
    right.addCells(second.cells.data(), second.stride, second.width, 1, kNoData);
    right.merge(left);
    EXPECT_EQ(right.result().counts, one.result().counts);
    EXPECT_EQ(right.result().low, one.result().low);
    EXPECT_EQ(right.result().high, one.result().high);
}

} // namespace
} // namespace tavimo::algebra

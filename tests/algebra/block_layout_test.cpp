// The bands the engine cuts the grid into, chosen from the inputs' block layouts: every
// input block read once where the memory budget allows, and where it does not, the layout
// that reads fewer blocks twice.

#include "algebra/block_layout.h"
#include "algebra/input_raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

// An Int16 criterion of `size` x `size` cells in blocks of `blockWidth` x `blockHeight`.
InputRaster criterion(int size, int blockWidth, int blockHeight)
{
    InputRaster input;
    input.grid.width = size;
    input.grid.height = size;
    input.cellType = CellType::Int16;
    input.blockWidth = blockWidth;
    input.blockHeight = blockHeight;
    return input;
}

struct BandCase {
    const char* name;
    int size;
    std::vector<std::pair<int, int>> blocks; // of each input; a width of 0: strips across the raster
    int bandWidth;                           // 0: the raster's width
    int bandHeight;
};

TEST(BlockLayout, BandsFollowTheInputsBlocksWithinTheMemoryBudget)
{
    const BandCase cases[] = {
        {"uniform tiles of 256: narrower bands, one tile high", 8000, {{256, 256}, {256, 256}, {256, 256}}, 4864, 256},
        {"one-row strips: the whole width", 8000, {{0, 1}, {0, 1}}, 0, 256},
        {"tiles of 512 with tiles of 256: bands of whole tiles of 512", 8000, {{512, 512}, {256, 256}}, 3072, 512},
        // Ten inputs of 8000 columns do not fit 512 rows high across the whole width: cutting
        // two inputs' tiles of 512 in two reads fewer blocks again than reading six inputs'
        // strips once for each band across.
        {"many strips, few tiles of 512: whole width, lower",
         8000,
         {{0, 1}, {0, 1}, {512, 512}, {256, 256}, {0, 1}, {0, 1}, {512, 512}, {256, 256}, {0, 1}, {0, 1}},
         0,
         256},
        // The other way round: many tall tiles, one input in strips.
        {"many tiles of 512, one input in strips: narrower bands of the full height",
         8000,
         {{0, 1},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512},
          {512, 512}},
         4608,
         512},
    };
    for (const BandCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<InputRaster> inputs;
        for (const auto& [width, height] : row.blocks) {
            inputs.push_back(criterion(row.size, width == 0 ? row.size : width, height));
        }
        std::vector<const InputRaster*> read;
        for (const InputRaster& input : inputs) {
            read.push_back(&input);
        }
        const BlockLayout layout = BlockLayout::choose(row.size, row.size, read);
        const int expectedWidth = row.bandWidth == 0 ? row.size : std::min(row.bandWidth, row.size);
        EXPECT_EQ(layout.windowWidth(), expectedWidth);
        EXPECT_EQ(layout.windowHeight(), row.bandHeight);
        // Within the budget of one band, inputs and output together.
        EXPECT_LE(layout.windowCells() * (sizeof(float) + 2 * inputs.size()), kMaximumBandBytes);
    }
}

} // namespace
} // namespace tavimo::algebra

/*
 * Chooses a window size from the block sizes of the inputs and divides the raster into a grid of
 * such windows. Only the sizes and the column and row counts are stored; each window is computed
 * from its index, so windows can be requested in any order.
 */
#include "gis/algebra/block_layout.h"

#include <algorithm>

namespace tavimo::gis::algebra {

// The counts round up so that a partial window covers the remainder: 1000 cells in windows of 256
// give 1255 / 256 = 4 columns. Window sizes must be positive.
BlockLayout::BlockLayout(int rasterWidth, int rasterHeight, int windowWidth, int windowHeight)
    : m_rasterWidth(rasterWidth),
      m_rasterHeight(rasterHeight),
      m_windowWidth(windowWidth),
      m_windowHeight(windowHeight),
      m_columns((rasterWidth + windowWidth - 1) / windowWidth),
      m_rows((rasterHeight + windowHeight - 1) / windowHeight)
{
}

namespace {

// Stored in strips of whole rows that a tile-sized window would cut.
bool storedInStrips(const InputRaster& input)
{
    return input.blockWidth == input.grid.width && input.grid.width > kOutputTileSize &&
           input.blockHeight < kOutputTileSize;
}

} // namespace

BlockLayout BlockLayout::choose(int rasterWidth, int rasterHeight, const std::vector<const InputRaster*>& inputs)
{
    if (!inputs.empty()) {
        const int width = inputs.front()->blockWidth;
        const int height = inputs.front()->blockHeight;
        const bool shared = std::all_of(inputs.begin(), inputs.end(), [&](const InputRaster* input) {
            return input->blockWidth == width && input->blockHeight == height;
        });
        // Zero is a multiple of the tile size too, so the positive tests keep a zero divisor out
        // of the constructor. Blocks of 1024 x 1024 just meet the cell limit.
        if (shared && width > 0 && height > 0 && width % kOutputTileSize == 0 && height % kOutputTileSize == 0 &&
            static_cast<long>(width) * height <= kMaximumWindowCells) {
            return {rasterWidth, rasterHeight, width, height};
        }
    }
    if (std::any_of(inputs.begin(), inputs.end(), [](const InputRaster* input) { return storedInStrips(*input); })) {
        // A power of two, so that windows never straddle a row of output tiles.
        int rows = kOutputTileSize;
        // A width of 1000 halves 256 rows to 128 and then 64, as 64000 cells fit in 65536; very
        // wide rasters stop at one row, even above the limit.
        while (rows > 1 && static_cast<long>(rows) * rasterWidth > kRowWindowCells) {
            rows /= 2;
        }
        return {rasterWidth, rasterHeight, rasterWidth, rows};
    }
    return {rasterWidth, rasterHeight, kOutputTileSize, kOutputTileSize};
}

BlockWindow BlockLayout::window(std::size_t index) const
{
    // The index must be below windowCount(). On a 1000 x 600 raster with 256-cell tiles, index 7
    // is column 3, row 1: x 768, y 256, width cut to 232, height 256.
    BlockWindow window;
    window.index = index;
    window.x = static_cast<int>(index % static_cast<std::size_t>(m_columns)) * m_windowWidth;
    window.y = static_cast<int>(index / static_cast<std::size_t>(m_columns)) * m_windowHeight;
    window.width = std::min(m_windowWidth, m_rasterWidth - window.x);
    window.height = std::min(m_windowHeight, m_rasterHeight - window.y);
    return window;
}

} // namespace tavimo::gis::algebra

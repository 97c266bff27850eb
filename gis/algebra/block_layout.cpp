#include "gis/algebra/block_layout.h"

#include "gis/algebra/cell_type.h"

#include <algorithm>
#include <numeric>

namespace tavimo::gis::algebra {

BlockLayout::BlockLayout(int rasterWidth, int rasterHeight, int windowWidth, int windowHeight, int tileSize)
    : m_rasterWidth(rasterWidth),
      m_rasterHeight(rasterHeight),
      m_windowWidth(windowWidth),
      m_windowHeight(windowHeight),
      m_columns((rasterWidth + windowWidth - 1) / windowWidth),
      m_rows((rasterHeight + windowHeight - 1) / windowHeight),
      m_tileSize(tileSize)
{
}

namespace {

// Bands are never taller than this many rows (or one tile), whatever the inputs' blocks.
constexpr int kMostBandRows = 1024;

// The smallest multiple of `size` that `block` divides, if it is at most `most`; else `size`.
int multipleCovering(int size, int block, int most)
{
    if (block <= 0) {
        return size;
    }
    const long both = std::lcm(static_cast<long>(size), static_cast<long>(block));
    return both <= most ? static_cast<int>(both) : size;
}

} // namespace

BlockLayout BlockLayout::choose(int rasterWidth, int rasterHeight, const std::vector<const InputRaster*>& inputs,
                                int tileSize)
{
    const int tile = tileSize;
    int height = tile;
    std::size_t bytesPerCell = sizeof(float); // the output's cells
    for (const InputRaster* input : inputs) {
        height = multipleCovering(height, std::min(input->blockHeight, rasterHeight), std::max(tile, kMostBandRows));
        bytesPerCell += cellBytes(input->cellType);
    }
    // No taller than the raster needs, in whole tiles.
    height = std::min(height, std::max(tile, (rasterHeight + tile - 1) / tile * tile));
    const bool strips = std::any_of(inputs.begin(), inputs.end(), [&](const InputRaster* input) {
        return input->blockWidth >= rasterWidth && rasterWidth > tile;
    });
    const std::size_t widest = (strips ? kMaximumBandBytes : kTiledBandBytes) /
                               (bytesPerCell * static_cast<std::size_t>(height));
    if (static_cast<std::size_t>(rasterWidth) <= widest) {
        return {rasterWidth, rasterHeight, rasterWidth, height, tile};
    }
    // Whole tiles of every tiled input across, as many as fit.
    int unit = tile;
    for (const InputRaster* input : inputs) {
        if (input->blockWidth < rasterWidth) {
            unit = multipleCovering(unit, input->blockWidth, 4 * tile);
        }
    }
    const int width = std::max(unit, static_cast<int>(widest / static_cast<std::size_t>(unit)) * unit);
    return {rasterWidth, rasterHeight, std::min(width, rasterWidth), height, tile};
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

#include "algebra/block_layout.h"

#include "algebra/cell_type.h"

#include <algorithm>
#include <numeric>

namespace tavimo::algebra {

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

// How many times over, beyond once, an input's blocks are read when the bands are `height`
// rows high: blocks taller than a band are read by every band they cross, and blocks that a
// band's edge cuts are read by the two bands on either side.
double rereadsAcrossRows(const InputRaster& input, int height)
{
    const int block = input.blockHeight;
    if (block <= 0 || height % block == 0) {
        return 0;
    }
    return block > height ? static_cast<double>(block) / height - 1 : static_cast<double>(block) / height;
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
    const auto isStriped = [&](const InputRaster* input) {
        return input->blockWidth >= rasterWidth && rasterWidth > tile;
    };
    const bool strips = std::any_of(inputs.begin(), inputs.end(), isStriped);
    const std::size_t budget = strips ? kMaximumBandBytes : kTiledBandBytes;
    const std::size_t widest = budget / (bytesPerCell * static_cast<std::size_t>(height));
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
    const int width = std::min(std::max(unit, static_cast<int>(widest / static_cast<std::size_t>(unit)) * unit),
                               rasterWidth);
    if (strips) {
        // Bands narrower than the raster read every strip once for each band across it; lower
        // bands of the whole width cut the taller blocks of other inputs instead. Whichever
        // reads (and, compressed, decodes) fewer blocks again wins: strips read once matter
        // most when the strips are many and the tall blocks few.
        const int lower = std::min(height - tile,
                                   static_cast<int>(budget / (bytesPerCell * static_cast<std::size_t>(rasterWidth))) /
                                       tile * tile);
        if (lower >= tile) {
            const int bandsAcross = (rasterWidth + width - 1) / width;
            double acrossColumns = 0;
            double acrossRows = 0;
            for (const InputRaster* input : inputs) {
                acrossColumns += isStriped(input) ? bandsAcross - 1 : 0;
                acrossRows += rereadsAcrossRows(*input, lower);
            }
            if (acrossRows < acrossColumns) {
                return {rasterWidth, rasterHeight, rasterWidth, lower, tile};
            }
        }
    }
    return {rasterWidth, rasterHeight, width, height, tile};
}

BlockWindow BlockLayout::window(std::size_t index) const
{
    BlockWindow window;
    window.index = index;
    window.x = static_cast<int>(index % static_cast<std::size_t>(m_columns)) * m_windowWidth;
    window.y = static_cast<int>(index / static_cast<std::size_t>(m_columns)) * m_windowHeight;
    window.width = std::min(m_windowWidth, m_rasterWidth - window.x);
    window.height = std::min(m_windowHeight, m_rasterHeight - window.y);
    return window;
}

} // namespace tavimo::algebra

#pragma once

// How the engine cuts the grid into the bands it reads, evaluates and writes as units.
//
// A band is a rectangle of whole output tiles, chosen from the block layouts of all inputs
// at once: as high as the tallest input block that fits (so a tile or a strip is never cut
// between two bands), and, when an input is stored in strips, the whole width if that fits
// the memory budget (so a strip is decoded once, not once for every tile it crosses); when it
// does not fit, the whole width at a lower height if that reads fewer blocks twice (taller
// tiles cut in two) than narrower bands would (every strip read once for each band across).
// Every input block is then read and decoded once, or as few times as the budget allows,
// whatever mix of strips and tiles the inputs are stored in.

#include "algebra/input_raster.h"

#include <cstddef>
#include <vector>

namespace tavimo::algebra {

// The output's tiles are square, of this many cells a side unless the output format says
// otherwise.
inline constexpr int kOutputTileSize = 256;

// A band never holds more than this, inputs and output together, so that a few bands in
// flight keep the engine's memory bounded whatever the rasters' size.
inline constexpr std::size_t kMaximumBandBytes = std::size_t{56} << 20;

// Without inputs in strips, bands of about this much: small bands keep the writer busy from
// the start and memory low; tiles are read once whatever the band's width.
inline constexpr std::size_t kTiledBandBytes = std::size_t{12} << 20;

// One band of the grid: cells [x, x + width) x [y, y + height). Bands at the right and
// bottom edges are cut by the raster's edge.
struct BlockWindow {
    std::size_t index = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class BlockLayout {
public:
    // Bands of the given size (multiples of the tile size, or the raster's whole width),
    // row by row, over output tiles of `tileSize` cells a side.
    BlockLayout(int rasterWidth, int rasterHeight, int windowWidth, int windowHeight, int tileSize = kOutputTileSize);

    // The bands for reading `inputs` (their cell types and natural blocks) into output tiles
    // of `tileSize` cells a side.
    static BlockLayout choose(int rasterWidth, int rasterHeight, const std::vector<const InputRaster*>& inputs,
                              int tileSize = kOutputTileSize);

    int tileSize() const { return m_tileSize; }

    int windowWidth() const { return m_windowWidth; } // the row stride of every band buffer
    int windowHeight() const { return m_windowHeight; }
    std::size_t windowCells() const { return static_cast<std::size_t>(m_windowWidth) * m_windowHeight; }
    std::size_t windowCount() const { return static_cast<std::size_t>(m_columns) * m_rows; }
    BlockWindow window(std::size_t index) const;

    int rasterWidth() const { return m_rasterWidth; }
    int rasterHeight() const { return m_rasterHeight; }

    // The output tiles across and down the whole raster.
    int tileColumns() const { return (m_rasterWidth + m_tileSize - 1) / m_tileSize; }
    int tileRows() const { return (m_rasterHeight + m_tileSize - 1) / m_tileSize; }

private:
    int m_rasterWidth;
    int m_rasterHeight;
    int m_windowWidth;
    int m_windowHeight;
    int m_columns;
    int m_rows;
    int m_tileSize;
};

} // namespace tavimo::algebra

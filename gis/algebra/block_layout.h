#pragma once

// How the engine cuts the grid into the windows it reads, evaluates and writes as units.

#include "gis/algebra/input_raster.h"

#include <cstddef>
#include <vector>

namespace tavimo::gis::algebra {

// The output's tiles are square, of this many cells a side.
inline constexpr int kOutputTileSize = 256;

// Windows never hold more cells than this, whatever the inputs' blocks (1 Mi cells: 8 MiB
// of a Float64 input).
inline constexpr long kMaximumWindowCells = 1L << 20;

// Rows of the whole width are gathered into windows of about this many cells (as many as
// one output tile), whole rows at least.
inline constexpr long kRowWindowCells = 1L << 16;

// One window of the grid: cells [x, x + width) x [y, y + height). Windows at the right and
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
    // Windows of the given size, row by row: either whole output tiles (multiples of
    // kOutputTileSize), or the whole width and a divisor of kOutputTileSize rows.
    BlockLayout(int rasterWidth, int rasterHeight, int windowWidth, int windowHeight);

    // - The inputs' own block when they all share one that is made of whole output tiles and
    //   is not too large, so that every read is one block of every input.
    // - Rows of the whole width when an input is stored in strips of whole rows (GDAL's
    //   default for GeoTIFF): read as tiles, each strip would be read again for every
    //   window across the raster.
    // - Otherwise one output tile.
    static BlockLayout choose(int rasterWidth, int rasterHeight, const std::vector<const InputRaster*>& inputs);

    // True when the windows are bands of whole rows rather than whole output tiles.
    bool windowsAreRows() const
    {
        return m_windowWidth % kOutputTileSize != 0 || m_windowHeight % kOutputTileSize != 0;
    }

    int windowWidth() const { return m_windowWidth; } // the row stride of every window buffer
    int windowHeight() const { return m_windowHeight; }
    std::size_t windowCells() const { return static_cast<std::size_t>(m_windowWidth) * m_windowHeight; }
    std::size_t windowCount() const { return static_cast<std::size_t>(m_columns) * m_rows; }
    BlockWindow window(std::size_t index) const;

    int rasterWidth() const { return m_rasterWidth; }
    int rasterHeight() const { return m_rasterHeight; }

private:
    int m_rasterWidth;
    int m_rasterHeight;
    int m_windowWidth;
    int m_windowHeight;
    int m_columns;
    int m_rows;
};

} // namespace tavimo::gis::algebra

/*
 * Records which cells of a grid the exclusion rules left out, one tile at a time, and answers the
 * same question later for runs of cells. Workers call record() for separate tiles and share only
 * two atomics, the bytes of bits taken and the flag that the bound was passed. excludedCells()
 * then rebuilds the flags from each tile's kind and the caller's own no-result flags, which is why
 * it has meaning only once every tile is recorded and complete() is true.
 */
#include "algebra/excluded_tiles.h"

#include "algebra/compiled_expression.h"
#include "algebra/vector_loop.h"

#include <algorithm>

namespace tavimo::algebra {

// Both tile counts round up, so a part tile at the right or bottom edge gets an entry: 1000 cells
// in tiles of 256 give (1000 + 255) / 256 = 4 columns.
ExcludedTiles::ExcludedTiles(int width, int height, int tileSize, std::size_t mostBytes)
    : m_width(width),
      m_height(height),
      m_tileSize(tileSize),
      m_columns((width + tileSize - 1) / tileSize),
      m_mostBytes(mostBytes),
      m_tiles(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>((height + tileSize - 1) / tileSize))
{
}

void ExcludedTiles::record(int column, int row, const std::uint8_t* excluded, const std::uint8_t* noData,
                           std::size_t stride, int across, int down)
{
    // Or-ed over the cells without a branch, so that the loop runs in vector registers.
    unsigned anyExcluded = 0;
    unsigned anyEmptyKept = 0; // a cell without a result that no rule excluded
    for (int y = 0; y < down; ++y) {
        const std::uint8_t* out = excluded + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* empty = noData + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < across; ++x) {
            anyExcluded |= out[x];
            anyEmptyKept |= empty[x] & (out[x] ^ 1U);
        }
    }
    Tile& tile =
        m_tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column)];
    if (!anyExcluded) {
        tile.kind = Kind::NoneExcluded;
        return;
    }
    // This kind keeps no bits, because excludedCells() returns the no-result flags in their place.
    // That holds only if an excluded cell is also flagged in noData.
    if (!anyEmptyKept) {
        tile.kind = Kind::EveryEmptyExcluded;
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(m_tileSize) * static_cast<std::size_t>(m_tileSize);
    const std::size_t bytes = (cells + 63) / 64 * sizeof(std::uint64_t);
    // fetch_add returns the total before this tile, so each worker judges its own sum. A tile of
    // 256 a side asks for 1024 words, 8192 bytes. Past the bound the tile keeps its default kind,
    // which complete() then tells callers not to read.
    if (m_bytes.fetch_add(bytes) + bytes > m_mostBytes) {
        m_overBound.store(true);
        return;
    }
    tile.kind = Kind::ByCell;
    tile.bits.assign((cells + 63) / 64, 0);
    for (int y = 0; y < down; ++y) {
        const std::uint8_t* out = excluded + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < across; ++x) {
            // Bits are laid out by the full tile size, not by `across`, so edge tiles are indexed
            // like whole ones.
            const std::size_t bit = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_tileSize) +
                                    static_cast<std::size_t>(x);
            tile.bits[bit / 64] |= static_cast<std::uint64_t>(out[x] != 0) << (bit % 64);
        }
    }
}

TAVIMO_VECTOR_LOOP void ExcludedTiles::emptyCells(const float* cells, std::size_t count, std::uint8_t* empty)
{
    for (std::size_t c = 0; c < count; ++c) {
        empty[c] = cells[c] == kOutputNoDataCell ? 1 : 0;
    }
}

void ExcludedTiles::excludedCells(int x, int y, std::size_t count, const std::uint8_t* noData,
                                  std::uint8_t* excluded) const
{
    const auto rowOfTiles = static_cast<std::size_t>(y / m_tileSize) * static_cast<std::size_t>(m_columns);
    const auto line = static_cast<std::size_t>(y % m_tileSize) * static_cast<std::size_t>(m_tileSize);
    std::size_t c = 0;
    while (c < count) {
        const int cellX = x + static_cast<int>(c);
        const Tile& tile = m_tiles[rowOfTiles + static_cast<std::size_t>(cellX / m_tileSize)];
        const int inTile = cellX % m_tileSize;
        // A run stops at the tile's edge: with tiles of 256, 20 cells from x = 250 are read as 6
        // and then 14.
        const std::size_t run = std::min(count - c, static_cast<std::size_t>(m_tileSize - inTile));
        switch (tile.kind) {
        case Kind::NoneExcluded:
            std::fill(excluded + c, excluded + c + run, std::uint8_t{0});
            break;
        case Kind::EveryEmptyExcluded:
            std::copy(noData + c, noData + c + run, excluded + c);
            break;
        case Kind::ByCell:
            for (std::size_t k = 0; k < run; ++k) {
                const std::size_t bit = line + static_cast<std::size_t>(inTile) + k;
                excluded[c + k] = static_cast<std::uint8_t>((tile.bits[bit / 64] >> (bit % 64)) & 1U);
            }
            break;
        }
        c += run;
    }
}

} // namespace tavimo::algebra

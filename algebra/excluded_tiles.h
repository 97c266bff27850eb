#pragma once

// Where a pass's exclusion rules left cells out, tile by tile, kept for the class raster made
// from its result after it: where every cell a tile holds without a result is an excluded
// one (or none is), the tile says so in a byte; only a tile that holds both kinds keeps a bit
// a cell. So the classes tell excluded cells from cells without a result without reading the
// rules' rasters a second time. Past a bound on its memory the record gives up, and the
// classes read the rules again.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavimo::algebra {

class ExcludedTiles {
public:
    // The grid's tiles of tileSize cells a side; at most mostBytes of bits a cell.
    ExcludedTiles(int width, int height, int tileSize, std::size_t mostBytes);

    ExcludedTiles(const ExcludedTiles&) = delete;
    ExcludedTiles& operator=(const ExcludedTiles&) = delete;

    // By the worker that computed the tile at (column, row), once: for each of its cells
    // (row-major, `stride` apart, across x down), whether it was excluded and whether it has
    // no result (excluded or not), each 0 or 1.
    void record(int column, int row, const std::uint8_t* excluded, const std::uint8_t* noData, std::size_t stride,
                int across, int down);

    // Once every tile is recorded and within the bound: true.
    bool complete() const { return !m_overBound.load(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // For count cells of grid row y from column x: excluded[c] = 1 where the cell was excluded,
    // given noData[c], whether it has no result. Needs complete().
    void excludedCells(int x, int y, std::size_t count, const std::uint8_t* noData, std::uint8_t* excluded) const;

    // For a row of result cells: empty[c] = 1 where the cell has no result, else 0.
    static void emptyCells(const float* cells, std::size_t count, std::uint8_t* empty);

private:
    enum class Kind : std::uint8_t { NoneExcluded, EveryEmptyExcluded, ByCell };
    struct Tile {
        Kind kind = Kind::NoneExcluded;
        std::vector<std::uint64_t> bits; // ByCell: bit (y * tileSize + x) of the tile's cells
    };

    int m_width;
    int m_height;
    int m_tileSize;
    int m_columns;
    std::size_t m_mostBytes;
    std::vector<Tile> m_tiles; // row by row; each written by one worker only
    std::atomic<std::size_t> m_bytes{0};
    std::atomic<bool> m_overBound{false};
};

} // namespace tavimo::algebra

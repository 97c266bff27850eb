/*
 * Halves each finished tile into ever smaller averages, then pastes those averages into the
 * overview tiles they belong to. buildPyramid packs the levels back to back in one buffer sized by
 * pyramidCells, and OverviewAssembler::add walks that buffer in the same order, so the three must
 * agree on tile size and level count. The assembler keeps partly filled rows of overview tiles per
 * level until their last piece arrives.
 */
#include "algebra/overview_pyramid.h"

#include "algebra/expression_pass.h"
#include "algebra/vector_loop.h"

#include <algorithm>

namespace tavimo::algebra {

// With 256-cell tiles and 2 levels this is 128 * 128 + 64 * 64 = 20480 cells; with no levels it is
// 0.
std::size_t pyramidCells(int tileSize, int levels)
{
    std::size_t cells = 0;
    for (int level = 1; level <= levels; ++level) {
        const auto side = static_cast<std::size_t>(tileSize >> level);
        cells += side * side;
    }
    return cells;
}

// Without branches (a no-data cell adds +0.0, which changes no sum that starts at +0.0, and
// counts nothing), so that the compiler vectorises the averaging; compiled once for the
// baseline processor and once for AVX2, both giving the same bits.
TAVIMO_VECTOR_LOOP
void buildPyramid(const float* tile, int tileSize, int levels, float noData, float* pieces)
{
    const float* source = tile;
    int side = tileSize;
    for (int level = 1; level <= levels; ++level) {
        const int half = side / 2;
        for (int y = 0; y < half; ++y) {
            const float* top = source + static_cast<std::size_t>(2 * y) * side;
            const float* bottom = top + side;
            float* target = pieces + static_cast<std::size_t>(y) * half;
            for (int x = 0; x < half; ++x) {
                const float cells[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
                double sum = 0;
                double valid = 0;
                for (const float cell : cells) {
                    sum += cell != noData ? static_cast<double>(cell) : 0.0;
                    valid += cell != noData ? 1.0 : 0.0;
                }
                // Cells 1, 3, 5 and one no-data give 9 / 3 = 3. A level's cells weigh equally in
                // the next one, however many valid cells stood behind each.
                target[x] = valid == 0 ? noData : static_cast<float>(sum / valid);
            }
        }
        // The next level averages the one just written, so source must take the start of this
        // level before pieces moves past it.
        source = pieces;
        pieces += static_cast<std::size_t>(half) * half;
        side = half;
    }
}

// The layout and the output are kept by reference and must outlive the assembler.
OverviewAssembler::OverviewAssembler(const BlockLayout& layout, int levels, float noData, OutputTiles& output)
    : m_layout(layout),
      m_levels(levels),
      m_noData(noData),
      m_output(output),
      m_rows(static_cast<std::size_t>(levels))
{
}

void OverviewAssembler::add(int column, int row, const float* pieces)
{
    const int tile = m_layout.tileSize();
    const auto tileCells = static_cast<std::size_t>(tile) * tile;
    for (int level = 1; level <= m_levels; ++level) {
        const int span = 1 << level; // output tiles across one overview tile
        const int side = tile >> level;
        const int levelColumn = column / span;
        const int levelRow = row / span;
        auto& rows = m_rows[static_cast<std::size_t>(level - 1)];
        auto found = rows.find(levelRow);
        if (found == rows.end()) {
            const int columns = (m_layout.tileColumns() + span - 1) / span;
            LevelRow fresh;
            // Places beyond the raster's edge never get a piece, so they keep this no-data.
            fresh.tiles.assign(static_cast<std::size_t>(columns) * tileCells, m_noData);
            fresh.piecesIn.assign(static_cast<std::size_t>(columns), 0);
            fresh.tilesLeft = columns;
            found = rows.emplace(levelRow, std::move(fresh)).first;
        }
        LevelRow& levelTiles = found->second;
        float* target = levelTiles.tiles.data() + static_cast<std::size_t>(levelColumn) * tileCells +
                        static_cast<std::size_t>(row % span) * side * tile +
                        static_cast<std::size_t>(column % span) * side;
        for (int line = 0; line < side; ++line) {
            std::copy(pieces + static_cast<std::size_t>(line) * side,
                      pieces + static_cast<std::size_t>(line + 1) * side,
                      target + static_cast<std::size_t>(line) * tile);
        }
        pieces += static_cast<std::size_t>(side) * side;
        // Edge tiles get fewer pieces: with 5 tile columns and span 4, overview column 1 spans
        // just one. The count relies on each output tile being added once.
        const int expected = std::min(span, m_layout.tileColumns() - levelColumn * span) *
                             std::min(span, m_layout.tileRows() - levelRow * span);
        if (++levelTiles.piecesIn[static_cast<std::size_t>(levelColumn)] == expected) {
            m_output.writeOverviewTile(level, levelColumn, levelRow,
                                       levelTiles.tiles.data() + static_cast<std::size_t>(levelColumn) * tileCells);
            if (--levelTiles.tilesLeft == 0) {
                // Frees the whole row's cells; levelTiles dangles from here on.
                rows.erase(found);
            }
        }
    }
}

} // namespace tavimo::algebra

#pragma once

// The output's overviews, built in the same pass as its tiles: each worker averages the
// tile it finished down level by level (level k holds one cell for 2^k x 2^k cells), and the
// writer gathers those pieces into the overview tiles, writing each as soon as it is whole.
// No cell is read back from the file and nothing waits for the whole raster.
//
// Each cell of a level is the mean of the cells of the level below it that are not no-data
// (no-data when none is), the way GDAL averages, level by level.

#include "algebra/block_layout.h"

#include <cstddef>
#include <map>
#include <vector>

namespace tavimo::algebra {

class OutputTiles;

// Cells a tile's pieces take, levels 1..levels together.
std::size_t pyramidCells(int tileSize, int levels);

// Averages a finished tile (no-data beyond the raster's edge) down into its pieces, level 1
// first, each row-major and (tileSize >> level) cells a side.
void buildPyramid(const float* tile, int tileSize, int levels, float noData, float* pieces);

// Gathers pieces into overview tiles, on the writer's thread.
class OverviewAssembler {
public:
    OverviewAssembler(const BlockLayout& layout, int levels, float noData, OutputTiles& output);

    // The pieces of the output tile at (column, row); tiles may come in any order.
    void add(int column, int row, const float* pieces);

private:
    struct LevelRow {
        std::vector<float> tiles;
        std::vector<int> piecesIn; // by tile
        int tilesLeft = 0;
    };

    const BlockLayout& m_layout;
    int m_levels;
    float m_noData;
    OutputTiles& m_output;
    std::vector<std::map<int, LevelRow>> m_rows; // by level - 1, by row of the level's tiles
};

} // namespace tavimo::algebra

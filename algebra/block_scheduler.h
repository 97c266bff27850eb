#pragma once

// Runs a compiled expression over every band of the grid, in parallel, into finished output
// tiles.
//
// The work of a band is cut into tasks that any worker takes: reading a piece of one input
// (whole blocks, each read and decoded once), and, once every piece of the band is in,
// computing a few columns of output tiles: their cells, the no-data beyond the raster's edge
// and each tile's statistics. The calling thread, the writer, only places finished tiles in
// the file, strictly in tile order, merges the tiles' statistics in tile order (so the file
// and its figures are the same bits whatever the number of threads or the band layout),
// reports progress and asks whether to go on. Workers prefer computing to reading, and a new
// band is only taken up while the bands in flight stay within a memory budget, so memory is
// bounded whatever the size of the rasters.
//
// The pieces (BlockLayout for bands, readPieces/BlockReader for reading, CellStatistics for
// the figures, buildPyramid/OverviewAssembler for overviews, OutputTiles for placing tiles)
// are meant to be reused by other passes over the same grid.

#include "algebra/block_layout.h"
#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/input_raster.h"

#include <cstddef>
#include <vector>

namespace tavimo::algebra {

// Where the writer puts finished tiles: one thread calls it.
class OutputTiles {
public:
    virtual ~OutputTiles() = default;
    // A square tile of the layout's tile size (beyond the raster's edge: no-data), in tile
    // order.
    virtual void writeTile(int column, int row, const float* cells) = 0;
    // Overview levels 1..overviewLevels() (factors 2, 4, ...) to build in the same pass.
    virtual int overviewLevels() const { return 0; }
    // A tile of an overview level, once all its cells are known.
    virtual void writeOverviewTile(int level, int column, int row, const float* cells)
    {
        static_cast<void>(level), static_cast<void>(column), static_cast<void>(row), static_cast<void>(cells);
    }
};

struct BlockJob {
    const CompiledExpression* program = nullptr;
    // By slot of the program; the rasters of the slots in `slotsRead` are read, the others
    // may be left empty.
    const std::vector<InputRaster>* inputs = nullptr;
    std::vector<std::size_t> slotsRead;
    const BlockLayout* layout = nullptr;
    unsigned threads = 1;
    ProgressCallback progress;
};

// Returns the statistics of the cells written. Throws EngineCancelled when the progress
// callback asked to stop and EngineError on any failure, once every worker has stopped.
ResultStatistics runBlocks(const BlockJob& job, OutputTiles& output);

} // namespace tavimo::algebra

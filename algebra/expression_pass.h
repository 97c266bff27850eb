#pragma once

// The map algebra's own pass: a compiled expression evaluated over every band of the grid on
// the window scheduler, into output tiles of Float32 cells, with each tile's statistics and
// overview pieces computed by the worker that finished it.

#include "algebra/block_layout.h"
#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/excluded_cells.h"
#include "algebra/input_raster.h"
#include "algebra/row_evaluator.h"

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
    // Exactly one of the two computes the cells.
    const CompiledExpression* program = nullptr;
    const RowEvaluator* evaluator = nullptr;
    // By slot of the program; the rasters of the slots in `slotsRead` are read, the others
    // may be left empty.
    const std::vector<InputRaster>* inputs = nullptr;
    std::vector<std::size_t> slotsRead;
    // When set, the cells its rules exclude are no-data (its slots are among slotsRead).
    const ExcludedCells* exclusions = nullptr;
    const BlockLayout* layout = nullptr;
    unsigned threads = 1;
    ProgressCallback progress;
};

// Returns the statistics of the cells written, merged in tile order. Throws as runWindows
// does.
ResultStatistics runBlocks(const BlockJob& job, OutputTiles& output);

} // namespace tavimo::algebra

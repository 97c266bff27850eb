#pragma once

// Runs a compiled expression over every window of the grid, in parallel.
//
// Workers take windows in order from a shared counter. Each reads its window of every input
// through dataset handles of its own, evaluates it into its one output buffer and hands the
// buffer to the writer, the calling thread, which writes windows strictly in window order
// (so the file and its statistics are the same whatever the number of threads), reports
// progress and asks whether to go on. A worker reads its next window while its previous one
// waits to be written, and computes only once its buffer is free again, so memory is bounded
// by (inputs + 1) windows per worker, whatever the size of the rasters.

#include "gis/algebra/block_layout.h"
#include "gis/algebra/compiled_expression.h"
#include "gis/algebra/engine.h"
#include "gis/algebra/input_raster.h"
#include "gis/algebra/result_file.h"

#include <cstddef>
#include <vector>

namespace tavimo::gis::algebra {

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
ResultStatistics runBlocks(const BlockJob& job, ResultFile& output);

} // namespace tavimo::gis::algebra

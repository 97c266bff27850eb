#pragma once

// The engine's run of an already compiled program, below execute(): for tools that
// measure the engine with a program of their own, such as the benchmark's I/O floor, which
// reads every input but only copies the first.

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "algebra/row_evaluator.h"

#include <cstddef>
#include <vector>

namespace tavimo::algebra {

// Checks that the rasters lie on one grid, then evaluates the program, whose slot i is
// inputs[i], reading the rasters of `slotsRead` (at least the program's own slots) block by
// block; no-data where an exclusion rule leaves a cell out (the rules' rasters read in the
// same windows, added behind the inputs unless one of them). Throws EngineError.
ExecuteResult executeProgram(const CompiledExpression& program, const std::vector<BoundRaster>& inputs,
                             const std::vector<std::size_t>& slotsRead, const OutputTarget& output,
                             const ExecuteOptions& options, const std::vector<ExclusionRule>& exclusions = {});

// The same for a pass's own computation of the cells, whose slot i is inputs[i]; every
// input is read. Throws EngineError.
ExecuteResult executeRows(RowEvaluator& evaluator, const std::vector<BoundRaster>& inputs, const OutputTarget& output,
                          const ExecuteOptions& options, const std::vector<ExclusionRule>& exclusions = {});

// An output that is one of the inputs under another spelling (a "..", a link) would be
// destroyed by the result it is read for: throws EngineError (OutputRefused).
void checkOutputIsNoInput(const OutputTarget& output, const std::vector<BoundRaster>& inputs);

} // namespace tavimo::algebra

#pragma once

// A pass's own computation of a row of result cells from the criteria's cells, for the
// passes that are not a map algebra expression (the combination methods beside the weighted
// sum). The window scheduler runs it as it runs a compiled expression: the same tiles,
// statistics, histogram and overviews.

#include "algebra/compiled_expression.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tavimo::algebra {

// What one evaluating thread keeps between rows.
class RowScratch {
public:
    virtual ~RowScratch() = default;
};

class RowEvaluator {
public:
    virtual ~RowEvaluator() = default;
    // Called once on the calling thread before the pass, with every slot's cell type and
    // no-data (not its cells): for what depends on them, such as tables of scores.
    virtual void prepare(const std::vector<InputCells>& slots) { static_cast<void>(slots); }
    // Made on the worker's thread, once.
    virtual std::unique_ptr<RowScratch> scratch() const = 0;
    // `count` cells from the start of every slot's cells into result, Float32 with
    // kOutputNoDataCell where the result is no-data.
    virtual void evaluate(const InputCells* inputs, std::size_t count, float* result, RowScratch& scratch) const = 0;
};

} // namespace tavimo::algebra

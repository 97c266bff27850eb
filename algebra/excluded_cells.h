#pragma once

// A study's exclusion rules applied inside a pass: the rules' rasters are read in the pass's
// own windows beside its criteria (a raster that is also a criterion is read once), and each
// row of cells is tested against the rules as the pass computes it, so that leaving cells out
// costs the pass a few comparisons a cell rather than a pass and a file of its own.

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "algebra/input_raster.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavimo::algebra {

class ExcludedCells {
public:
    explicit ExcludedCells(std::vector<ExclusionRule> rules);

    // Binds the rules' rasters among the pass's `bound` rasters: a raster of the same path
    // takes that slot, any other is added behind them. Returns `bound` with the added ones.
    std::vector<BoundRaster> bindTo(std::vector<BoundRaster> bound);
    // The slots the rules read, each once.
    std::vector<std::size_t> slots() const;
    // Every slot's cell type and no-data (not its cells), before the pass.
    void prepare(const std::vector<InputCells>& slots);
    // The same from the rasters of every slot.
    void prepare(const std::vector<InputRaster>& slots);

    // What one evaluating thread keeps.
    class Scratch {
    public:
        Scratch() : m_values(kChunkCells) {}

    private:
        friend class ExcludedCells;
        std::vector<double> m_values; // a chunk of a rule's raster, no-data as NaN
    };

    // excluded[c] = 1 where a rule excludes cell c of [0, count) (inputs by slot, each at the
    // row's first cell), else 0. A rule's raster that is no-data at a cell excludes nothing
    // there.
    void mark(const InputCells* inputs, std::size_t count, std::uint8_t* excluded, Scratch& scratch) const;
    // Result cells of [0, count) that a rule excludes become kOutputNoDataCell.
    void apply(const InputCells* inputs, std::size_t count, float* result, std::uint8_t* excluded,
               Scratch& scratch) const;

private:
    struct Rule {
        ExclusionRule rule;
        std::size_t slot = 0;
        InputCells cells; // the type and no-data
    };
    std::vector<Rule> m_rules;
};

} // namespace tavimo::algebra

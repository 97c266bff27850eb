/*
 * Marks the cells that exclusion rules leave out, and can overwrite them with no-data in a result.
 * The calls have an order: bindTo gives each rule the slot of its raster, prepare then records
 * that slot's cell type and no-data, and only after that can mark or apply read cells. Those two
 * change no member, so threads may share the rules as long as each has its own scratch and
 * buffers.
 */
#include "algebra/excluded_cells.h"

#include "algebra/cell_type.h"
#include "algebra/criterion_scores.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavimo::algebra {

namespace {

// Each condition a loop of selects over the chunk that the compiler vectorises. No-data
// (NaN) meets no condition.
template <typename Condition>
void excludeWhere(const double* values, std::size_t count, std::uint8_t* excluded, Condition holds)
{
    for (std::size_t c = 0; c < count; ++c) {
        // The OR keeps marks set earlier, so one condition of one rule is enough to exclude a
        // cell.
        excluded[c] = static_cast<std::uint8_t>(excluded[c] | (holds(values[c]) ? 1 : 0));
    }
}

// A chunk of a rule's raster as doubles, then its conditions: compiled for the wider vector
// units too, as the loops are all this does.
TAVIMO_WIDE_VECTOR_LOOP void excludeCells(const ExclusionRule& rule, const InputCells& cells, std::size_t count,
                                          double* values, std::uint8_t* excluded)
{
    // Converted once, then reused by all conditions of the rule.
    loadCellValues(cells, cells.cells, count, values);
    for (const double value : rule.values) {
        excludeWhere(values, count, excluded, [value](double v) { return v == value; });
    }
    if (rule.from || rule.to) {
        // A missing bound becomes infinite: from 10 without an upper bound excludes 10 and
        // everything above it. Both ends are inclusive, and a from greater than to meets no cell.
        const double from = rule.from.value_or(-std::numeric_limits<double>::infinity());
        const double to = rule.to.value_or(std::numeric_limits<double>::infinity());
        // The single & evaluates both comparisons without a branch, which keeps the loop easy to
        // vectorise.
        excludeWhere(values, count, excluded, [from, to](double v) { return (v >= from) & (v <= to); });
    }
    if (rule.above) {
        // Strict, unlike the range: above 10 leaves a cell of exactly 10 in.
        const double above = *rule.above;
        excludeWhere(values, count, excluded, [above](double v) { return v > above; });
    }
    if (rule.below) {
        const double below = *rule.below;
        excludeWhere(values, count, excluded, [below](double v) { return v < below; });
    }
}

} // namespace

ExcludedCells::ExcludedCells(std::vector<ExclusionRule> rules)
{
    for (ExclusionRule& rule : rules) {
        // Slot 0 is a placeholder until bindTo sets the real one.
        m_rules.push_back({std::move(rule), 0, {}});
    }
}

// A rule shares the slot of a raster already bound under the same path text; otherwise its raster
// goes at the end, so existing slots do not move. With two inputs, a rule on a new path gets slot
// 2 and the name "exclusion 2", and a second rule on that path finds it there.
std::vector<BoundRaster> ExcludedCells::bindTo(std::vector<BoundRaster> bound)
{
    for (Rule& rule : m_rules) {
        const auto same = std::find_if(bound.begin(), bound.end(),
                                       [&](const BoundRaster& raster) { return raster.path == rule.rule.raster.path; });
        // For a raster not found this is the current size, the index the push below will fill. It
        // is computed first because the push may invalidate the iterator.
        rule.slot = static_cast<std::size_t>(same - bound.begin());
        if (same == bound.end()) {
            bound.push_back({"exclusion " + std::to_string(rule.slot), rule.rule.raster.path});
        }
    }
    return bound;
}

// Each slot appears once, in the order the rules first use it; the list is meaningful only after
// bindTo.
std::vector<std::size_t> ExcludedCells::slots() const
{
    std::vector<std::size_t> slots;
    for (const Rule& rule : m_rules) {
        if (std::find(slots.begin(), slots.end(), rule.slot) == slots.end()) {
            slots.push_back(rule.slot);
        }
    }
    return slots;
}

void ExcludedCells::prepare(const std::vector<InputCells>& slots)
{
    for (Rule& rule : m_rules) {
        // The vector must cover the slots bindTo handed out, or at() throws.
        rule.cells = slots.at(rule.slot);
        rule.cells.cells = nullptr;
    }
}

void ExcludedCells::prepare(const std::vector<InputRaster>& slots)
{
    std::vector<InputCells> cells(slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) {
        cells[k].type = slots[k].cellType;
        cells[k].noData = slots[k].noData;
    }
    prepare(cells);
}

// inputs is indexed by slot, with each raster's pointer at the first cell of the run, and excluded
// needs room for count bytes. Earlier contents of excluded are cleared.
void ExcludedCells::mark(const InputCells* inputs, std::size_t count, std::uint8_t* excluded, Scratch& scratch) const
{
    std::fill(excluded, excluded + count, std::uint8_t{0});
    for (std::size_t first = 0; first < count; first += kChunkCells) {
        // The last chunk takes what remains, so count need not be a multiple of the chunk size.
        const std::size_t cells = std::min(kChunkCells, count - first);
        for (const Rule& rule : m_rules) {
            InputCells chunk = rule.cells;
            // The cells are untyped, so the offset is in bytes: 1000 cells into a raster of 4-byte
            // cells is 4000 bytes.
            chunk.cells = static_cast<const std::byte*>(inputs[rule.slot].cells) + first * cellBytes(rule.cells.type);
            excludeCells(rule.rule, chunk, cells, scratch.m_values.data(), excluded + first);
        }
    }
}

void ExcludedCells::apply(const InputCells* inputs, std::size_t count, float* result, std::uint8_t* excluded,
                          Scratch& scratch) const
{
    // The marks stay in excluded afterwards, where the caller can still read them.
    mark(inputs, count, excluded, scratch);
    for (std::size_t c = 0; c < count; ++c) {
        result[c] = excluded[c] != 0 ? kOutputNoDataCell : result[c];
    }
}

} // namespace tavimo::algebra

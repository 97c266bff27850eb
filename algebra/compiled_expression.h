#pragma once

// A map algebra expression compiled for evaluation over blocks of cells.
//
// The tree is flattened into a short program of array operations on registers of
// kChunkCells doubles. Evaluating a block runs the whole program over one chunk of cells
// after another: each operation is one tight loop over a chunk that stays in the processor's
// cache, and the interpreter's dispatch is paid once per chunk, not once per cell. Every
// operation is the same IEEE double operation, in the same order, as evaluating the tree
// cell by cell, so the results are identical to a direct computation.

#include "algebra/cell_type.h"
#include "algebra/expression_tree.h"
#include "algebra/nodata.h"
#include "algebra/scoring_function.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavimo::algebra {

// Cells per register: 8 KiB of doubles, so a few registers and the chunk of each input
// fit in a core's first-level cache.
inline constexpr std::size_t kChunkCells = 1024;

// The output's no-data value as a Float32 cell.
inline constexpr float kOutputNoDataCell = -3.4028234663852886e+38f;

// One input's cells in the block being evaluated, row-major with the block's row stride.
struct InputCells {
    const void* cells = nullptr;
    CellType type = CellType::Float64;
    BandNoData noData;
};

class CompiledExpression;

// The registers of one evaluating thread.
class EvaluationScratch {
public:
    explicit EvaluationScratch(const CompiledExpression& program);
    double* registerCells(std::size_t index) { return m_cells.data() + index * kChunkCells; }

private:
    std::vector<double> m_cells;
};

class CompiledExpression {
public:
    // Compiles the tree against the names bound to the operation: the raster bound under
    // slotNames[i] is read from slot i. Throws EngineError naming a raster that is not bound.
    static CompiledExpression compile(const ExpressionNode& root, const std::vector<std::string>& slotNames);

    // The slots the expression reads, in ascending order.
    const std::vector<std::size_t>& slotsUsed() const { return m_slotsUsed; }
    std::size_t registerCount() const { return m_registerCount; }

    // Evaluates cells [first, first + count) of a block into result[first, first + count).
    // inputs is indexed by slot; only the slots used need cells. A result cell is the
    // output no-data value where an input read is no-data, and where the value is not a
    // finite number within the range of Float32 (a division by zero, an overflow).
    void evaluate(const InputCells* inputs, std::size_t first, std::size_t count, float* result,
                  EvaluationScratch& scratch) const;

    // The same cells as doubles, before they become Float32 cells: NaN where the result is
    // no-data, and not limited to Float32's range. For passes that compute on from the
    // expression's value (a criterion's scores under a combination method).
    void evaluateValues(const InputCells* inputs, std::size_t first, std::size_t count, double* values,
                        EvaluationScratch& scratch) const;

    // The program for inputs of these cell types and no-data values (by slot; their cells
    // are not read): where a criterion of 8 or 16 bit integer cells is scored (a load, a
    // scoring function and any arithmetic with constants on that value alone), its every
    // possible cell is scored once, into a table, and the pass looks each cell up, adding it
    // to the sum as it goes. Each table entry is the very value the instructions compute for
    // that cell, so the results keep their bits; the program is otherwise unchanged (a plain
    // weighted sum has nothing to tabulate).
    CompiledExpression tabulatedFor(const std::vector<InputCells>& slots) const;

    enum class Opcode : std::uint8_t {
        Load,                 // target = slot's cells, no-data as NaN
        LoadTimesConstant,    // target = slot's cells * constant
        AddLoadTimesConstant, // target = left + slot's cells * constant: one term of a weighted sum
        Negate,               // target = -left
        Add,                  // target = left + right
        Subtract,             // target = left - right
        Multiply,             // target = left * right
        Divide,               // target = left / right
        AddConstant,          // target = left + constant
        SubtractConstant,     // target = left - constant
        SubtractFromConstant, // target = constant - left
        MultiplyConstant,     // target = left * constant
        DivideByConstant,     // target = left / constant
        DivideConstantBy,     // target = constant / left
        Fill,                 // target = constant: a constant operand of the operations below
        Less,                 // target = left < right as 1 or 0, NaN where either is NaN; likewise
        LessOrEqual,          //   for the other comparisons
        Greater,
        GreaterOrEqual,
        Equal,
        NotEqual,
        Minimum, // target = the smaller of left and right, NaN where either is NaN
        Maximum, // target = the larger, likewise
        Select,  // target = left != 0 ? right : third, NaN where left is NaN
        Score,   // target = scoring function `slot` of left
        // target = table `right` at the slot's cell (tabulatedFor()): a scored criterion
        LoadTable,
        AddLoadTable, // target = left + table `right` at the slot's cell
    };

    struct Instruction {
        Opcode opcode = Opcode::Load;
        std::uint16_t target = 0;
        std::uint16_t left = 0;
        std::uint16_t right = 0;
        std::uint16_t third = 0;
        std::uint32_t slot = 0; // the input of the loads, the scoring function of Score
        double constant = 0;
    };

    const std::vector<Instruction>& instructions() const { return m_instructions; }
    const std::vector<std::shared_ptr<const ScoringFunction>>& scoringFunctions() const { return m_scoringFunctions; }

private:
    friend class ProgramBuilder;

    std::vector<Instruction> m_instructions;
    std::vector<std::shared_ptr<const ScoringFunction>> m_scoringFunctions;
    // By table: the value of every cell of the slot's type, from its lowest cell up.
    std::vector<std::shared_ptr<const std::vector<double>>> m_tables;
    std::vector<std::size_t> m_slotsUsed;
    std::size_t m_registerCount = 0;
    bool m_resultIsConstant = false;
    double m_constantResult = 0;
    std::uint16_t m_resultRegister = 0;
};

} // namespace tavimo::algebra

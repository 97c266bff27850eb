/*
 * Compiles a map algebra expression tree into a flat list of register instructions and runs that
 * list over raster cells, a chunk at a time. ProgramBuilder walks the tree depth first, checks
 * raster names against the bound slots, folds constants and merges scaled loads. The evaluation
 * functions then run the instructions in order over registers of doubles, where NaN stands for
 * no-data, and either narrow the result to Float32 or keep the doubles. Between compiling and
 * evaluating, tabulatedFor() can replace scored loads of small integer rasters by table look-ups.
 * The registers live in an EvaluationScratch sized from the program, and evaluation overwrites
 * them, so two evaluations running at once need one each.
 */
#include "algebra/compiled_expression.h"

#include "algebra/engine.h"
#include "algebra/scoring_cells.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

namespace tavimo::algebra {

namespace {

using Opcode = CompiledExpression::Opcode;
using Instruction = CompiledExpression::Instruction;

// No-data inside the registers. IEEE arithmetic carries NaN through, so the arithmetic
// instructions need no test for it; comparisons, minimum, maximum and the conditional do test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Held as a double, so that outputCell() compares before it narrows.
constexpr double kLargestFloat32 = std::numeric_limits<float>::max();

// The loops below are kept simple enough for the compiler to vectorise. runChunks flattens
// them all into itself, so that they are compiled once for the baseline processor and once
// for AVX2 with it.

template <typename T>
double cellValue(T cell, const CellNoData<T>& noData)
{
    return noData.matches(cell) ? kNaN : static_cast<double>(cell);
}

template <typename T>
void loadCells(const T* cells, std::size_t count, const CellNoData<T>& noData, double* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = cellValue(cells[i], noData);
    }
}

template <typename T>
void loadCellsTimes(const T* cells, std::size_t count, const CellNoData<T>& noData, double factor, double* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        // A no-data cell is NaN before the multiplication and stays NaN after it, whatever the
        // factor.
        target[i] = cellValue(cells[i], noData) * factor;
    }
}

template <typename T>
void addCellsTimes(const double* left, const T* cells, std::size_t count, const CellNoData<T>& noData, double factor,
                   double* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        // The product is rounded first and the sum second, just as a load, a multiplication and an
        // addition in three instructions would round. Merging them in the builder therefore
        // changes no bits.
        target[i] = left[i] + cellValue(cells[i], noData) * factor;
    }
}

// A scored criterion's cells looked up in its table (values: the table shifted so that a cell
// is its own index).
template <typename T>
void lookUpCells(const T* cells, std::size_t count, const double* values, double* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        // There is no test for no-data here: the table was filled through the same no-data rule,
        // so the entry of a no-data cell already holds its result. A signed cell may be a negative
        // index, which the shifted pointer allows for.
        target[i] = values[cells[i]];
    }
}

template <typename T>
void addLookedUpCells(const double* left, const T* cells, std::size_t count, const double* values, double* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = left[i] + values[cells[i]];
    }
}

// One- and two-byte integers have 256 or 65536 possible values, few enough to compute beforehand.
// For wider integers and floating point types a full table would be out of proportion.
template <typename T>
constexpr bool kTabulated = std::is_integral_v<T> && sizeof(T) <= 2;

using Tables = std::vector<std::shared_ptr<const std::vector<double>>>;

// The target may be the register of the operand itself, as it is for the instructions the builder
// emits: element i is read before it is written and no other element is touched. The same holds
// for binary() and ternary().
template <typename Operation>
void unary(const double* left, std::size_t count, double* target, Operation operation)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = operation(left[i]);
    }
}

template <typename Operation>
void binary(const double* left, const double* right, std::size_t count, double* target, Operation operation)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = operation(left[i], right[i]);
    }
}

template <typename Operation>
void ternary(const double* first, const double* second, const double* third, std::size_t count, double* target,
             Operation operation)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = operation(first[i], second[i], third[i]);
    }
}

// The operations of the conditions, on doubles that may be NaN (no-data). A comparison with
// no-data is no-data, not 0: "[R0] < 3" is unknown where [R0] is.
template <typename Comparison>
double compared(double a, double b, Comparison comparison)
{
    // Without the NaN test an unknown cell would get a definite answer: IEEE comparisons with NaN
    // are false, and "not equal" is true, giving 0 or 1 where the result must be no-data.
    return std::isnan(a) || std::isnan(b) ? kNaN : (comparison(a, b) ? 1.0 : 0.0);
}

double smaller(double a, double b)
{
    // The test makes the result independent of the side on which no-data stands: "b < a ? b : a"
    // alone would return a NaN in a but drop one in b. Equal values give a.
    return std::isnan(a) || std::isnan(b) ? kNaN : (b < a ? b : a);
}

double larger(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? kNaN : (a < b ? b : a);
}

// Only the branch chosen counts: a no-data cell in the branch not taken does not make the
// result no-data, as in a GIS's conditional.
double selected(double condition, double then, double otherwise)
{
    // Any number other than 0 chooses the first branch, 0.5 or -1 as well as 1. Both branches have
    // been computed by then, so this picks between two finished values.
    return std::isnan(condition) ? kNaN : (condition != 0 ? then : otherwise);
}

// The opcode is examined once per chunk, outside the loops, so each operation gets a loop of its
// own without a branch on the opcode. ProgramBuilder::folded() calls this with a count of 1, so a
// change here reaches constant folding too.
void runCondition(Opcode opcode, const double* left, const double* right, std::size_t count, double* target)
{
    switch (opcode) {
    case Opcode::Less:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::less<>()); });
        break;
    case Opcode::LessOrEqual:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::less_equal<>()); });
        break;
    case Opcode::Greater:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::greater<>()); });
        break;
    case Opcode::GreaterOrEqual:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::greater_equal<>()); });
        break;
    case Opcode::Equal:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::equal_to<>()); });
        break;
    case Opcode::NotEqual:
        binary(left, right, count, target, [](double a, double b) { return compared(a, b, std::not_equal_to<>()); });
        break;
    case Opcode::Minimum:
        binary(left, right, count, target, smaller);
        break;
    // Stands for Maximum. An opcode passed here without a case of its own would be computed as a
    // maximum, so a new condition needs its case above.
    default:
        binary(left, right, count, target, larger);
        break;
    }
}

// The Float32 cell of a double result: no-data unless finite and within Float32 range.
// The comparison is false for NaN and the infinities.
float outputCell(double value)
{
    // The range is tested on the double because converting a double beyond Float32's range is
    // undefined in C++. So 1e39, which is finite but too large, becomes no-data just as the
    // infinity from a division by zero does.
    return std::fabs(value) <= kLargestFloat32 ? static_cast<float>(value) : kOutputNoDataCell;
}

void storeCells(const double* values, std::size_t count, float* target)
{
    for (std::size_t i = 0; i < count; ++i) {
        target[i] = outputCell(values[i]);
    }
}

// Runs one instruction over one chunk. The offset applies to the input rasters alone: the
// registers hold just the current chunk and are filled from their first cell each time.
void run(const Instruction& instruction, const InputCells* inputs, std::size_t offset, std::size_t count,
         const std::vector<std::shared_ptr<const ScoringFunction>>& scoringFunctions, const Tables& tables,
         EvaluationScratch& scratch)
{
    double* target = scratch.registerCells(instruction.target);
    // Load, LoadTimesConstant, LoadTable and Fill have no left operand; for them this pointer is
    // formed but not read.
    const double* left = scratch.registerCells(instruction.left);
    const double c = instruction.constant;
    switch (instruction.opcode) {
    case Opcode::Load:
    case Opcode::LoadTimesConstant:
    case Opcode::AddLoadTimesConstant: {
        const InputCells& input = inputs[instruction.slot];
        // The cell type is resolved once for the whole chunk, and the loops called inside are
        // instantiated for that type, so no cell pays for the dispatch.
        withCellType(input.type, [&]<typename T>(CellTag<T>) {
            // The offset counts cells, not bytes, so the pointer must have its type before the
            // offset is added.
            const T* cells = static_cast<const T*>(input.cells) + offset;
            const CellNoData<T> noData = cellNoData<T>(input.noData);
            switch (instruction.opcode) {
            case Opcode::Load:
                loadCells(cells, count, noData, target);
                break;
            case Opcode::LoadTimesConstant:
                loadCellsTimes(cells, count, noData, c, target);
                break;
            default:
                addCellsTimes(left, cells, count, noData, c, target);
                break;
            }
        });
        break;
    }
    case Opcode::LoadTable:
    case Opcode::AddLoadTable: {
        const InputCells& input = inputs[instruction.slot];
        // In the table instructions "right" is an index into the tables, not a register.
        const double* table = tables[instruction.right]->data();
        withCellType(input.type, [&]<typename T>(CellTag<T>) {
            // For other cell types nothing is compiled and the target would stay as it was.
            // tabulatedFor() writes these instructions only for slots whose type passes
            // isTabulated(), so the program must be evaluated with the slot types it was tabulated
            // for.
            if constexpr (kTabulated<T>) {
                const T* cells = static_cast<const T*>(input.cells) + offset;
                // Entry 0 of the table belongs to the type's lowest value. For a signed 16-bit
                // cell the pointer moves up by 32768, so that cell -32768 reads entry 0 and cell 0
                // reads entry 32768; for unsigned types the shift is 0.
                const double* values = table - static_cast<std::ptrdiff_t>(std::numeric_limits<T>::min());
                if (instruction.opcode == Opcode::LoadTable) {
                    lookUpCells(cells, count, values, target);
                } else {
                    addLookedUpCells(left, cells, count, values, target);
                }
            }
        });
        break;
    }
    case Opcode::Negate:
        unary(left, count, target, [](double a) { return -a; });
        break;
    case Opcode::AddConstant:
        unary(left, count, target, [c](double a) { return a + c; });
        break;
    case Opcode::SubtractConstant:
        unary(left, count, target, [c](double a) { return a - c; });
        break;
    case Opcode::SubtractFromConstant:
        unary(left, count, target, [c](double a) { return c - a; });
        break;
    case Opcode::MultiplyConstant:
        unary(left, count, target, [c](double a) { return a * c; });
        break;
    case Opcode::DivideByConstant:
        // Divides, and does not multiply by the reciprocal, which would round twice: 3 / 10 gives
        // 0.3, while 3 * 0.1 gives 0.30000000000000004.
        unary(left, count, target, [c](double a) { return a / c; });
        break;
    case Opcode::DivideConstantBy:
        // A cell of 0 gives an infinity, or NaN when the constant is 0 too; outputCell() stores
        // either as no-data.
        unary(left, count, target, [c](double a) { return c / a; });
        break;
    case Opcode::Fill:
        std::fill(target, target + count, c);
        break;
    case Opcode::Less:
    case Opcode::LessOrEqual:
    case Opcode::Greater:
    case Opcode::GreaterOrEqual:
    case Opcode::Equal:
    case Opcode::NotEqual:
    case Opcode::Minimum:
    case Opcode::Maximum:
        runCondition(instruction.opcode, left, scratch.registerCells(instruction.right), count, target);
        break;
    case Opcode::Select:
        // The condition is in left, the value where it holds in right and the other value in
        // third. The result overwrites the condition's register.
        ternary(left, scratch.registerCells(instruction.right), scratch.registerCells(instruction.third), count, target,
                selected);
        break;
    case Opcode::Score:
        // For Score, "slot" numbers a scoring function, not an input raster.
        scoreCells(*scoringFunctions[instruction.slot], left, count, target);
        break;
    case Opcode::Add:
    case Opcode::Subtract:
    case Opcode::Multiply:
    case Opcode::Divide: {
        const double* right = scratch.registerCells(instruction.right);
        switch (instruction.opcode) {
        case Opcode::Add:
            binary(left, right, count, target, [](double a, double b) { return a + b; });
            break;
        case Opcode::Subtract:
            binary(left, right, count, target, [](double a, double b) { return a - b; });
            break;
        case Opcode::Multiply:
            binary(left, right, count, target, [](double a, double b) { return a * b; });
            break;
        default:
            binary(left, right, count, target, [](double a, double b) { return a / b; });
            break;
        }
        break;
    }
    }
}

// The whole program over cells [first, first + count), chunk by chunk, each chunk's result
// handed to store.
template <typename Store>
void runProgram(const std::vector<Instruction>& instructions,
                const std::vector<std::shared_ptr<const ScoringFunction>>& scoringFunctions, const Tables& tables,
                std::uint16_t resultRegister, const InputCells* inputs, std::size_t first, std::size_t count,
                EvaluationScratch& scratch, Store store)
{
    // The result register keeps its place from chunk to chunk, so the pointer is taken once.
    const double* values = scratch.registerCells(resultRegister);
    // Were kChunkCells 100, then first = 50 and count = 250 would give chunks at 50, 150 and 250
    // of 100, 100 and 50 cells. A count of 0 runs nothing.
    for (std::size_t offset = first; offset < first + count; offset += kChunkCells) {
        const std::size_t cells = std::min(kChunkCells, first + count - offset);
        // The whole program finishes a chunk before the next begins, which is why a register needs
        // room for one chunk however large the raster is.
        for (const Instruction& instruction : instructions) {
            run(instruction, inputs, offset, cells, scoringFunctions, tables, scratch);
        }
        // The result must leave the register now, as the next chunk overwrites it.
        store(values, offset, cells);
    }
}

// The AVX2 clones give the same bits as the baseline ones: the same IEEE operations, only
// more of them at once (and no fused multiply-add: -ffp-contract=off).
TAVIMO_VECTOR_LOOP void runChunks(const std::vector<Instruction>& instructions,
                                  const std::vector<std::shared_ptr<const ScoringFunction>>& scoringFunctions,
                                  const Tables& tables, std::uint16_t resultRegister, const InputCells* inputs,
                                  std::size_t first, std::size_t count, float* result, EvaluationScratch& scratch)
{
    runProgram(instructions, scoringFunctions, tables, resultRegister, inputs, first, count, scratch,
               [result](const double* values, std::size_t offset, std::size_t cells) {
                   // The offset is absolute: input cell i goes to result[i], not to result[i -
                   // first]. The caller's buffer is therefore indexed like the inputs.
                   storeCells(values, cells, result + offset);
               });
}

TAVIMO_VECTOR_LOOP void runChunksToValues(const std::vector<Instruction>& instructions,
                                          const std::vector<std::shared_ptr<const ScoringFunction>>& scoringFunctions,
                                          const Tables& tables, std::uint16_t resultRegister, const InputCells* inputs,
                                          std::size_t first, std::size_t count, double* result,
                                          EvaluationScratch& scratch)
{
    runProgram(instructions, scoringFunctions, tables, resultRegister, inputs, first, count, scratch,
               [result](const double* values, std::size_t offset, std::size_t cells) {
                   // Copies the doubles as they are, with NaN for no-data and values beyond
                   // Float32's range kept. The tables of tabulatedFor() are filled this way, so an
                   // entry equals what the register would have held.
                   std::copy(values, values + cells, result + offset);
               });
}

// The instructions that compute on one register alone, with constants: what may follow a
// criterion's load and still be a function of that one cell.
bool isCellwise(Opcode opcode)
{
    // Instructions that read a second register are left out, even when it holds a constant: "[R0]
    // < 3" compiles to Load, Fill and Less, and the chain behind the load ends at the Fill.
    switch (opcode) {
    case Opcode::Score:
    case Opcode::Negate:
    case Opcode::AddConstant:
    case Opcode::SubtractConstant:
    case Opcode::SubtractFromConstant:
    case Opcode::MultiplyConstant:
    case Opcode::DivideByConstant:
    case Opcode::DivideConstantBy:
        return true;
    default:
        return false;
    }
}

bool isTabulated(CellType type)
{
    return withCellType(type, []<typename T>(CellTag<T>) { return kTabulated<T>; });
}

} // namespace

// Turns the tree into instructions, folding constant subtrees and keeping the number of
// registers small: an operation writes into its left operand's register and frees the
// right one.
class ProgramBuilder {
public:
    // Keeps a reference to the names, which must outlive the builder. A builder serves for one
    // build(), which moves the program out of it.
    explicit ProgramBuilder(const std::vector<std::string>& slotNames) : m_slotNames(slotNames) {}

    CompiledExpression build(const ExpressionNode& root)
    {
        const Operand result = compileNode(root);
        // A constant result comes with no instructions and no registers, because constant operands
        // emit none; evaluation then fills the output with the value.
        m_program.m_resultIsConstant = result.isConstant;
        m_program.m_constantResult = result.value;
        m_program.m_resultRegister = result.reg;
        // The list of registers grows but never shrinks, as released ones are just marked free.
        // Its size is thus the largest number in use at once: "[R0] * 0.2 + [R1] * 0.3 + [R2] *
        // 0.5" needs two, with R1 and R2 taking register 1 in turn.
        m_program.m_registerCount = m_registersInUse.size();
        // Gives the slots in ascending order, each once, however often the expression names a
        // raster.
        for (std::size_t slot = 0; slot < m_slotUsed.size(); ++slot) {
            if (m_slotUsed[slot]) {
                m_program.m_slotsUsed.push_back(slot);
            }
        }
        return std::move(m_program);
    }

private:
    // The result of a subtree: either a value known while compiling, in which case no instruction
    // was emitted for it, or the register that will hold it.
    struct Operand {
        bool isConstant = false;
        double value = 0;
        std::uint16_t reg = 0;
    };

    static Operand constant(double value) { return {true, value, 0}; }

    std::uint16_t allocate()
    {
        // The lowest free register is taken first, so freed ones are reused before the scratch has
        // to grow.
        for (std::size_t i = 0; i < m_registersInUse.size(); ++i) {
            if (!m_registersInUse[i]) {
                m_registersInUse[i] = true;
                return static_cast<std::uint16_t>(i);
            }
        }
        m_registersInUse.push_back(true);
        return static_cast<std::uint16_t>(m_registersInUse.size() - 1);
    }

    // Marks the register free without clearing it; the next owner's first instruction overwrites
    // it. The operand that held it must not be used in later instructions.
    void release(std::uint16_t reg) { m_registersInUse[reg] = false; }

    std::size_t slotOf(const ExpressionNode& node)
    {
        // The first match counts if a name is bound twice.
        const auto found = std::find(m_slotNames.begin(), m_slotNames.end(), node.rasterName);
        if (found == m_slotNames.end()) {
            std::string bound;
            for (const std::string& name : m_slotNames) {
                bound += (bound.empty() ? "" : ", ") + name;
            }
            throw EngineError("The map algebra expression uses [" + node.rasterName + "] at position " +
                                  std::to_string(node.position) + ", but no raster is bound under that name" +
                                  (bound.empty() ? std::string(" (no raster is bound)") : " (bound: " + bound + ")") +
                                  ".",
                              ErrorCategory::UnboundName);
        }
        const auto slot = static_cast<std::size_t>(found - m_slotNames.begin());
        // Taking the larger size keeps earlier marks: after slot 3, a plain resize for slot 0
        // would cut the list to one entry.
        m_slotUsed.resize(std::max(m_slotUsed.size(), slot + 1));
        m_slotUsed[slot] = true;
        return slot;
    }

    // One operation on a register operand; the result stays in that register.
    Operand inPlace(Opcode opcode, Operand operand, double value)
    {
        // The operand is in a register, so there is at least one instruction. A constant sibling
        // emits nothing, so the last instruction is the one that produced this operand.
        Instruction& last = m_program.m_instructions.back();
        // Applies to a bare load alone. In "([R0] + 1) * 0.5" the last instruction is an addition,
        // so the multiplication stays separate. "[R0] * 2 * 3" also keeps its second
        // multiplication, since joining the two constants could round differently.
        if (opcode == Opcode::MultiplyConstant && last.opcode == Opcode::Load && last.target == operand.reg) {
            // [R0] * 0.5: scale while loading, the same product in one pass.
            last.opcode = Opcode::LoadTimesConstant;
            last.constant = value;
            return operand;
        }
        Instruction instruction;
        instruction.opcode = opcode;
        instruction.target = operand.reg;
        instruction.left = operand.reg;
        instruction.constant = value;
        m_program.m_instructions.push_back(instruction);
        return operand;
    }

    Operand compileNode(const ExpressionNode& node)
    {
        using Kind = ExpressionNode::Kind;
        switch (node.kind) {
        case Kind::Number:
            return constant(node.number);
        case Kind::Raster: {
            Instruction load;
            load.opcode = Opcode::Load;
            load.slot = static_cast<std::uint32_t>(slotOf(node));
            // The name is looked up before a register is taken; an unbound name ends the
            // compilation with an exception.
            load.target = allocate();
            m_program.m_instructions.push_back(load);
            return {false, 0, load.target};
        }
        case Kind::Negate: {
            const Operand operand = compileNode(*node.left);
            if (operand.isConstant) {
                return constant(-operand.value);
            }
            return inPlace(Opcode::Negate, operand, 0);
        }
        case Kind::Score:
            return compileScore(node);
        case Kind::Condition:
            return compileCondition(node);
        case Kind::Less:
        case Kind::LessOrEqual:
        case Kind::Greater:
        case Kind::GreaterOrEqual:
        case Kind::Equal:
        case Kind::NotEqual:
        case Kind::Minimum:
        case Kind::Maximum:
            return compileCompare(node);
        default:
            break;
        }
        // Left before right matters: the merge of a scaled load further down relies on the right
        // operand's instruction being the last one emitted.
        const Operand left = compileNode(*node.left);
        const Operand right = compileNode(*node.right);
        if (left.isConstant && right.isConstant) {
            switch (node.kind) {
            case Kind::Add:
                return constant(left.value + right.value);
            case Kind::Subtract:
                return constant(left.value - right.value);
            case Kind::Multiply:
                return constant(left.value * right.value);
            default:
                // The remaining kind is a division. Dividing by a constant 0 is folded to an
                // infinity or NaN, as the evaluator would compute it, and is stored as no-data.
                return constant(left.value / right.value);
            }
        }
        if (right.isConstant) {
            switch (node.kind) {
            case Kind::Add:
                return inPlace(Opcode::AddConstant, left, right.value);
            case Kind::Subtract:
                return inPlace(Opcode::SubtractConstant, left, right.value);
            case Kind::Multiply:
                return inPlace(Opcode::MultiplyConstant, left, right.value);
            default:
                return inPlace(Opcode::DivideByConstant, left, right.value);
            }
        }
        if (left.isConstant) {
            // IEEE addition and multiplication commute exactly.
            switch (node.kind) {
            case Kind::Add:
                return inPlace(Opcode::AddConstant, right, left.value);
            case Kind::Subtract:
                // Subtraction and division do not commute, so a constant on the left has opcodes
                // of its own: "5 - [R0]" must give 5 - x, not x - 5.
                return inPlace(Opcode::SubtractFromConstant, right, left.value);
            case Kind::Multiply:
                // Goes through inPlace() like the mirrored form, so "0.5 * [R0]" also becomes one
                // scaled load.
                return inPlace(Opcode::MultiplyConstant, right, left.value);
            default:
                return inPlace(Opcode::DivideConstantBy, right, left.value);
            }
        }
        Instruction& last = m_program.m_instructions.back();
        // For "[R0] * 0.2 + [R1] * 0.3" the program is a scaled load into register 0 and one into
        // register 1; the second is rewritten to add to register 0, and register 1 is freed. An
        // unscaled "+ [R1]" and a subtraction do not match and get an instruction of their own.
        if (node.kind == Kind::Add && last.opcode == Opcode::LoadTimesConstant && last.target == right.reg) {
            // ... + [R1] * 0.3: add the scaled cells as they are loaded, the same sum in one pass.
            last.opcode = Opcode::AddLoadTimesConstant;
            last.target = left.reg;
            last.left = left.reg;
            release(right.reg);
            return left;
        }
        Instruction instruction;
        switch (node.kind) {
        case Kind::Add:
            instruction.opcode = Opcode::Add;
            break;
        case Kind::Subtract:
            instruction.opcode = Opcode::Subtract;
            break;
        case Kind::Multiply:
            instruction.opcode = Opcode::Multiply;
            break;
        default:
            instruction.opcode = Opcode::Divide;
            break;
        }
        // The left register is both source and target, so an operation takes no new register and
        // leaves one fewer in use.
        instruction.target = left.reg;
        instruction.left = left.reg;
        instruction.right = right.reg;
        m_program.m_instructions.push_back(instruction);
        release(right.reg);
        return left;
    }

    // A constant operand of the operations that take registers only.
    std::uint16_t inRegister(const Operand& operand)
    {
        if (!operand.isConstant) {
            return operand.reg;
        }
        // The other operands' registers are still marked as in use, so the fill cannot land on one
        // of them.
        Instruction fill;
        fill.opcode = Opcode::Fill;
        fill.target = allocate();
        fill.constant = operand.value;
        m_program.m_instructions.push_back(fill);
        return fill.target;
    }

    static Opcode opcodeOf(ExpressionNode::Kind kind)
    {
        using Kind = ExpressionNode::Kind;
        switch (kind) {
        case Kind::Less:
            return Opcode::Less;
        case Kind::LessOrEqual:
            return Opcode::LessOrEqual;
        case Kind::Greater:
            return Opcode::Greater;
        case Kind::GreaterOrEqual:
            return Opcode::GreaterOrEqual;
        case Kind::Equal:
            return Opcode::Equal;
        case Kind::NotEqual:
            return Opcode::NotEqual;
        case Kind::Minimum:
            return Opcode::Minimum;
        default:
            return Opcode::Maximum;
        }
    }

    // The value of a comparison, min or max of two constants: the same functions as the
    // evaluator's, so folding changes no result.
    static double folded(Opcode opcode, double a, double b)
    {
        double result = 0;
        // Two single values are passed as arrays of one cell, so a constant no-data operand gives
        // NaN here as well.
        runCondition(opcode, &a, &b, 1, &result);
        return result;
    }

    Operand compileCompare(const ExpressionNode& node)
    {
        const Operand left = compileNode(*node.left);
        const Operand right = compileNode(*node.right);
        const Opcode opcode = opcodeOf(node.kind);
        if (left.isConstant && right.isConstant) {
            return constant(folded(opcode, left.value, right.value));
        }
        Instruction instruction;
        instruction.opcode = opcode;
        // A constant on either side is filled into a register and the sides are never swapped. "3
        // < [R0]" becomes Load into register 0, Fill of 3 into register 1 and Less from 1 and 0
        // into 1; register 0 is then free.
        instruction.left = inRegister(left);
        instruction.right = inRegister(right);
        instruction.target = instruction.left;
        m_program.m_instructions.push_back(instruction);
        release(instruction.right);
        return {false, 0, instruction.target};
    }

    Operand compileCondition(const ExpressionNode& node)
    {
        const Operand condition = compileNode(*node.left);
        if (condition.isConstant) {
            // Only the branch chosen is computed, and read.
            if (std::isnan(condition.value)) {
                // A constant condition that is NaN, such as 0 / 0, gives no-data whatever the
                // branches hold, as selected() does for a cell.
                return constant(kNaN);
            }
            // The other branch is not compiled at all: its rasters are not marked as used, and a
            // name in it that is not bound raises no error.
            return compileNode(condition.value != 0 ? *node.right : *node.third);
        }
        // With a condition that varies by cell, both branches are computed for all cells of the
        // chunk. The condition's register stays taken meanwhile, so neither branch can overwrite
        // it.
        const Operand then = compileNode(*node.right);
        const Operand otherwise = compileNode(*node.third);
        Instruction instruction;
        instruction.opcode = Opcode::Select;
        instruction.left = condition.reg;
        instruction.right = inRegister(then);
        instruction.third = inRegister(otherwise);
        instruction.target = condition.reg;
        m_program.m_instructions.push_back(instruction);
        release(instruction.right);
        release(instruction.third);
        return {false, 0, instruction.target};
    }

    Operand compileScore(const ExpressionNode& node)
    {
        const Operand operand = compileNode(*node.left);
        if (operand.isConstant) {
            // The scoring is a variant of functional forms; the visit calls whichever one it holds
            // on the constant, so no Score instruction is needed.
            return constant(std::visit([&](const auto& form) { return form(operand.value); }, *node.scoring));
        }
        Instruction instruction;
        instruction.opcode = Opcode::Score;
        instruction.target = operand.reg;
        instruction.left = operand.reg;
        // The index is taken before the function is appended, so it points at the new entry. Each
        // scored node adds its own entry.
        instruction.slot = static_cast<std::uint32_t>(m_program.m_scoringFunctions.size());
        m_program.m_scoringFunctions.push_back(node.scoring);
        m_program.m_instructions.push_back(instruction);
        return operand;
    }

    const std::vector<std::string>& m_slotNames;
    CompiledExpression m_program;
    // By register: true while an operand still needs its contents.
    std::vector<bool> m_registersInUse;
    // By slot: true once the compiled part of the expression reads it; it may be shorter than the
    // list of names.
    std::vector<bool> m_slotUsed;
};

CompiledExpression CompiledExpression::compile(const ExpressionNode& root, const std::vector<std::string>& slotNames)
{
    return ProgramBuilder(slotNames).build(root);
}

// One chunk of doubles for each register. A program from tabulatedFor() keeps the register count
// of its original, so a scratch made for either fits both.
EvaluationScratch::EvaluationScratch(const CompiledExpression& program) : m_cells(program.registerCount() * kChunkCells)
{
}

void CompiledExpression::evaluate(const InputCells* inputs, std::size_t first, std::size_t count, float* result,
                                  EvaluationScratch& scratch) const
{
    // Must come first: a constant program has no registers, so there is nothing for the chunk loop
    // to read. The constant passes through outputCell() like any cell, so a NaN is stored as
    // no-data.
    if (m_resultIsConstant) {
        std::fill(result + first, result + first + count, outputCell(m_constantResult));
        return;
    }
    runChunks(m_instructions, m_scoringFunctions, m_tables, m_resultRegister, inputs, first, count, result, scratch);
}

void CompiledExpression::evaluateValues(const InputCells* inputs, std::size_t first, std::size_t count, double* values,
                                        EvaluationScratch& scratch) const
{
    if (m_resultIsConstant) {
        std::fill(values + first, values + first + count, m_constantResult);
        return;
    }
    runChunksToValues(m_instructions, m_scoringFunctions, m_tables, m_resultRegister, inputs, first, count, values,
                      scratch);
}

CompiledExpression CompiledExpression::tabulatedFor(const std::vector<InputCells>& slots) const
{
    CompiledExpression program = *this;
    // Without a scoring function there is nothing worth tabulating, and the copy is returned
    // unchanged.
    if (m_scoringFunctions.empty()) {
        return program;
    }
    // The instructions are written anew from the original's, while the result register, register
    // count and used slots stay those of the copy; the rewriting must therefore leave the result
    // in the same register.
    program.m_instructions.clear();
    const std::size_t n = m_instructions.size();
    for (std::size_t i = 0; i < n;) {
        const Instruction& load = m_instructions[i];
        // AddLoadTimesConstant is left out because its result also depends on the sum in its left
        // register, not on the cell alone.
        const bool isLoad = load.opcode == Opcode::Load || load.opcode == Opcode::LoadTimesConstant;
        std::size_t end = i + 1;
        bool scored = false;
        if (isLoad && load.slot < slots.size() && isTabulated(slots[load.slot].type)) {
            // The chain grows while instructions read and write the load's register only. Load,
            // Score and MultiplyConstant on register 1 become one table that holds the weighted
            // score of each possible cell.
            while (end < n && isCellwise(m_instructions[end].opcode) && m_instructions[end].target == load.target &&
                   m_instructions[end].left == load.target) {
                scored = scored || m_instructions[end].opcode == Opcode::Score;
                ++end;
            }
        }
        if (!scored) {
            // A load whose chain has no Score stays a loop, as does anything that is not a load.
            // Moving on by one copies the following instructions in their turn.
            program.m_instructions.push_back(load);
            ++i;
            continue;
        }
        // The load and what follows it, on register 0, over every cell the type holds.
        CompiledExpression chain;
        // All the scoring functions are taken along, so the Score steps can keep their original
        // indices.
        chain.m_scoringFunctions = m_scoringFunctions;
        chain.m_registerCount = 1;
        for (std::size_t k = i; k < end; ++k) {
            Instruction step = m_instructions[k];
            step.target = 0;
            step.left = 0;
            // The chain runs with a single input, so its load must read slot 0. In the later steps
            // slot may number a scoring function and has to stay.
            step.slot = k == i ? 0 : step.slot;
            chain.m_instructions.push_back(step);
        }
        const InputCells& input = slots[load.slot];
        auto table = std::make_shared<std::vector<double>>();
        withCellType(input.type, [&]<typename T>(CellTag<T>) {
            if constexpr (kTabulated<T>) {
                std::vector<T> everyCell;
                // The counter is an int because one of type T would wrap round at its highest
                // value and the loop would never end.
                for (int v = std::numeric_limits<T>::min(); v <= std::numeric_limits<T>::max(); ++v) {
                    everyCell.push_back(static_cast<T>(v));
                }
                table->resize(everyCell.size());
                // The slot's no-data value goes into the table: that cell is loaded as NaN and its
                // entry is what the chain makes of NaN. A tabulated program thus belongs to the
                // types and no-data values of these slots and must not be run on others.
                const InputCells cells{everyCell.data(), input.type, input.noData};
                EvaluationScratch scratch(chain);
                chain.evaluateValues(&cells, 0, everyCell.size(), table->data(), scratch);
            }
        });
        Instruction lookUp;
        lookUp.opcode = Opcode::LoadTable;
        lookUp.target = load.target;
        lookUp.slot = load.slot;
        // The index is read before the table is appended, so it is the new table's place.
        lookUp.right = static_cast<std::uint16_t>(program.m_tables.size());
        program.m_tables.push_back(std::move(table));
        // ... + score * weight: added as it is looked up, the same sum in one pass.
        if (end < n && m_instructions[end].opcode == Opcode::Add && m_instructions[end].right == load.target &&
            m_instructions[end].left != load.target) {
            // With the chain on register 1 followed by an Add of registers 0 and 1 into 0, the
            // look-up adds straight to register 0. Register 1 is then never written, which loses
            // nothing, because the builder freed it once the Add had used it.
            lookUp.opcode = Opcode::AddLoadTable;
            lookUp.target = m_instructions[end].target;
            lookUp.left = m_instructions[end].left;
            // Skips the Add, now part of the look-up; copying it as well would add the stale
            // contents of the load's register to the sum.
            ++end;
        }
        program.m_instructions.push_back(lookUp);
        i = end;
    }
    return program;
}

} // namespace tavimo::algebra

/*
 * Turns a run of raster cells into doubles with NaN for no-data, either by plain conversion or
 * through a compiled scoring expression. The constructor compiles a program for each scored
 * criterion and notes its index; load chooses the path by that index. Loading changes no member,
 * so threads can share one object while each brings its own Scratch, built from that same object
 * because its entries are matched to the programs by index.
 */
#include "algebra/criterion_scores.h"

#include "algebra/engine.h"
#include "algebra/expression_parser.h"
#include "algebra/nodata.h"
#include "algebra/vector_loop.h"

#include <limits>

namespace tavimo::algebra {

// Compiled for the wider vector units too, as the combination methods load every criterion so.
TAVIMO_WIDE_VECTOR_LOOP void loadCellValues(const InputCells& raster, const void* cells, std::size_t count,
                                            double* target)
{
    withCellType(raster.type, [&]<typename T>(CellTag<T>) {
        const CellNoData<T> noData = cellNoData<T>(raster.noData);
        const T* source = static_cast<const T*>(cells);
        for (std::size_t c = 0; c < count; ++c) {
            // The match is made on the cell in its own type, before widening to double.
            target[c] = noData.matches(source[c]) ? std::numeric_limits<double>::quiet_NaN()
                                                  : static_cast<double>(source[c]);
        }
    });
}

CriterionScores::CriterionScores(const std::vector<std::string>& scores, const std::vector<InputCells>& criteria)
{
    for (std::size_t k = 0; k < criteria.size(); ++k) {
        Criterion criterion;
        criterion.cells = criteria[k];
        criterion.cells.cells = nullptr;
        // A criterion past the end of scores counts as plain, so a shorter or empty list is
        // accepted.
        if (k < scores.size() && !scores[k].empty()) {
            // Its own raster as slot 0: any other raster in the expression is unbound.
            const auto program = CompiledExpression::compile(*parseExpression(scores[k]), {"R" + std::to_string(k)});
            // Taken before the push, so it is the index the program is about to get: with scores
            // {"", "2*[R1]"}, criterion 1 gets program 0.
            criterion.program = static_cast<int>(m_programs.size());
            m_programs.push_back(program.tabulatedFor({criterion.cells}));
        }
        m_criteria.push_back(criterion);
    }
}

CriterionScores::Scratch::Scratch(const CriterionScores& scores)
{
    for (const CompiledExpression& program : scores.m_programs) {
        m_programs.emplace_back(program);
    }
}

void CriterionScores::load(std::size_t k, const void* cells, std::size_t count, double* target, Scratch& scratch) const
{
    const Criterion& criterion = m_criteria[k];
    if (criterion.program >= 0) {
        // A copy, so that setting this call's cells leaves the shared criterion untouched.
        InputCells input = criterion.cells;
        input.cells = cells;
        const auto program = static_cast<std::size_t>(criterion.program);
        m_programs[program].evaluateValues(&input, 0, count, target, scratch.m_programs[program]);
        return;
    }
    loadCellValues(criterion.cells, cells, count, target);
}

} // namespace tavimo::algebra

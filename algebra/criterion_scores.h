#pragma once

// Each criterion's scores over a run of cells, as the passes beside the weighted sum's
// expression read them (the combination methods, the uncertainty maps): a plain criterion's
// cells as doubles, or a standardised criterion's cells through its scoring expression,
// compiled (and tabulated for small integer cells) as the weighted sum's expression is, so
// that every pass takes the same scores. No-data is NaN.

#include "algebra/compiled_expression.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavimo::algebra {

// Cells [0, count) of a raster of `raster`'s type and no-data, from `cells`, as doubles, no-data
// as NaN: how every pass beside the map algebra's expression reads a raster's own values.
void loadCellValues(const InputCells& raster, const void* cells, std::size_t count, double* target);

class CriterionScores {
public:
    // scores[k] is criterion k's scores as a map algebra expression of its raster [R<k>]
    // ("fuzzy_linear([R2], 0, 100)"), or empty where its cells are its scores; criteria[k]
    // its cell type and no-data (the cells are not read). Throws EngineError where an
    // expression cannot be read or reads another raster.
    CriterionScores(const std::vector<std::string>& scores, const std::vector<InputCells>& criteria);

    // What one evaluating thread keeps: the registers of the scoring programs.
    class Scratch {
    public:
        explicit Scratch(const CriterionScores& scores);

    private:
        friend class CriterionScores;
        std::vector<EvaluationScratch> m_programs; // by scored criterion
    };

    std::size_t criteria() const { return m_criteria.size(); }

    // Cells [0, count) of criterion k from `cells` (of its type) into target.
    void load(std::size_t k, const void* cells, std::size_t count, double* target, Scratch& scratch) const;

private:
    struct Criterion {
        InputCells cells; // the type and no-data
        int program = -1; // in m_programs, or -1: plain
    };
    std::vector<Criterion> m_criteria;
    std::vector<CompiledExpression> m_programs; // each reads its criterion as slot 0
};

} // namespace tavimo::algebra

#include "algebra/scoring_cells.h"

#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavimo::algebra {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Cells scored at once: the masks of a table live on the stack.
constexpr std::size_t kBatch = 1024;
// Tables longer than this are scored cell by cell: one pass per row
// would cost more than the search.
constexpr std::size_t kMostVectorRows = 32;

// One pass per row, in the table's order: a cell takes the score of the first row that
// matches it.
void reclassifiedCells(const Reclassification& table, const double* x, std::size_t count, double* scores)
{
    if (table.rows.size() > kMostVectorRows) {
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = table(x[i]);
        }
        return;
    }
    std::uint8_t matched[kBatch] = {};
    std::fill(scores, scores + count, table.other);
    const auto applyRow = [&](double score, auto matches) {
        for (std::size_t i = 0; i < count; ++i) {
            const bool takes = !matched[i] && matches(x[i]);
            scores[i] = takes ? score : scores[i];
            matched[i] = matched[i] | static_cast<std::uint8_t>(takes);
        }
    };
    for (const Reclassification::Row& row : table.rows) {
        if (row.value) {
            const double value = *row.value;
            applyRow(row.score, [value](double cell) { return cell == value; });
        } else if (row.from && row.to) {
            const double from = *row.from;
            const double to = *row.to;
            applyRow(row.score, [from, to](double cell) { return cell >= from && cell < to; });
        } else if (row.from) {
            const double from = *row.from;
            applyRow(row.score, [from](double cell) { return cell >= from; });
        } else if (row.to) {
            const double to = *row.to;
            applyRow(row.score, [to](double cell) { return cell < to; });
        } else {
            applyRow(row.score, [](double) { return true; });
        }
    }
}

void scoreBatch(const ScoringFunction& function, const double* x, std::size_t count, double* scores)
{
    const auto* table = std::get_if<Reclassification>(&function);
    if (!table) {
        // The curves one cell at a time: measured, a batch of their own passes (and the
        // sigmoidal curve's sines looked up by value) was no faster than this loop.
        std::visit(
            [&](const auto& form) {
                for (std::size_t i = 0; i < count; ++i) {
                    scores[i] = form(x[i]);
                }
            },
            function);
        return;
    }
    // Scored aside first: the engine scores a register in place.
    double batch[kBatch];
    reclassifiedCells(*table, x, count, batch);
    // No-data in gives no-data out, whatever the table.
    for (std::size_t i = 0; i < count; ++i) {
        scores[i] = std::isnan(x[i]) ? kNaN : batch[i];
    }
}

} // namespace

// The AVX2 clone gives the same bits as the baseline one (no fused multiply-add:
// -ffp-contract=off).
TAVIMO_VECTOR_LOOP void scoreCells(const ScoringFunction& function, const double* cells, std::size_t count,
                                   double* scores)
{
    for (std::size_t first = 0; first < count; first += kBatch) {
        scoreBatch(function, cells + first, std::min(kBatch, count - first), scores + first);
    }
}

} // namespace tavimo::algebra

#include "algebra/scoring_cells.h"

#include "algebra/membership_curves.h"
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
// Tables and curves longer than this are scored cell by cell: one pass per row or segment
// would cost more than the search.
constexpr std::size_t kMostVectorRows = 32;

// One pass per row, from the table's last row up to its first: a row's score replaces what
// the rows below it gave, so a cell ends with the score of the first row that matches it.
void reclassifiedCells(const Reclassification& table, const double* x, std::size_t count, double* scores)
{
    if (table.rows.size() > kMostVectorRows) {
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = table(x[i]);
        }
        return;
    }
    std::fill(scores, scores + count, table.other);
    const auto applyRow = [&](double score, auto matches) {
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = matches(x[i]) ? score : scores[i];
        }
    };
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row) {
        // & rather than &&: no branch in the loop.
        if (row->value) {
            const double value = *row->value;
            applyRow(row->score, [value](double cell) { return cell == value; });
        } else if (row->from && row->to) {
            const double from = *row->from;
            const double to = *row->to;
            applyRow(row->score, [from, to](double cell) { return (cell >= from) & (cell < to); });
        } else if (row->from) {
            const double from = *row->from;
            applyRow(row->score, [from](double cell) { return cell >= from; });
        } else if (row->to) {
            const double to = *row->to;
            applyRow(row->score, [to](double cell) { return cell < to; });
        } else {
            applyRow(row->score, [](double) { return true; });
        }
    }
}

// The curve of a membership with the parts it has, cell by cell in one loop of selects that
// the compiler vectorises, with the arithmetic of FuzzyMembership::operator() itself
// (membership_curves.h). Where both parts are given, a cell below c is on the rising part or
// the plateau, where the falling part is exactly 1, and a cell from c on is on the falling
// part or the plateau, where the rising part is exactly 1: so the smaller of the two, which
// the function takes, is the one part the cell lies on, and only that part is computed (one
// division a cell). The bits are those of the function.
// Where the cell lies: on the rising part (from a over b - a) or on the falling part (from c
// over d - c), and whether on the plateau between b and c.
struct CurvePart {
    bool rising = true;
    bool onPlateau = false;
    double from = 0;
    double width = 1;
    double plateauEnd = 0; // b rising, c falling
};

template <bool kRising, bool kFalling, typename Curve>
void membershipLoop(const FuzzyMembership& function, const double* x, std::size_t count, double* scores, Curve curve)
{
    const FuzzyMembership::ControlPoints none;
    const FuzzyMembership::ControlPoints& up = function.rising ? *function.rising : none;
    const FuzzyMembership::ControlPoints& down = function.falling ? *function.falling : none;
    // Copied out of the function: the scores written might otherwise alias them for the compiler.
    const double a = up.from;
    const double b = up.to;
    const double c = down.from;
    const double d = down.to;
    const double upWidth = b - a;
    const double downWidth = d - c;
    for (std::size_t i = 0; i < count; ++i) {
        const double cell = x[i];
        // & rather than &&, and selects: no branch in the loop.
        const bool rising = kRising & (!kFalling | (cell < c));
        const bool onPlateau = (!kRising | (cell >= b)) & (!kFalling | (cell <= c));
        const CurvePart part{rising, onPlateau, rising ? a : c, rising ? upWidth : downWidth, rising ? b : c};
        const double value = curve(cell, part);
        scores[i] = cell != cell ? kNaN : value;
    }
}

template <typename Curve>
void membershipCells(const FuzzyMembership& function, const double* x, std::size_t count, double* scores, Curve curve)
{
    if (function.rising && function.falling) {
        membershipLoop<true, true>(function, x, count, scores, curve);
    } else if (function.rising) {
        membershipLoop<true, false>(function, x, count, scores, curve);
    } else {
        membershipLoop<false, true>(function, x, count, scores, curve);
    }
}

void membershipCells(const FuzzyMembership& function, const double* x, std::size_t count, double* scores)
{
    using membership::clipped;
    // The rising part's t, or 1 - t of the falling part: where the curve stands on its way up.
    const auto wayUp = [](double cell, const CurvePart& part) {
        const double t = clipped((cell - part.from) / part.width);
        return part.rising ? t : 1 - t;
    };
    switch (function.shape) {
    case FuzzyMembership::Shape::Linear:
        membershipCells(function, x, count, scores, wayUp);
        return;
    case FuzzyMembership::Shape::Sigmoidal:
        membershipCells(function, x, count, scores, [](double cell, const CurvePart& part) {
            return membership::sigmoidal(clipped((cell - part.from) / part.width), part.rising);
        });
        return;
    case FuzzyMembership::Shape::JShaped:
        membershipCells(function, x, count, scores, [](double cell, const CurvePart& part) {
            const double value = membership::jShaped((cell - part.plateauEnd) / part.width);
            return part.onPlateau ? 1.0 : value;
        });
        return;
    }
}

// The segment of each cell first, by one pass per segment in ascending order (a cell keeps
// the last segment that starts at or below it, which is the one PiecewiseLinear::operator()
// finds by its search), then one division a cell on that segment's line; the ends are held
// flat as there.
void piecewiseCells(const PiecewiseLinear& curve, const double* x, std::size_t count, double* scores)
{
    const auto& points = curve.points;
    if (points.size() > kMostVectorRows) {
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = curve(x[i]);
        }
        return;
    }
    double fromX[kBatch];
    double fromScore[kBatch];
    double rise[kBatch];
    double width[kBatch];
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double startX = points[k].x;
        const double startScore = points[k].score;
        const double segmentRise = points[k + 1].score - points[k].score;
        const double segmentWidth = points[k + 1].x - points[k].x;
        for (std::size_t i = 0; i < count; ++i) {
            const bool onIt = k == 0 || x[i] >= startX;
            fromX[i] = onIt ? startX : fromX[i];
            fromScore[i] = onIt ? startScore : fromScore[i];
            rise[i] = onIt ? segmentRise : rise[i];
            width[i] = onIt ? segmentWidth : width[i];
        }
    }
    const double firstX = points.front().x;
    const double firstScore = points.front().score;
    const double lastX = points.back().x;
    const double lastScore = points.back().score;
    for (std::size_t i = 0; i < count; ++i) {
        const double cell = x[i];
        const double onLine = fromScore[i] + rise[i] * ((cell - fromX[i]) / width[i]);
        const double value = cell <= firstX ? firstScore : (cell >= lastX ? lastScore : onLine);
        scores[i] = cell != cell ? kNaN : value;
    }
}

void scoreBatch(const ScoringFunction& function, const double* x, std::size_t count, double* scores)
{
    if (const auto* curve = std::get_if<FuzzyMembership>(&function)) {
        membershipCells(*curve, x, count, scores);
        return;
    }
    if (const auto* curve = std::get_if<PiecewiseLinear>(&function)) {
        piecewiseCells(*curve, x, count, scores);
        return;
    }
    if (const auto* table = std::get_if<Reclassification>(&function)) {
        // Scored aside first: the engine scores a register in place.
        double batch[kBatch];
        reclassifiedCells(*table, x, count, batch);
        // No-data in gives no-data out, whatever the table.
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = std::isnan(x[i]) ? kNaN : batch[i];
        }
        return;
    }
    // The other forms (rounding) cell by cell.
    std::visit(
        [&](const auto& form) {
            for (std::size_t i = 0; i < count; ++i) {
                scores[i] = form(x[i]);
            }
        },
        function);
}

} // namespace

// The AVX2 and AVX-512 clones give the same bits as the baseline one (no fused multiply-add:
// -ffp-contract=off); the curves' divisions and series gain from AVX-512's twice the lanes.
TAVIMO_WIDE_VECTOR_LOOP void scoreCells(const ScoringFunction& function, const double* cells, std::size_t count,
                                   double* scores)
{
    for (std::size_t first = 0; first < count; first += kBatch) {
        scoreBatch(function, cells + first, std::min(kBatch, count - first), scores + first);
    }
}

} // namespace tavimo::algebra

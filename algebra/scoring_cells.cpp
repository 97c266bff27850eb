#include "algebra/scoring_cells.h"

#include "algebra/vector_loop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>

namespace tavimo::algebra {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Cells scored at once: the masks of a table live on the stack.
constexpr std::size_t kBatch = 1024;
// Tables and curves longer than this are scored cell by cell: one pass per row or segment
// would cost more than the search.
constexpr std::size_t kMostVectorRows = 32;

// Each of these repeats, operation for operation, what the one-cell function in
// scoring_function.cpp computes, so that the bits agree.
double clipped(double t)
{
    return std::clamp(t, 0.0, 1.0);
}

enum class Side { Rising, Falling };

// The sigmoidal curve's square of sin (rising) or cos (falling) of pi t / 2 for clipped t.
// t = 0 and t = 1 come from the library once per batch; every other t is looked up in a small
// table of the values met in the batch before it is computed (criteria of whole numbers, and
// smooth ones, repeat a few values many times).
void sigmoidalCells(Side side, const double* t, std::size_t count, double* part)
{
    const auto curve = [side](double at) {
        const double angle = std::numbers::pi * at / 2;
        const double s = side == Side::Rising ? std::sin(angle) : std::cos(angle);
        return s * s;
    };
    const double atZero = curve(0.0);
    const double atOne = curve(1.0);
    constexpr int kTableBits = 8;
    double metT[1 << kTableBits];
    double metPart[1 << kTableBits];
    std::fill(std::begin(metT), std::end(metT), kNaN); // NaN equals nothing
    for (std::size_t i = 0; i < count; ++i) {
        const double at = t[i];
        if (at == 0) {
            part[i] = atZero; // also for -0: the square is +0 or 1 either way
            continue;
        }
        if (at == 1) {
            part[i] = atOne;
            continue;
        }
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(at) * 0x9E3779B97F4A7C15ULL;
        const std::size_t slot = static_cast<std::size_t>(bits >> (64 - kTableBits));
        if (metT[slot] != at) {
            metT[slot] = at;
            metPart[slot] = curve(at);
        }
        part[i] = metPart[slot];
    }
}

// One side of a fuzzy membership into part.
void membershipCells(FuzzyMembership::Shape shape, Side side, const FuzzyMembership::ControlPoints& points,
                     const double* x, std::size_t count, double* part)
{
    const double from = points.from;
    const double to = points.to;
    const double width = to - from;
    switch (shape) {
    case FuzzyMembership::Shape::Linear:
        if (side == Side::Rising) {
            for (std::size_t i = 0; i < count; ++i) {
                part[i] = clipped((x[i] - from) / width);
            }
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                part[i] = 1 - clipped((x[i] - from) / width);
            }
        }
        return;
    case FuzzyMembership::Shape::Sigmoidal: {
        double t[kBatch];
        for (std::size_t i = 0; i < count; ++i) {
            t[i] = clipped((x[i] - from) / width);
        }
        sigmoidalCells(side, t, count, part);
        return;
    }
    case FuzzyMembership::Shape::JShaped:
        break;
    }
    if (side == Side::Rising) {
        for (std::size_t i = 0; i < count; ++i) {
            const double u = (x[i] - to) / width;
            const double curve = 1 / (1 + u * u);
            part[i] = x[i] >= to ? 1.0 : curve;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const double u = (x[i] - from) / width;
            const double curve = 1 / (1 + u * u);
            part[i] = x[i] <= from ? 1.0 : curve;
        }
    }
}

void fuzzyCells(const FuzzyMembership& membership, const double* x, std::size_t count, double* scores)
{
    std::fill(scores, scores + count, 1.0);
    if (membership.rising) {
        membershipCells(membership.shape, Side::Rising, *membership.rising, x, count, scores);
    }
    if (membership.falling) {
        double part[kBatch];
        membershipCells(membership.shape, Side::Falling, *membership.falling, x, count, part);
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = std::min(scores[i], part[i]);
        }
    }
}

// One pass per segment: each cell strictly between the ends takes the segment whose left
// point is at or below it and whose right point is above it, as the search finds it.
void piecewiseCells(const PiecewiseLinear& curve, const double* x, std::size_t count, double* scores)
{
    const auto& points = curve.points;
    if (points.size() > kMostVectorRows) {
        for (std::size_t i = 0; i < count; ++i) {
            scores[i] = curve(x[i]);
        }
        return;
    }
    const PiecewiseLinear::Point first = points.front();
    const PiecewiseLinear::Point last = points.back();
    for (std::size_t i = 0; i < count; ++i) {
        scores[i] = x[i] <= first.x ? first.score : last.score;
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const PiecewiseLinear::Point left = points[k];
        const PiecewiseLinear::Point right = points[k + 1];
        for (std::size_t i = 0; i < count; ++i) {
            const double value = x[i];
            const double interpolated = left.score +
                                        (right.score - left.score) * ((value - left.x) / (right.x - left.x));
            const bool inside = value > first.x && value < last.x && value >= left.x && value < right.x;
            scores[i] = inside ? interpolated : scores[i];
        }
    }
}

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
    // Scored aside first: the engine scores a register in place.
    double batch[kBatch];
    if (const auto* membership = std::get_if<FuzzyMembership>(&function)) {
        fuzzyCells(*membership, x, count, batch);
    } else if (const auto* curve = std::get_if<PiecewiseLinear>(&function)) {
        piecewiseCells(*curve, x, count, batch);
    } else {
        reclassifiedCells(std::get<Reclassification>(function), x, count, batch);
    }
    // No-data in gives no-data out, whatever the function.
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

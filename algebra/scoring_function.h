#pragma once

// The functions that turn a criterion's raw values (metres, degrees, land-use codes) into
// scores that can be weighted and added: fuzzy membership with control points, a
// piecewise-linear curve and a reclassification table. Each is a pure function of one cell
// value; no-data (NaN) in gives no-data out, whatever the function.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavimo::algebra {

// Fuzzy membership from 0 to 1 with the control points of the FUZZY module of raster GIS:
// rising from a to b, 1 from b to c, falling from c to d. With
// t = (x - a)/(b - a) rising and t = (x - c)/(d - c) falling, clipped to 0..1:
//   linear      t                 and 1 - t
//   sigmoidal   sin^2(pi t / 2)    and cos^2(pi t / 2)   (by a series, within 1e-15:
//                                                         membership_curves.h)
//   j-shaped    1/(1 + ((x - b)/(b - a))^2) below b and 1/(1 + ((x - c)/(d - c))^2) above c
// A j-shaped curve never reaches 0: at a (and at d) it is 1/2.
struct FuzzyMembership {
    enum class Shape { Linear, Sigmoidal, JShaped };
    struct ControlPoints {
        double from = 0; // a rising, c falling
        double to = 1;   // b rising, d falling
    };

    Shape shape = Shape::Linear;
    std::optional<ControlPoints> rising;  // [a, b]
    std::optional<ControlPoints> falling; // [c, d]

    double operator()(double x) const;
};

// Straight lines between points of ascending x, held flat at the first and last score
// beyond the ends.
struct PiecewiseLinear {
    struct Point {
        double x = 0;
        double score = 0;
    };
    std::vector<Point> points;

    double operator()(double x) const;
};

// A table of rows, the first row that matches a value giving its score: a row for one value,
// or for a range from `from` (inclusive) to `to` (exclusive), either end of which may be
// open. A value no row matches gets `other`, which may be NaN (no-data).
struct Reclassification {
    struct Row {
        std::optional<double> value;
        std::optional<double> from;
        std::optional<double> to;
        double score = 0;

        bool matches(double x) const;
    };
    std::vector<Row> rows;
    double other = 0;

    double operator()(double x) const;
};

// A score rounded to the nearest whole number, halves away from zero (as std::round): the
// scores of a criterion stored as an integer raster, computed again where the study makes
// them from the raw sources.
struct Rounding {
    double operator()(double x) const;
};

using ScoringFunction = std::variant<FuzzyMembership, PiecewiseLinear, Reclassification, Rounding>;

// An empty string when the function can be computed, otherwise what is wrong with it, in
// words that name the control point or row ("the rising control points must ascend: a = 5
// is not below b = 2"). The analysis file's reader and the expression parser both prefix it
// with where the function was written.
std::string scoringFunctionProblem(const ScoringFunction& function);

} // namespace tavimo::algebra

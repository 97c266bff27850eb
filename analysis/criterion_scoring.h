#pragma once

// How a criterion's raw values become scores, as its "standardise" in the analysis file says:
// a reclassification table, a fuzzy membership with control points or a piecewise-linear
// curve, optionally mapped onto another scale. The study fuses it into the pass that builds
// the result as a map algebra expression of the criterion's raster, so no intermediate file
// is written.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::analysis {

struct CriterionScoring {
    enum class Method { Reclass, Fuzzy, Piecewise };
    enum class Shape { Linear, Sigmoidal, JShaped };
    using Interval = std::pair<double, double>;

    // One row of "reclass": a value, or a range from (inclusive) to (exclusive) with
    // either end open.
    struct ReclassRow {
        std::optional<double> value;
        std::optional<double> from;
        std::optional<double> to;
        double score = 0;
    };

    std::string field; // "criteria[1].standardise"
    Method method = Method::Reclass;

    std::vector<ReclassRow> table; // Reclass
    std::optional<double> other;   // Reclass: the score of values no row matches; none: no-data

    Shape shape = Shape::Linear;     // Fuzzy
    std::optional<Interval> rising;  // Fuzzy: [a, b]
    std::optional<Interval> falling; // Fuzzy: [c, d]
    std::optional<Interval> range;   // Fuzzy: the scale 0..1 is mapped onto, [low, high]

    std::vector<Interval> points; // Piecewise: [x, score], ascending in x

    // "round": the score rounded to a whole number, halves away from zero, as a criterion
    // layer stores it in an integer raster; the study then gives that layer's cells.
    bool round = false;
};

// The scores as a map algebra expression of `operand` (such as "[R0]"), with every number
// written so that it reads back exactly: fuzzy_sigmoidal_rising([R0], 0, 6), or with a
// range 1 + (5 - 1) * fuzzy_...(...); rounded, round(...) around it.
std::string scoringExpression(const CriterionScoring& scoring, const std::string& operand);

// The scale the scores lie on: 0..1 for a fuzzy membership (or its "range"), the lowest and
// highest score of a table or a curve, rounded as the scores are. A score of no-data takes no
// part.
CriterionScoring::Interval scoringScale(const CriterionScoring& scoring);

// How the scores are made, in a line of the report: "fuzzy sigmoidal, rising 0 to 6, onto 1 to
// 5", "reclass: 1 -> 5; 2 to 4 -> 3; other -> no-data", "piecewise: 0 -> 1; 10 -> 5", each
// followed by ", rounded to whole numbers" where it is.
std::string scoringDescription(const CriterionScoring& scoring);

} // namespace tavimo::analysis

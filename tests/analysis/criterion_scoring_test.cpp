// A criterion's "standardise" as the map algebra expression fused into the weighted sum, as
// the scale it ends on and as the report's line.

#include "analysis/criterion_scoring.h"
#include "analysis/weighted_sum_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavimo::analysis {
namespace {

using Method = CriterionScoring::Method;
using Shape = CriterionScoring::Shape;

// A missing interval picks the one-sided function: rising alone gives fuzzy_sigmoidal_rising with
// two numbers, falling alone the falling form, both together one call with four. Without a range
// the scores stay on 0 to 1 and nothing is wrapped around the call.
CriterionScoring fuzzy(Shape shape, std::optional<CriterionScoring::Interval> rising,
                       std::optional<CriterionScoring::Interval> falling,
                       std::optional<CriterionScoring::Interval> range = std::nullopt)
{
    CriterionScoring scoring;
    scoring.method = Method::Fuzzy;
    scoring.shape = shape;
    scoring.rising = rising;
    scoring.falling = falling;
    scoring.range = range;
    return scoring;
}

CriterionScoring reclass()
{
    CriterionScoring scoring;
    scoring.method = Method::Reclass;
    // Each row holds a single value, a lower bound, an upper bound and a score, and the bounds
    // that are set pick the form written: value, range, at_least or below. A NaN score is written
    // as nodata and stays out of the scale, which is therefore 1 to 5.
    scoring.table = {{1, std::nullopt, std::nullopt, 5},
                     {std::nullopt, -2.5, 4, 3},
                     {std::nullopt, 10, std::nullopt, 1},
                     {std::nullopt, std::nullopt, -2.5, std::numeric_limits<double>::quiet_NaN()}};
    return scoring;
}

CriterionScoring piecewise()
{
    CriterionScoring scoring;
    scoring.method = Method::Piecewise;
    // The highest score sits at the middle point, so the scale of 1 to 5 can't be had from the
    // first and last points, which would give 1 to 3.
    scoring.points = {{0, 1}, {0.1, 5}, {2000, 3}};
    return scoring;
}

struct Row {
    const char* name;
    CriterionScoring scoring;
    std::string expression;
    CriterionScoring::Interval scale;
    std::string description;
};

// The scoring is taken by value, so withOther can appear both plain and rounded in the same table.
CriterionScoring rounded(CriterionScoring scoring)
{
    scoring.round = true;
    return scoring;
}

TEST(CriterionScoring, IsAnExpressionAScaleAndAReportLine)
{
    CriterionScoring withOther = reclass();
    // A score for all other values counts towards the scale: 0 widens 1 to 5 into 0 to 5. Left
    // unset, the rest becomes no-data.
    withOther.other = 0;
    CriterionScoring halves = piecewise();
    // Both end scores are halves, and rounding takes them away from zero: 0.5 becomes 1 and 4.5
    // becomes 5. Rounding to even would give 0 and 4.
    halves.points = {{0, 0.5}, {10, 4.5}};
    // A range from low to high is written as low + (high - low) * membership. For -1 to 5 that is
    // (-1) + 6 * m, giving -1 at m = 0 and 5 at m = 1; the negative low end gets its own
    // parentheses.
    const Row rows[] = {
        {"fuzzy both",
         fuzzy(Shape::Linear, {{2, 6}}, {{10, 20}}),
         "fuzzy_linear([R0], 2, 6, 10, 20)",
         {0, 1},
         "fuzzy linear, rising 2 to 6, falling 10 to 20"},
        {"fuzzy rising, exact numbers",
         fuzzy(Shape::Sigmoidal, {{0.1, 1e-7}}, std::nullopt),
         "fuzzy_sigmoidal_rising([R0], 0.1, 1e-07)",
         {0, 1},
         "fuzzy sigmoidal, rising 0.1 to 1e-07"},
        {"fuzzy falling onto a range",
         fuzzy(Shape::JShaped, std::nullopt, {{-5, 30}}, {{-1, 5}}),
         "((-1) + 6 * fuzzy_jshaped_falling([R0], -5, 30))",
         {-1, 5},
         "fuzzy j-shaped, falling -5 to 30, onto -1 to 5"},
        {"reclass, no-data for the rest",
         reclass(),
         "reclass([R0], value(1, 5), range(-2.5, 4, 3), at_least(10, 1), below(-2.5, nodata), other(nodata))",
         {1, 5},
         "reclass: 1 -> 5; -2.5 to 4 -> 3; from 10 -> 1; below -2.5 -> no-data; other -> no-data"},
        {"reclass with other",
         withOther,
         "reclass([R0], value(1, 5), range(-2.5, 4, 3), at_least(10, 1), below(-2.5, nodata), other(0))",
         {0, 5},
         "reclass: 1 -> 5; -2.5 to 4 -> 3; from 10 -> 1; below -2.5 -> no-data; other -> 0"},
        {"piecewise",
         piecewise(),
         "piecewise([R0], 0, 1, 0.1, 5, 2000, 3)",
         {1, 5},
         "piecewise: 0 -> 1; 0.1 -> 5; 2000 -> 3"},
        {"fuzzy onto a range, rounded",
         rounded(fuzzy(Shape::Sigmoidal, {{0, 6}}, std::nullopt, {{1, 5}})),
         "round((1 + 4 * fuzzy_sigmoidal_rising([R0], 0, 6)))",
         {1, 5},
         "fuzzy sigmoidal, rising 0 to 6, onto 1 to 5, rounded to whole numbers"},
        {"reclass, rounded",
         rounded(withOther),
         "round(reclass([R0], value(1, 5), range(-2.5, 4, 3), at_least(10, 1), below(-2.5, nodata), other(0)))",
         {0, 5},
         "reclass: 1 -> 5; -2.5 to 4 -> 3; from 10 -> 1; below -2.5 -> no-data; other -> 0, rounded to whole "
         "numbers"},
        {"piecewise of halves, rounded: the scale as the scores are",
         rounded(halves),
         "round(piecewise([R0], 0, 0.5, 10, 4.5))",
         {1, 5},
         "piecewise: 0 -> 0.5; 10 -> 4.5, rounded to whole numbers"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(scoringExpression(row.scoring, "[R0]"), row.expression);
        EXPECT_EQ(scoringScale(row.scoring), row.scale);
        EXPECT_EQ(scoringDescription(row.scoring), row.description);
    }
}

TEST(CriterionScoring, TakesTheRastersPlaceInTheWeightedSumOnlyWhereGiven)
{
    // An empty entry leaves the criterion its raster. References count by position, so the third
    // stays [R2] although the second is replaced. The spaces are part of the compared text.
    EXPECT_EQ(weightedSumExpression({0.5, 0.3, 0.2}, {"", "piecewise([R1], 0, 1, 10, 5)", ""}),
              " [R0] * 0.5 +  piecewise([R1], 0, 1, 10, 5) * 0.3 +  [R2] * 0.2 ");
    EXPECT_EQ(weightedSumExpression({0.5, 0.5}, {"", ""}), weightedSumExpression({0.5, 0.5}));
}

} // namespace
} // namespace tavimo::analysis

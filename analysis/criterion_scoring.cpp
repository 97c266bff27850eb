/*
 * Renders one criterion's scoring in three ways: as a map algebra expression that computes it, as
 * a line of text for the report, and as the interval its scores lie on. The expression and the
 * description are each built unrounded by a function that branches on the method, and the public
 * function then adds the rounding around the outcome. The table rows are tested in the same order
 * in both, so the report describes the rule that the expression applies.
 */
#include "analysis/criterion_scoring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavimo::analysis {
namespace {

// The shortest text that reads back to the same double, "." whatever the locale. A negative
// number is written in parentheses so that it may follow any operator.
std::string exactText(double value)
{
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so 32 cannot overflow and the error code needs no test. to_chars writes no terminating zero;
    // the end comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string written(text, result.ptr);
    return value < 0 ? "(" + written + ")" : written;
}

// A number in a report line: the shortest exact text, without parentheses.
std::string plainText(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A control point or a score as the map algebra reads it in a call's argument: a signed
// number or nodata.
std::string argumentText(double value)
{
    if (std::isnan(value)) {
        return "nodata";
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Spelled as in the function names of the map algebra, hence "jshaped" without a hyphen;
// unroundedDescription writes "j-shaped" itself.
const char* shapeName(CriterionScoring::Shape shape)
{
    switch (shape) {
    case CriterionScoring::Shape::Linear:
        return "linear";
    case CriterionScoring::Shape::Sigmoidal:
        return "sigmoidal";
    case CriterionScoring::Shape::JShaped:
        break;
    }
    return "jshaped";
}

// The function's name follows from which sides are present. Linear with rising 0 to 2 and falling
// 8 to 10 gives fuzzy_linear([R0], 0, 2, 8, 10); without the falling side it is
// fuzzy_linear_rising([R0], 0, 2). The control points must be appended rising first.
std::string fuzzyExpression(const CriterionScoring& scoring, const std::string& operand)
{
    std::string call = std::string("fuzzy_") + shapeName(scoring.shape);
    std::string arguments = operand;
    if (scoring.rising) {
        arguments += ", " + argumentText(scoring.rising->first) + ", " + argumentText(scoring.rising->second);
    }
    if (scoring.falling) {
        arguments += ", " + argumentText(scoring.falling->first) + ", " + argumentText(scoring.falling->second);
    }
    if (!scoring.rising) {
        call += "_falling";
    } else if (!scoring.falling) {
        call += "_rising";
    }
    const std::string membership = call + "(" + arguments + ")";
    if (!scoring.range) {
        return membership;
    }
    // Maps 0..1 onto the range: 1 to 5 gives (1 + 4 * membership), so a membership of 0.5 scores
    // 3. A range of 5 to 1 has the factor (-4), where the parentheses of exactText are needed
    // after the plus sign. The outer pair keeps the sum whole inside a larger expression.
    const auto [low, high] = *scoring.range;
    return "(" + exactText(low) + " + " + exactText(high - low) + " * " + membership + ")";
}

std::string reclassExpression(const CriterionScoring& scoring, const std::string& operand)
{
    std::string expression = "reclass(" + operand;
    for (const auto& row : scoring.table) {
        const std::string score = argumentText(row.score);
        // A value takes precedence over from and to in the same row.
        if (row.value) {
            expression += ", value(" + argumentText(*row.value) + ", " + score + ")";
        } else if (row.from && row.to) {
            expression += ", range(" + argumentText(*row.from) + ", " + argumentText(*row.to) + ", " + score + ")";
        } else if (row.from) {
            expression += ", at_least(" + argumentText(*row.from) + ", " + score + ")";
        } else {
            // Reached with neither value nor from, so to must be set: a row needs at least one of
            // the three.
            expression += ", below(" + argumentText(*row.to) + ", " + score + ")";
        }
    }
    // The first closing parenthesis ends other(...), the second the whole reclass(...).
    expression += ", other(" + (scoring.other ? argumentText(*scoring.other) : std::string("nodata")) + "))";
    return expression;
}

std::string piecewiseExpression(const CriterionScoring& scoring, const std::string& operand)
{
    std::string expression = "piecewise(" + operand;
    // Points are flattened in their stored order: [0, 1] and [10, 5] become piecewise([R0], 0, 1,
    // 10, 5).
    for (const auto& [x, score] : scoring.points) {
        expression += ", " + argumentText(x) + ", " + argumentText(score);
    }
    return expression + ")";
}

std::string scoreText(double score)
{
    return std::isnan(score) ? std::string("no-data") : plainText(score);
}

std::string unroundedExpression(const CriterionScoring& scoring, const std::string& operand)
{
    switch (scoring.method) {
    case CriterionScoring::Method::Fuzzy:
        return fuzzyExpression(scoring, operand);
    case CriterionScoring::Method::Piecewise:
        return piecewiseExpression(scoring, operand);
    case CriterionScoring::Method::Reclass:
        break;
    }
    return reclassExpression(scoring, operand);
}

// Declared ahead because scoringDescription calls it before its definition, which stands in the
// second unnamed namespace; within one source file both are the same namespace.
std::string unroundedDescription(const CriterionScoring& scoring);

} // namespace

std::string scoringExpression(const CriterionScoring& scoring, const std::string& operand)
{
    const std::string scores = unroundedExpression(scoring, operand);
    // Rounding goes outermost, after the mapping onto a range. Rounding the bare membership would
    // leave just its two ends, 0 and 1, to be mapped.
    return scoring.round ? "round(" + scores + ")" : scores;
}

std::string scoringDescription(const CriterionScoring& scoring)
{
    const std::string text = unroundedDescription(scoring);
    return scoring.round ? text + ", rounded to whole numbers" : text;
}

CriterionScoring::Interval scoringScale(const CriterionScoring& scoring)
{
    // Rounding keeps order, so the rounded ends still enclose the rounded scores: 0.4 to 4.6
    // becomes 0 to 5.
    const auto rounded = [&scoring](CriterionScoring::Interval scale) {
        return scoring.round ? CriterionScoring::Interval{std::round(scale.first), std::round(scale.second)} : scale;
    };
    if (scoring.method == CriterionScoring::Method::Fuzzy) {
        return rounded(scoring.range.value_or(CriterionScoring::Interval{0, 1}));
    }
    // Table and points are both gathered without a look at the method, so the list that the method
    // does not use has to be empty or its scores would widen the scale.
    std::vector<double> scores;
    for (const auto& row : scoring.table) {
        scores.push_back(row.score);
    }
    if (scoring.method == CriterionScoring::Method::Reclass && scoring.other) {
        scores.push_back(*scoring.other);
    }
    for (const auto& point : scoring.points) {
        scores.push_back(point.second);
    }
    // NaN must go before the search for the extremes, since its comparisons are all false and
    // would upset the ordering. Scores 5, 3 and no-data with another 1 for the rest give 1 to 5.
    std::erase_if(scores, [](double score) { return std::isnan(score); });
    // With no score left there is no scale, which a pair of NaN tells the caller. minmax_element
    // on an empty list would return end iterators, which must not be dereferenced.
    if (scores.empty()) {
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    }
    const auto [lowest, highest] = std::minmax_element(scores.begin(), scores.end());
    return rounded({*lowest, *highest});
}

namespace {

// Puts the parts in the order the expression uses them. A reclass row's text depends on which ends
// it has: 2 with 4 reads "2 to 4", 2 alone as the lower end "from 2", 4 alone as the upper end
// "below 4".
std::string unroundedDescription(const CriterionScoring& scoring)
{
    std::string text;
    switch (scoring.method) {
    case CriterionScoring::Method::Fuzzy:
        text = std::string("fuzzy ") +
               (scoring.shape == CriterionScoring::Shape::JShaped ? "j-shaped" : shapeName(scoring.shape));
        if (scoring.rising) {
            text += ", rising " + plainText(scoring.rising->first) + " to " + plainText(scoring.rising->second);
        }
        if (scoring.falling) {
            text += ", falling " + plainText(scoring.falling->first) + " to " + plainText(scoring.falling->second);
        }
        if (scoring.range) {
            text += ", onto " + plainText(scoring.range->first) + " to " + plainText(scoring.range->second);
        }
        return text;
    case CriterionScoring::Method::Piecewise:
        text = "piecewise:";
        for (std::size_t i = 0; i < scoring.points.size(); ++i) {
            text += std::string(i == 0 ? " " : "; ") + plainText(scoring.points[i].first) + " -> " +
                    plainText(scoring.points[i].second);
        }
        return text;
    case CriterionScoring::Method::Reclass:
        break;
    }
    text = "reclass:";
    for (std::size_t i = 0; i < scoring.table.size(); ++i) {
        const auto& row = scoring.table[i];
        std::string values;
        if (row.value) {
            values = plainText(*row.value);
        } else if (row.from && row.to) {
            values = plainText(*row.from) + " to " + plainText(*row.to);
        } else if (row.from) {
            values = "from " + plainText(*row.from);
        } else {
            values = "below " + plainText(*row.to);
        }
        text += std::string(i == 0 ? " " : "; ") + values + " -> " + scoreText(row.score);
    }
    // The closing entry is stated even without a score of its own, so the report shows what
    // becomes of unmatched values.
    return text + "; other -> " + (scoring.other ? scoreText(*scoring.other) : std::string("no-data"));
}

} // namespace

} // namespace tavimo::analysis

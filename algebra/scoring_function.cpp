/*
 * Scores one cell value by a membership curve, a piecewise-linear curve, a reclassification table
 * or rounding, and checks beforehand that such a function can be computed. The check picks the
 * problemOf overload for the form the variant holds and returns the first complaint found, or an
 * empty string. The call operators repeat none of these checks: they divide by the distance
 * between control points and read the first and last points outright, so a function has to pass
 * the check before it scores cells. Nothing is kept between one cell and the next.
 */
#include "algebra/scoring_function.h"

#include "algebra/membership_curves.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavimo::algebra {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using membership::clipped;

// The linear and sigmoidal shapes measure x from a, the j-shaped one from b, both in widths of b -
// a. With a = 2 and b = 6, x = 4 gives 0.5 for the first two and (4 - 6) / 4 = -0.5 for the
// j-shape.
double risingMembership(FuzzyMembership::Shape shape, const FuzzyMembership::ControlPoints& points, double x)
{
    const double width = points.to - points.from;
    switch (shape) {
    case FuzzyMembership::Shape::Linear:
        return clipped((x - points.from) / width);
    case FuzzyMembership::Shape::Sigmoidal:
        return membership::sigmoidal(clipped((x - points.from) / width), true);
    case FuzzyMembership::Shape::JShaped:
        break;
    }
    if (x >= points.to) {
        return 1;
    }
    return membership::jShaped((x - points.to) / width);
}

double fallingMembership(FuzzyMembership::Shape shape, const FuzzyMembership::ControlPoints& points, double x)
{
    const double width = points.to - points.from;
    switch (shape) {
    case FuzzyMembership::Shape::Linear:
        return 1 - clipped((x - points.from) / width);
    case FuzzyMembership::Shape::Sigmoidal:
        return membership::sigmoidal(clipped((x - points.from) / width), false);
    case FuzzyMembership::Shape::JShaped:
        break;
    }
    // The j-shaped formula is symmetric about c, so without this test the cells below c would
    // score less than 1.
    if (x <= points.from) {
        return 1;
    }
    return membership::jShaped((x - points.from) / width);
}

// to_chars gives the shortest text that reads back as the same double, which fits the buffer; it
// adds no terminating zero, so the string is cut at result.ptr.
std::string number(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// An absent number passes, which lets a range leave either end open.
bool finite(const std::optional<double>& value)
{
    return !value || std::isfinite(*value);
}

std::string controlPointsProblem(const char* which, const char* fromName, const char* toName,
                                 const FuzzyMembership::ControlPoints& points)
{
    if (!std::isfinite(points.from) || !std::isfinite(points.to)) {
        return std::string("the ") + which + " control points must be finite numbers";
    }
    // Equal points are refused as well, because the curves divide by to - from.
    if (!(points.from < points.to)) {
        return std::string("the ") + which + " control points must ascend: " + fromName + " = " + number(points.from) +
               " is not below " + toName + " = " + number(points.to);
    }
    return {};
}

std::string problemOf(const FuzzyMembership& membership)
{
    if (!membership.rising && !membership.falling) {
        return "give rising control points [a, b], falling control points [c, d] or both";
    }
    if (membership.rising) {
        if (auto problem = controlPointsProblem("rising", "a", "b", *membership.rising); !problem.empty()) {
            return problem;
        }
    }
    if (membership.falling) {
        if (auto problem = controlPointsProblem("falling", "c", "d", *membership.falling); !problem.empty()) {
            return problem;
        }
    }
    // b = c is allowed and gives a peak without a plateau.
    if (membership.rising && membership.falling && membership.rising->to > membership.falling->from) {
        return "the curve must rise before it falls: b = " + number(membership.rising->to) +
               " is above c = " + number(membership.falling->from);
    }
    return {};
}

std::string problemOf(const PiecewiseLinear& curve)
{
    if (curve.points.size() < 2) {
        return "give at least two points";
    }
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const auto& point = curve.points[i];
        if (!std::isfinite(point.x) || !std::isfinite(point.score)) {
            return "point " + std::to_string(i + 1) + " must be two finite numbers";
        }
        // Strict ascent keeps the points sorted for the binary search and the divisor between two
        // neighbours above zero.
        if (i > 0 && !(curve.points[i - 1].x < point.x)) {
            return "the points must ascend in x: point " + std::to_string(i + 1) + " (x = " + number(point.x) +
                   ") does not come after point " + std::to_string(i) + " (x = " + number(curve.points[i - 1].x) + ")";
        }
    }
    return {};
}

// A score is a finite number or NaN, which stands for no-data.
bool isScore(double score)
{
    return !std::isinf(score);
}

// Rounding has no parameters to get wrong; the overload exists because std::visit must compile for
// each form of the variant.
std::string problemOf(const Rounding&)
{
    return {};
}

std::string problemOf(const Reclassification& table)
{
    if (table.rows.empty()) {
        return "give at least one row";
    }
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        const std::string name = "row " + std::to_string(i + 1);
        // NaN is refused as a value or range end, where no comparison with it could hold, but
        // accepted as a score, where it means no-data.
        if (!finite(row.value) || !finite(row.from) || !finite(row.to) || !isScore(row.score)) {
            return name + " must hold finite numbers";
        }
        if (row.value && (row.from || row.to)) {
            return name + " gives both a value and a range; give one";
        }
        if (!row.value && !row.from && !row.to) {
            return name + " gives neither a value nor a range";
        }
        // The upper end is exclusive, so a row with from = to could match nothing.
        if (row.from && row.to && !(*row.from < *row.to)) {
            return name + " is empty: from " + number(*row.from) + " is not below to " + number(*row.to);
        }
    }
    if (!isScore(table.other)) {
        return "the score for other values must be a finite number or no-data";
    }
    return {};
}

} // namespace

double FuzzyMembership::operator()(double x) const
{
    if (std::isnan(x)) {
        return kNaN;
    }
    // Where both parts are given, b <= c: the rising part is 1 from b on and the falling part
    // 1 up to c, so the smaller of the two is the rising curve, the plateau and the falling
    // curve in turn.
    double value = 1;
    if (rising) {
        value = risingMembership(shape, *rising, x);
    }
    // A part that is not given leaves the 1 in place. Linear with [0, 2] and [4, 8], x = 5 rises
    // to 1 and falls to 1 - 1/4, so the result is 0.75.
    if (falling) {
        value = membership::smaller(value, fallingMembership(shape, *falling, x));
    }
    return value;
}

double PiecewiseLinear::operator()(double x) const
{
    // NaN fails both end tests below, and the search would then return points.end(), which must
    // not be dereferenced.
    if (std::isnan(x)) {
        return kNaN;
    }
    if (x <= points.front().x) {
        return points.front().score;
    }
    if (x >= points.back().x) {
        return points.back().score;
    }
    // The first point beyond x; the one before it is at or below x.
    const auto above = std::upper_bound(points.begin(), points.end(), x,
                                        [](double value, const Point& point) { return value < point.x; });
    // The two end tests leave x strictly between the first and last points, so the search returns
    // neither begin() nor end() and both neighbours exist.
    const Point& left = *(above - 1);
    const Point& right = *above;
    // For points (10, 5) and (20, 3), x = 15 gives 5 + (3 - 5) * 0.5 = 4. At x = 10 the fraction
    // is 0 and the score is exactly 5.
    return left.score + (right.score - left.score) * ((x - left.x) / (right.x - left.x));
}

bool Reclassification::Row::matches(double x) const
{
    // A single value is compared exactly, without a tolerance, and the range is then not looked
    // at.
    if (value) {
        return x == *value;
    }
    return (!from || x >= *from) && (!to || x < *to);
}

double Reclassification::operator()(double x) const
{
    // Without this test NaN would match no checked row and take the score for other values.
    if (std::isnan(x)) {
        return kNaN;
    }
    for (const Row& row : rows) {
        if (row.matches(x)) {
            return row.score;
        }
    }
    return other;
}

double Rounding::operator()(double x) const
{
    return std::round(x); // no-data (NaN) stays no-data
}

std::string scoringFunctionProblem(const ScoringFunction& function)
{
    return std::visit([](const auto& form) { return problemOf(form); }, function);
}

} // namespace tavimo::algebra

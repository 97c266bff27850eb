// The scoring functions and the conditions of the expression language, each against values
// worked out by hand at its control points and between them, through the language itself:
// parsed, compiled and evaluated as `tavimo calc` and a study evaluate them.

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/expression_parser.h"
#include "algebra/scoring_cells.h"
#include "algebra/scoring_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::algebra {
namespace {

// Stands for no-data on both sides of the comparisons: in the expected values and in what
// evaluated() returns.
constexpr double kNoData = std::numeric_limits<double>::quiet_NaN();

struct ValueCase {
    double x;
    double expected; // NaN: no-data
};

struct FunctionCase {
    std::string expression; // of the one raster [X]
    std::vector<ValueCase> values;
};

// The cells of [X] through the expression, as Float32 results (no-data as NaN).
std::vector<double> evaluated(const std::string& expression, const std::vector<double>& cells)
{
    // The single name X makes [X] slot 0, so the address of one InputCells can serve as the whole
    // input array further down.
    const auto program = CompiledExpression::compile(*parseExpression(expression), {"X"});
    EvaluationScratch scratch(program);
    std::vector<float> result(cells.size());
    // The test cells are doubles in which -9999 means no-data, so a table row can ask for no-data
    // by giving x as -9999.
    const InputCells input{cells.data(), CellType::Float64, BandNoData::ofReal(-9999)};
    program.evaluate(&input, 0, cells.size(), result.data(), scratch);
    std::vector<double> values;
    for (const float cell : result) {
        // The engine writes no-data as a fixed float value. Mapping it to NaN lets the tables
        // state kNoData without knowing that value.
        values.push_back(cell == kOutputNoDataCell ? kNoData : cell);
    }
    return values;
}

// Evaluates all x of a row in one run and compares the results one by one, so neighbouring cells
// that land in different parts of a curve are scored together.
void expectValues(const FunctionCase& row)
{
    SCOPED_TRACE(row.expression);
    std::vector<double> cells;
    for (const ValueCase& value : row.values) {
        cells.push_back(value.x);
    }
    const std::vector<double> results = evaluated(row.expression, cells);
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        const ValueCase& value = row.values[i];
        // NaN equals nothing, itself included, so no-data needs its own check. In the other branch
        // an unexpected NaN fails EXPECT_NEAR, so no-data cannot pass for a number.
        if (std::isnan(value.expected)) {
            EXPECT_TRUE(std::isnan(results[i])) << "x = " << value.x << " gives " << results[i];
        } else {
            // Float32 results: about seven digits.
            EXPECT_NEAR(results[i], value.expected, 1e-6) << "x = " << value.x;
        }
    }
}

// Each table takes points outside, on and between the control points. For the linear forms the
// score is the share of the way covered: rising from 2 to 6, x = 3 gives (3 - 2) / (6 - 2) = 0.25;
// falling from 10 to 20, x = 12.5 gives (20 - 12.5) / 10 = 0.75.
TEST(ScoringFunctions, FuzzyMembershipMatchesHandComputedValues)
{
    // -9999 is the raster's no-data: every function gives no-data for it.
    const std::vector<FunctionCase> cases = {
        {"fuzzy_linear_rising([X], 2, 6)", {{0, 0}, {2, 0}, {3, 0.25}, {4, 0.5}, {6, 1}, {9, 1}, {-9999, kNoData}}},
        {"fuzzy_linear_falling([X], 10, 20)", {{5, 1}, {10, 1}, {12.5, 0.75}, {15, 0.5}, {20, 0}, {30, 0}}},
        {"fuzzy_linear([X], 2, 6, 10, 20)", {{1, 0}, {4, 0.5}, {6, 1}, {8, 1}, {10, 1}, {15, 0.5}, {25, 0}}},
        // sin²(π/6) = 1/4, sin²(π/4) = 1/2, sin²(π/3) = 3/4
        {"fuzzy_sigmoidal_rising([X], 0, 6)", {{-1, 0}, {0, 0}, {2, 0.25}, {3, 0.5}, {4, 0.75}, {6, 1}, {7, 1}}},
        {"fuzzy_sigmoidal_falling([X], 0, 6)", {{-1, 1}, {0, 1}, {2, 0.75}, {3, 0.5}, {4, 0.25}, {6, 0}, {7, 0}}},
        {"fuzzy_sigmoidal([X], 0, 6, 10, 16)",
         {{3, 0.5}, {6, 1}, {8, 1}, {10, 1}, {12, 0.75}, {16, 0}, {-9999, kNoData}}},
        // 1/(1 + u²) with u = (x - b)/(b - a) below b: u = -1/2 gives 4/5, -1 gives 1/2, -2 gives 1/5.
        {"fuzzy_jshaped_rising([X], 2, 4)", {{0, 0.2}, {2, 0.5}, {3, 0.8}, {4, 1}, {5, 1}}},
        {"fuzzy_jshaped_falling([X], 10, 12)", {{8, 1}, {10, 1}, {11, 0.8}, {12, 0.5}, {14, 0.2}}},
        {"fuzzy_jshaped([X], 2, 4, 10, 12)", {{0, 0.2}, {3, 0.8}, {7, 1}, {11, 0.8}, {14, 0.2}}},
        // A range other than 0..1, as a study's "range": [1, 5] writes it.
        {"1 + 4 * fuzzy_linear_rising([X], 2, 6)", {{2, 1}, {4, 3}, {6, 5}, {-9999, kNoData}}},
    };
    for (const FunctionCase& row : cases) {
        expectValues(row);
    }
}

// Between two points piecewise interpolates: from (0, 1) to (10, 5), x = 2.5 gives 1 + 4 * 0.25 =
// 2. In reclass a cell that no row matches is no-data unless there is an other row: 3 matches
// nothing, and 0 is not below 0. With range(0, 10, 1) ahead of value(5, 9), a cell of 5 scores 1.
TEST(ScoringFunctions, PiecewiseAndReclassMatchHandComputedValues)
{
    const std::vector<FunctionCase> cases = {
        // Flat beyond the ends, straight between the points.
        {"piecewise([X], 0, 1, 10, 5, 20, 3)",
         {{-5, 1}, {0, 1}, {2.5, 2}, {5, 3}, {10, 5}, {15, 4}, {20, 3}, {100, 3}, {-9999, kNoData}}},
        {"piecewise([X], -1, 10, 1, 0)", {{-2, 10}, {-1, 10}, {0, 5}, {0.5, 2.5}, {1, 0}, {2, 0}}},
        // From inclusive, to exclusive; the first row that matches wins.
        {"reclass([X], value(1, 5), value(2, 3), range(10, 20, 4), at_least(20, 1), below(0, 0))",
         {{1, 5}, {2, 3}, {3, kNoData}, {0, kNoData}, {-0.5, 0}, {10, 4}, {19.5, 4}, {20, 1}, {100, 1}, {-9999, kNoData}}},
        {"reclass([X], range(0, 10, 1), value(5, 9), other(7))", {{5, 1}, {10, 7}, {-1, 7}, {-9999, kNoData}}},
        {"reclass([X], value(4, nodata), other(2))", {{4, kNoData}, {3, 2}}},
        {"reclass([X], value(4, 1), other(nodata))", {{4, 1}, {3, kNoData}}},
    };
    for (const FunctionCase& row : cases) {
        expectValues(row);
    }
}

TEST(ScoringFunctions, ComparisonsMinMaxAndTheConditionGiveOneZeroOrNoData)
{
    // Arithmetic binds tighter than comparison, so "[X] * 2 > [X] + 1" compares 4 with 3 at x = 2
    // and gives 1. A condition holds for any value but 0, so if([X], 1, 2) gives 1 at -0.5. The
    // rounding of 1 + 4 * membership turns 1.5 into 2 at x = 1.25 and 3.5 into 4 at x = 6.25.
    const std::vector<FunctionCase> cases = {
        {"[X] < 3", {{2, 1}, {3, 0}, {4, 0}, {-9999, kNoData}}},
        {"[X] <= 3", {{2, 1}, {3, 1}, {4, 0}}},
        {"[X] > 3", {{2, 0}, {3, 0}, {4, 1}}},
        {"[X] >= 3", {{2, 0}, {3, 1}, {4, 1}, {-9999, kNoData}}},
        {"[X] == 3", {{2, 0}, {3, 1}}},
        {"[X] != 3", {{2, 1}, {3, 0}, {-9999, kNoData}}},
        {"[X] * 2 > [X] + 1", {{0.5, 0}, {1, 0}, {2, 1}}},
        {"min([X], 3, 5)", {{1, 1}, {4, 3}, {9, 3}, {-9999, kNoData}}},
        {"max([X], 3)", {{1, 3}, {4, 4}, {-9999, kNoData}}},
        {"max([X] > 5, [X] < 1)", {{0, 1}, {3, 0}, {6, 1}}},
        {"if([X] > 3, [X] * 2, 0)", {{1, 0}, {4, 8}, {-9999, kNoData}}},
        {"if([X], 1, 2)", {{0, 2}, {-0.5, 1}, {7, 1}}},
        {"if([X] > 3, nodata, [X])", {{1, 1}, {4, kNoData}}},
        {"if(1 < 2, [X], nodata) + (2 >= 3) + max(1, 2)", {{1, 3}, {-9999, kNoData}}},
        {"nodata + [X]", {{1, kNoData}}},
        // round: to the nearest whole number, halves away from zero on both sides of 0.
        {"round([X])", {{2.4, 2}, {2.5, 3}, {2.6, 3}, {-2.5, -3}, {-0.4, 0}, {4, 4}, {-9999, kNoData}}},
        {"round(1 + 4 * fuzzy_linear_rising([X], 0, 10))", {{0, 1}, {1.25, 2}, {1.2, 1}, {6.25, 4}, {10, 5}}},
    };
    for (const FunctionCase& row : cases) {
        expectValues(row);
    }
}

TEST(ScoringFunctions, TheBranchNotTakenMayBeNoData)
{
    // if(A > 0, A, B): where A > 0 the no-data of B does not matter; where A is no-data the
    // condition is unknown, so the result is no-data.
    const std::vector<double> a = {1, -1, -9999, 2};
    // Read with a, the four cells cover each situation: condition true with B missing, condition
    // false with B present, condition unknown with B present, and condition true with B missing
    // once more.
    const std::vector<double> b = {-9999, 5, 5, -9999};
    const auto program = CompiledExpression::compile(*parseExpression("if([A] > 0, [A], [B])"), {"A", "B"});
    EvaluationScratch scratch(program);
    std::vector<float> result(a.size());
    // The inputs stand in the order of the names given to compile: A in slot 0, B in slot 1.
    const InputCells inputs[2] = {{a.data(), CellType::Float64, BandNoData::ofReal(-9999)},
                                  {b.data(), CellType::Float64, BandNoData::ofReal(-9999)}};
    program.evaluate(inputs, 0, a.size(), result.data(), scratch);
    // Exact equality is fine here because the expected values are small whole numbers, which a
    // float holds without rounding.
    EXPECT_EQ(result, (std::vector<float>{1, 5, kOutputNoDataCell, 2}));
}

// Returns the message of a refused expression or "(parsed)". It also requires the category Syntax,
// so a misused function has to be reported under the same category as a grammar error although its
// message starts differently.
std::string refusal(const std::string& expression)
{
    try {
        parseExpression(expression);
    } catch (const EngineError& error) {
        EXPECT_EQ(error.category(), ErrorCategory::Syntax) << expression;
        return error.what();
    }
    return "(parsed)";
}

TEST(ScoringFunctions, AMisWrittenCallIsRefusedWithWhatToWrite)
{
    // Used for errors found while reading the text, whose position is that of the unexpected
    // piece. Wrong argument counts and unusable control points are reported in the function's own
    // words instead, with the position of the call: in "2 * if([R0], 1)" that is 5, where if
    // begins.
    const std::string syntax = "Syntax error in the map algebra expression at position ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"foo([R0])", "The map algebra expression calls foo at position 1, which is no function; the functions are "
                      "min, max, if, round, fuzzy_linear, fuzzy_sigmoidal, fuzzy_jshaped (each also _rising and "
                      "_falling), piecewise and reclass."},
        {"round([R0], 2)", "The map algebra function round at position 1 takes one argument: round(value), not 2."},
        {"min([R0])", "The map algebra function min at position 1 takes at least two values, not 1."},
        {"2 * if([R0], 1)",
         "The map algebra function if at position 5 takes three arguments: if(condition, then, else), not 2."},
        {"min + 1", syntax + "5: expected \"(\" after min, found \"+\"."},
        {"1 < [R0] < 3", syntax + "10: expected no second comparison (comparisons do not chain: write min([R0] > 1, "
                                  "[R0] < 3) for both), found \"<\"."},
        {"max(1 < [R0] < 3, 0)", syntax + "14: expected no second comparison (comparisons do not chain: write "
                                          "min([R0] > 1, [R0] < 3) for both), found \"<\"."},
        {"[R0] = 1", syntax + "6: expected an operator (+, -, * or /) or the end of the expression, found \"=\"."},
        {"min([R0] 2)",
         syntax + "10: expected \",\" or \")\" to close the call of min at position 1, found the number 2."},
        {"fuzzy_linear_rising([R0], 6, 2)", "The map algebra function fuzzy_linear_rising at position 1 cannot be "
                                            "used as written: the rising control points must ascend: a = 6 is not "
                                            "below b = 2."},
        {"fuzzy_sigmoidal_falling([R0], 3, 3)", "The map algebra function fuzzy_sigmoidal_falling at position 1 "
                                                "cannot be used as written: the falling control points must ascend: "
                                                "c = 3 is not below d = 3."},
        {"fuzzy_linear([R0], 0, 5, 4, 8)", "The map algebra function fuzzy_linear at position 1 cannot be used as "
                                           "written: the curve must rise before it falls: b = 5 is above c = 4."},
        {"fuzzy_jshaped_rising([R0], [R1], 2)", syntax + "28: expected a number for the control point a, found [R1]."},
        {"fuzzy_linear_rising([R0], 1)",
         syntax + "28: expected \",\" and then the control point b of fuzzy_linear_rising, found \")\"."},
        {"piecewise([R0], 0, 1)", "The map algebra function piecewise at position 1 cannot be used as written: give "
                                  "at least two points."},
        {"piecewise([R0], 0, 1, 0, 2)", "The map algebra function piecewise at position 1 cannot be used as written: "
                                        "the points must ascend in x: point 2 (x = 0) does not come after point 1 "
                                        "(x = 0)."},
        {"piecewise([R0], 0, 1, 2)", syntax + "24: expected \",\" and then the score of point 2 of piecewise, found "
                                              "\")\"."},
        {"reclass([R0], other(1), value(1, 2))",
         syntax + "25: expected \")\" after other(...), the last row of reclass, found value."},
        {"reclass([R0], colour(1, 2))", syntax + "15: expected a row of reclass: value(v, s), range(from, to, s), "
                                                 "at_least(from, s), below(to, s) or other(s), found colour."},
        {"reclass([R0], range(5, 5, 1))", "The map algebra function reclass at position 1 cannot be used as written: "
                                          "row 1 is empty: from 5 is not below to 5."},
        {"reclass([R0])",
         "The map algebra function reclass at position 1 cannot be used as written: give at least one row."},
        {"reclass([R0], value(nodata, 1))", syntax + "21: expected a number for the value of value, found nodata."},
    };
    // The full message is compared, so rewording one in the parser means changing the row here as
    // well.
    for (const auto& [expression, message] : cases) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(refusal(expression), message);
    }
}

TEST(ScoringFunctions, AFunctionOfConstantsIsFoldedAndReadsNoRaster)
{
    // Everything can be decided at compile time: 2 > 1 picks the first branch, and piecewise
    // halfway between (0, 0) and (10, 1) is 0.5. The reference to [R0] disappears along with its
    // branch.
    const auto program = CompiledExpression::compile(*parseExpression("if(2 > 1, piecewise(5, 0, 0, 10, 1), [R0])"),
                                                     {"R0"});
    EXPECT_TRUE(program.slotsUsed().empty()) << "the branch not taken is not read";
    float cell = 0;
    EvaluationScratch scratch(program);
    // Passing null for the inputs works only because the program has no slots to read.
    program.evaluate(nullptr, 0, 1, &cell, scratch);
    EXPECT_EQ(cell, 0.5f);
}

// The engine scores a run of cells at once; each cell must get the very bits the function
// gives it alone, for every form, at and between the control points, for runs of one value,
// signed zeros, the infinities and no-data, and across the batch boundary.
TEST(ScoringFunctions, ScoringARunOfCellsGivesTheBitsOfEachCellAlone)
{
    using Shape = FuzzyMembership::Shape;
    using Points = FuzzyMembership::ControlPoints;
    using Row = Reclassification::Row;
    // Every form goes through the same comparison below, so a new scoring function or a new
    // special case is covered by adding it to this list.
    std::vector<ScoringFunction> functions;
    // Four layouts for each shape: rising only, falling only, rising and falling with a plateau
    // from 6 to 10, and a curve whose plateau shrinks to the single point 1.5.
    for (const Shape shape : {Shape::Linear, Shape::Sigmoidal, Shape::JShaped}) {
        functions.push_back(FuzzyMembership{shape, Points{0, 6}, std::nullopt});
        functions.push_back(FuzzyMembership{shape, std::nullopt, Points{-3, 2.5}});
        functions.push_back(FuzzyMembership{shape, Points{0, 6}, Points{10, 16}});
        functions.push_back(FuzzyMembership{shape, Points{1, 1.5}, Points{1.5, 40}});
    }
    functions.push_back(PiecewiseLinear{{{0, 1}, {2, 0.25}, {3, 0.75}, {10, 0}}});
    functions.push_back(PiecewiseLinear{{{-1, -5}, {1, 5}}});
    // Fifty points half a unit apart, from x = -3 to 21.5, take the curve well beyond the few
    // segments of the two before it.
    PiecewiseLinear longCurve;
    for (int k = 0; k < 50; ++k) {
        longCurve.points.push_back({k * 0.5 - 3, std::sin(k * 1.0)});
    }
    functions.push_back(longCurve);
    // The rows cover the kinds in turn: a value, a range, a lower bound, an upper bound that gives
    // no-data, and a value already covered by an earlier row. A cell of 2 falls in the range from
    // 0 to 5 and scores 20, so the last row's 99 must not appear; the final 7 is the score when
    // nothing matches.
    functions.push_back(Reclassification{{Row{1.0, {}, {}, 10}, Row{{}, 0.0, 5.0, 20}, Row{{}, 3.0, {}, 30},
                                          Row{{}, {}, -2.0, kNoData}, Row{2.0, {}, {}, 99}},
                                         7});
    // With no-data as the score for everything else, each cell outside 0 to 1 has to come out as
    // NaN.
    functions.push_back(Reclassification{{Row{{}, 0.0, 1.0, 1}}, kNoData});
    // Forty single values from 0 to 9.75 in steps of 0.25. A cell of 1.5 meets row k = 6 and
    // scores 9, while a cell between the steps gets the -1 set below.
    Reclassification longTable;
    for (int k = 0; k < 40; ++k) {
        longTable.rows.push_back(Row{k * 0.25, {}, {}, k * 1.5});
    }
    longTable.other = -1;
    functions.push_back(longTable);
    functions.push_back(Rounding{});

    // The special cells come first: no-data, both zeros, both infinities, a value repeated three
    // times and control points of the curves above.
    std::vector<double> cells = {kNoData,
                                 0.0,
                                 -0.0,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 1.5,
                                 1.5,
                                 1.5,
                                 6,
                                 6,
                                 10,
                                 16};
    // Sweeps from -5 to about 18, which reaches past both ends of the curves from 0 to 16 in steps
    // small enough to put many cells in each segment.
    for (int k = 0; k < 3000; ++k) {
        const double x = -5 + k * 0.0077;
        cells.push_back(x);
        if (k % 7 == 0) {
            cells.push_back(x); // a run of one value
        }
        if (k % 11 == 0) {
            // Whole numbers mixed into the sweep hit value rows and control points exactly, which
            // steps of 0.0077 seldom do.
            cells.push_back(std::round(x));
        }
    }
    for (std::size_t f = 0; f < functions.size(); ++f) {
        SCOPED_TRACE("function " + std::to_string(f + 1));
        // Checked before scoring, so that a later mismatch cannot be put down to control points or
        // rows that do not fit together.
        ASSERT_EQ(scoringFunctionProblem(functions[f]), "");
        std::vector<double> scores(cells.size());
        scoreCells(functions[f], cells.data(), cells.size(), scores.data());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Calls the form held by the variant on a single cell. This is the reference that the
            // run in scoreCells has to reproduce.
            const double alone = std::visit([&](const auto& form) { return form(cells[i]); }, functions[f]);
            // Comparing bits rather than values does two things: equal NaN results count as equal,
            // and 0.0 is told apart from -0.0.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(scores[i]), std::bit_cast<std::uint64_t>(alone))
                << "x = " << cells[i] << ": " << scores[i] << " in a run, " << alone << " alone";
        }
        // Source and destination are now the same array, so a cell must not be read again after
        // its score has been written. Bytes are compared because NaN scores would never be equal
        // as numbers.
        std::vector<double> inPlace = cells;
        scoreCells(functions[f], inPlace.data(), inPlace.size(), inPlace.data());
        ASSERT_EQ(std::memcmp(inPlace.data(), scores.data(), scores.size() * sizeof(double)), 0)
            << "scored in place, as the engine scores a register";
    }
}

} // namespace
} // namespace tavimo::algebra

namespace tavimo::algebra {
namespace {

// The sigmoidal curve's sine comes from a series, not from the library: within 1e-15 of
// sin^2(pi t / 2) and cos^2(pi t / 2) over the whole curve, exact at its ends and at the
// plateau.
TEST(ScoringFunctions, TheSigmoidalCurveStaysWithinItsBoundOfTheSine)
{
    using Shape = FuzzyMembership::Shape;
    using Points = FuzzyMembership::ControlPoints;
    const double pi = 3.141592653589793;
    // The plain fields from, to and rising repeat what the curve already holds, so that the test
    // can compute the reference sine without looking into the membership's control points.
    struct CurveCase {
        const char* what;
        FuzzyMembership curve;
        double from; // the control points of the part measured
        double to;
        bool rising;
    };
    // The same curve is measured at several scales, because x is first reduced to a fraction of
    // the way between two control points: 0 to 1, hundreds of units, and a band 0.003 wide that
    // crosses zero. The two curves over metres share one membership and measure its rising and its
    // falling part.
    const std::vector<CurveCase> cases = {
        {"rising over 0..1", FuzzyMembership{Shape::Sigmoidal, Points{0, 1}, std::nullopt}, 0, 1, true},
        {"falling over 0..1", FuzzyMembership{Shape::Sigmoidal, std::nullopt, Points{0, 1}}, 0, 1, false},
        {"rising over metres", FuzzyMembership{Shape::Sigmoidal, Points{200, 400}, Points{600, 800}}, 200, 400, true},
        {"falling over metres", FuzzyMembership{Shape::Sigmoidal, Points{200, 400}, Points{600, 800}}, 600, 800, false},
        {"rising over a narrow band", FuzzyMembership{Shape::Sigmoidal, Points{-1e-3, 2e-3}, std::nullopt}, -1e-3, 2e-3,
         true},
    };
    // Gives 200001 samples per curve, both ends included.
    constexpr int kSteps = 200000;
    for (const CurveCase& row : cases) {
        SCOPED_TRACE(row.what);
        double worst = 0;
        for (int k = 0; k <= kSteps; ++k) {
            const double x = row.from + (row.to - row.from) * k / kSteps;
            // Rounding in x can carry the fraction a hair outside 0 to 1 at the ends; the clamp
            // keeps the reference on the curve.
            const double t = std::clamp((x - row.from) / (row.to - row.from), 0.0, 1.0);
            // The falling curve is the squared cosine, which is 1 minus the rising one. At t = 1/3
            // the rising curve has sin(30°) = 0.5 and so 0.25, the falling one 0.75.
            const double sine = row.rising ? std::sin(pi * t / 2) : std::cos(pi * t / 2);
            worst = std::max(worst, std::fabs(row.curve(x) - sine * sine));
        }
        // The bound is between four and five times the spacing of doubles just above 1, about
        // 2.2e-16, and it includes the error of the reference itself.
        EXPECT_LE(worst, 1e-15);
        // The ends are compared exactly, because the bound above would let a tiny non-zero score
        // through where a cell should be fully out or fully in.
        EXPECT_EQ(row.curve(row.from), row.rising ? 0.0 : 1.0);
        EXPECT_EQ(row.curve(row.to), row.rising ? 1.0 : 0.0);
    }
    // The plateau runs from 6 to 10 with both ends included and must be exactly 1; -1 and 17 lie
    // outside the curve and must be exactly 0.
    const FuzzyMembership both{Shape::Sigmoidal, Points{0, 6}, Points{10, 16}};
    for (const double x : {-1.0, 6.0, 8.0, 10.0, 17.0}) {
        EXPECT_EQ(both(x), x < 0 || x > 16 ? 0.0 : 1.0) << "x = " << x;
    }
}

struct TabulatedCase {
    CellType type;
    std::vector<double> cells; // as the type holds them; -9 is no-data where the type holds it
};

// A criterion of 8 or 16 bit integer cells is scored through a table of its every cell: each
// cell must get the bits the instructions give it, for every form, with a range, inside a
// weighted sum beside a plain criterion, and for no-data.
TEST(ScoringFunctions, CriteriaOfSmallIntegerCellsLookedUpGiveTheBitsOfTheirScores)
{
    // Each expression scores [X] in at least one place. The last two add the plain criterion [Y],
    // one with the scored term first and one with it second, so that a looked-up term is met both
    // at the start of a sum and added to it.
    const std::vector<std::string> expressions = {
        "fuzzy_linear([X], 2, 60, 100, 200)",
        "fuzzy_sigmoidal_rising([X], -20, 90)",
        "fuzzy_jshaped_falling([X], 3, 17)",
        "1 + 4 * fuzzy_sigmoidal([X], 0, 40, 80, 250)",
        "piecewise([X], -5, 1, 10, 5, 200, 3)",
        "reclass([X], value(1, 5), range(10, 20, 4), at_least(20, 1), below(0, 0))",
        "reclass([X], value(4, nodata), other(2)) * 0.25",
        "round(1 + 4 * fuzzy_linear_falling([X], 0, 30))",
        " fuzzy_linear([X], 2, 60, 100, 200) * 0.5 +  [Y] * 0.3 +  (2 - piecewise([X], 0, 0, 9, 1)) * 0.2 ",
        " [Y] * 0.5 +  fuzzy_jshaped([X], 2, 60, 100, 200) * 0.5 ",
    };
    // One list serves both 16 bit types, from the lowest Int16 to the highest UInt16; the values a
    // type cannot hold are dropped further down. Steps of 37 keep it to 2657 values.
    std::vector<double> wide;
    for (int v = -32768; v <= 65535; v += 37) {
        wide.push_back(v);
    }
    // Every value of both 8 bit types: -128 to 127 is kept for SignedByte, and 0 to 255 for Byte.
    std::vector<double> narrow;
    for (int v = -128; v <= 255; ++v) {
        narrow.push_back(v);
    }
    const std::vector<TabulatedCase> types = {
        {CellType::SignedByte, narrow},
        {CellType::Byte, narrow},
        {CellType::Int16, wide},
        {CellType::UInt16, wide},
    };
    using Opcode = CompiledExpression::Opcode;
    for (const TabulatedCase& type : types) {
        // withCellType runs the body with T set to the C++ type that belongs to the cell type, so
        // the cells are stored just as a raster of that type would hold them.
        withCellType(type.type, [&]<typename T>(CellTag<T>) {
            std::vector<T> x;
            std::vector<double> y;
            for (const double cell : type.cells) {
                // The range test has to come before the cast: converted to an unsigned byte, -9
                // would turn into 247 and test a different cell.
                if (cell >= std::numeric_limits<T>::min() && cell <= std::numeric_limits<T>::max()) {
                    x.push_back(static_cast<T>(cell));
                    // y grows together with x, so both inputs have the same number of cells, and
                    // it takes fractional values that differ from cell to cell.
                    y.push_back(cell * 0.01);
                }
            }
            // The declared -9 can match only in the signed types; an unsigned type cannot hold it,
            // so there every cell counts as data.
            const InputCells inputs[] = {{x.data(), type.type, BandNoData::ofReal(-9)},
                                         {y.data(), CellType::Float64, BandNoData::none()}};
            for (const std::string& expression : expressions) {
                SCOPED_TRACE(expression + " on cells of type " + std::to_string(static_cast<int>(type.type)));
                const auto program = CompiledExpression::compile(*parseExpression(expression), {"X", "Y"});
                // tabulatedFor returns a second program and leaves the first as it is, so the
                // first can serve as the reference below.
                const auto tabulated = program.tabulatedFor({inputs[0], inputs[1]});
                // Checked on its own because the comparison of results would also pass if
                // tabulatedFor had changed nothing.
                bool looksUp = false;
                for (const auto& instruction : tabulated.instructions()) {
                    looksUp = looksUp || instruction.opcode == Opcode::LoadTable ||
                              instruction.opcode == Opcode::AddLoadTable;
                }
                EXPECT_TRUE(looksUp) << "the scored criterion is not looked up";
                EvaluationScratch scratch(program);
                // The two programs have different instructions, so each gets a scratch built for
                // it.
                EvaluationScratch tabulatedScratch(tabulated);
                std::vector<double> direct(x.size());
                std::vector<double> lookedUp(x.size());
                // evaluateValues delivers doubles. Going through the Float32 output would round
                // away small differences between the looked-up and the computed scores.
                program.evaluateValues(inputs, 0, x.size(), direct.data(), scratch);
                tabulated.evaluateValues(inputs, 0, x.size(), lookedUp.data(), tabulatedScratch);
                for (std::size_t i = 0; i < x.size(); ++i) {
                    // For no-data it is enough that both are NaN, whatever their bits; all other
                    // scores must agree in every bit.
                    if (std::isnan(direct[i])) {
                        // The unary plus promotes an 8 bit cell to int, so the message shows a
                        // number and not a character.
                        ASSERT_TRUE(std::isnan(lookedUp[i])) << "cell " << +x[i];
                    } else {
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(lookedUp[i]), std::bit_cast<std::uint64_t>(direct[i]))
                            << "cell " << +x[i] << ": " << lookedUp[i] << " looked up, " << direct[i] << " computed";
                    }
                }
            }
        });
    }
    // What is not scored, and what does not hold small integers, is left as it was.
    const auto plain = CompiledExpression::compile(*parseExpression(" [X] * 0.5 +  [Y] * 0.5 "), {"X", "Y"});
    // Here the scored criterion is Float32, whose cells cannot number a table; in the program
    // before it [X] holds small integers but is only multiplied by a weight.
    const auto floats = CompiledExpression::compile(*parseExpression("fuzzy_linear([Y], 0, 1, 2, 3)"), {"X", "Y"});
    // Null data is enough, because nothing is evaluated here: the decision to tabulate has to rest
    // on the cell type and the no-data rule.
    const InputCells slots[] = {{nullptr, CellType::Int16, BandNoData::none()},
                                {nullptr, CellType::Float32, BandNoData::none()}};
    for (const auto* program : {&plain, &floats}) {
        const auto tabulated = program->tabulatedFor({slots[0], slots[1]});
        // ASSERT, because the loop below indexes both instruction lists with the same i.
        ASSERT_EQ(tabulated.instructions().size(), program->instructions().size());
        for (std::size_t i = 0; i < tabulated.instructions().size(); ++i) {
            EXPECT_EQ(tabulated.instructions()[i].opcode, program->instructions()[i].opcode);
        }
    }
}

} // namespace
} // namespace tavimo::algebra

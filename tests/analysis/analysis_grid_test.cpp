/*
 * Checks how an analysis given as JSON becomes a grid of preference texts, and how that grid is
 * read back as numbers. The tests parse a description, build the grid from it and compare cell
 * texts, warnings or the exact error message; a few go on to the numeric matrix. Row 0 and column
 * 0 of the grid hold the descriptors, so the judgement at matrix index (i, j) stands at grid cell
 * (i + 1, j + 1).
 */
#include "analysis/analysis_file.h"
#include "analysis/analysis_grid.h"

#include <gtest/gtest.h>

namespace tavimo::analysis {
namespace {

// The judgements are spliced in unquoted, so they must be one complete JSON value. Slope comes
// first and landuse second, which fixes their rows and columns in the grid, and "a.json" is the
// prefix the expected messages start with.
Analysis twoCriteria(const std::string& judgements)
{
    return parseAnalysis(R"({"criteria": [{"descriptor": "slope", "raster": "slope_r.tif"},
                                          {"descriptor": "landuse", "raster": "land_r.tif"}],
                             "judgements": )" +
                             judgements + R"(,
                             "output": {"raster": "r.tif"}})",
                         "a.json", "/work");
}

TEST(PreferenceGrid, HoldsHeadersDiagonalAndTheEnteredPairAsStepTwoShowsIt)
{
    const auto grid = buildPreferenceGrid(
        twoCriteria(R"({"pairs": [{"row": "slope", "col": "landuse", "value": 3}]})"));
    const std::vector<std::vector<std::string>> expected{
        {"", "slope", "landuse"}, {"slope", "1", "3"}, {"landuse", "0.3333", "1"}};
    EXPECT_EQ(grid.preferences.texts(), expected);
    EXPECT_TRUE(grid.warnings.empty());

    const auto matrix = preferenceMatrix(grid.preferences);
    EXPECT_EQ(matrix(0, 1), 3.0);
    EXPECT_EQ(matrix(1, 0), 0.3333); // the mirror's text, not 1/3
}

TEST(PreferenceGrid, FillsEachPairAndItsMirrorByTheCellRule)
{
    // The value is JSON source text, so a fraction carries its own quotes; entered and mirror are
    // the texts expected in the grid.
    struct Row {
        const char* value;
        const char* entered;
        const char* mirror;
        bool clamped;
    };
    // The mirror follows from the value after clamping: 12 becomes 9 and its mirror 0.1111, not
    // the 0.0833 of 1/12. Mirrors are rounded to four decimals, as 1/7 gives 0.1429, and a
    // fraction given for a pair is entered as a decimal, "1/5" as 0.2.
    const Row rows[] = {
        {"3", "3", "0.3333", false},
        {"12", "9", "0.1111", true},
        {"0.5", "0.5", "2", false},
        {"7", "7", "0.1429", false},
        {"\"1/5\"", "0.2", "5", false},
        {"9", "9", "0.1111", false},
        {"0.3333333333", "0.3333333", "3", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Given as (landuse, slope): the entered cell is row 2, column 1 of the grid.
        const auto grid = buildPreferenceGrid(
            twoCriteria(std::string(R"({"pairs": [{"row": "landuse", "col": "slope", "value": )") + row.value + "}]}"));
        EXPECT_EQ(grid.preferences.texts()[2][1], row.entered);
        EXPECT_EQ(grid.preferences.texts()[1][2], row.mirror);
        // Has to be an ASSERT, because the clamped case reads the first warning next.
        ASSERT_EQ(grid.warnings.size(), row.clamped ? 1u : 0u);
        if (row.clamped) {
            // The message quotes 12, so another clamped row in the table would need its own
            // expected text.
            EXPECT_EQ(grid.warnings[0], "a.json: judgements.pairs[0] (landuse, slope): 12 lies above the scale's 9 "
                                        "and counts as 9");
        }
    }
}

TEST(PreferenceGrid, TakesAFullMatrixAsWritten)
{
    const auto grid = buildPreferenceGrid(twoCriteria(R"({"matrix": [[1, 4], ["1/4", 1]]})"));
    EXPECT_EQ(grid.preferences.texts()[1][2], "4");
    // In a full matrix both cells are given, so the fraction keeps its text here, and it turns
    // into a number only when the grid is read as a matrix.
    EXPECT_EQ(grid.preferences.texts()[2][1], "1/4");
    EXPECT_EQ(preferenceMatrix(grid.preferences)(1, 0), 0.25);
}

TEST(PreferenceGrid, ValueBeyondSinglePrecisionIsRefused)
{
    // The largest finite single-precision value is about 3.4e38, so 1e39 doesn't fit. It is
    // refused with an error, whereas 12 is merely clamped with a warning.
    try {
        buildPreferenceGrid(twoCriteria(R"({"pairs": [{"row": "slope", "col": "landuse", "value": 1e39}]})"));
        FAIL() << "accepted";
    } catch (const AnalysisError& error) {
        EXPECT_STREQ(error.what(), "a.json: judgements.pairs[0] (slope, landuse): 1e+39 lies beyond single "
                                   "precision, in which the preference grid holds its values; give a value of the "
                                   "1 to 9 scale or its reciprocal");
    }
}

TEST(PreferenceGrid, NamesTheFirstPairWithoutAValueInTheOrderStepTwoChecks)
{
    // Left open after the judgements key; each row supplies the value and the loop adds the
    // closing brace.
    const std::string criteria = R"({"criteria": [{"descriptor": "a", "raster": "a.tif"},
        {"descriptor": "b", "raster": "b.tif"}, {"descriptor": "c", "raster": "c.tif"}], "output": {"raster": "r.tif"},
        "judgements": )";
    struct Row {
        const char* judgements;
        const char* message;
    };
    // Cells are checked row by row from the top, and the first gap is reported. Paths count from 0
    // and positions from 1, so matrix[1][2] is position (2, 3). In the first row, (c, a) also
    // fills (a, c) through its mirror, which leaves only (b, c) open.
    const Row rows[] = {
        // Only (b, c) unset; given as (c, b) elsewhere would not matter: the upper cell is met first.
        {R"({"pairs": [{"row": "a", "col": "b", "value": 2}, {"row": "c", "col": "a", "value": 2}]})",
         "a.json: judgements.pairs: the pair (b, c) has no value; please check your preference matrix at "
         "position (2, 3)!"},
        {R"({"pairs": []})",
         "a.json: judgements.pairs: the pair (a, b) has no value; please check your preference matrix at "
         "position (1, 2)!"},
        {R"({"matrix": [[1, 2, 3], [0.5, 1, ""], [null, 2, 1]]})",
         "a.json: judgements.matrix[1][2] (row b, column c) has no value; please check your preference "
         "matrix at position (2, 3)!"},
        // Rows left out are missing as a whole; the diagonal is 1 without being written.
        {R"({"matrix": [[1, 2, 3]]})",
         "a.json: judgements.matrix[1][0] (row b, column a) has no value; please check your preference "
         "matrix at position (2, 1)!"},
        // In a group, the first person whose grid misses a value, named by the field.
        {R"({"group": [{"name": "Ann", "matrix": [[1, 2, 3], [0.5, 1, 2], ["1/3", 0.5, 1]]},
                       {"name": "Bo", "pairs": [{"row": "a", "col": "b", "value": 2}]}]})",
         "a.json: judgements.group[1].pairs: the pair (a, c) has no value; please check your preference matrix at "
         "position (1, 3)!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.judgements);
        try {
            // Parsing happens inside the try as well, so the test accepts the error from either
            // call and checks only its text.
            buildPreferenceGrid(parseAnalysis(criteria + row.judgements + "}", "a.json", "/work"));
            FAIL() << "accepted";
        } catch (const AnalysisError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

// The grid "Compute" reads in a group analysis holds the weighted geometric mean of each
// judgement, written as the report writes numbers; each person keeps the grid of their own.
TEST(PreferenceGrid, AGroupsGridHoldsTheWeightedGeometricMeanOfEachJudgement)
{
    // Bo gives no weight and counts as 1, which makes the exponents 3/4 and 1/4.
    const auto grid = buildPreferenceGrid(twoCriteria(R"({"group": [
        {"name": "Ann", "weight": 3, "pairs": [{"row": "slope", "col": "landuse", "value": 8}]},
        {"name": "Bo", "matrix": [[1, "1/2"], [2, 1]]}]})"));
    // 8^(3/4) · (1/2)^(1/4) = 2^(9/4 - 1/4) = 4
    const std::vector<std::vector<std::string>> expected{
        {"", "slope", "landuse"}, {"slope", "1", "4"}, {"landuse", "0.25", "1"}};
    EXPECT_EQ(grid.preferences.texts(), expected);
    ASSERT_EQ(grid.people.size(), 2u);
    EXPECT_EQ(grid.people[0].name, "Ann");
    EXPECT_EQ(grid.people[0].weight, 3);
    // Indices include the header row and column, so this is landuse over slope, the mirror 1/8 of
    // Ann's 8.
    EXPECT_EQ(grid.people[0].preferences.text(2, 1), "0.125");
    EXPECT_EQ(grid.people[1].preferences.text(1, 2), "1/2");
}

} // namespace
} // namespace tavimo::analysis

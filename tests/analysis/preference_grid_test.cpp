// The preference grid as a model: its layout, the mirror rule, the scan for the first empty
// cell, and the matrix read back from its texts.

#include "analysis/preference_grid.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tavimo::analysis {
namespace {

const QLocale kPoint = QLocale::c();

TEST(PreferenceGrid, LaysOutHeadersAndDiagonalAndKeepsCellsInsideANewLayout)
{
    PreferenceGrid grid({"slope", "landuse"});
    EXPECT_EQ(grid.texts(), (GridTexts{{"", "slope", "landuse"}, {"slope", "1", ""}, {"landuse", "", "1"}}));
    ASSERT_TRUE(grid.enter(1, 2, "3", kPoint));

    // Coming back with a third criterion keeps the judgement made; going back to two
    // criteria drops what lies outside.
    grid.setCriteria({"slope", "landuse", "soil"});
    EXPECT_EQ(grid.criteriaCount(), 3);
    EXPECT_EQ(grid.texts(), (GridTexts{{"", "slope", "landuse", "soil"},
                                       {"slope", "1", "3", ""},
                                       {"landuse", "0.3333", "1", ""},
                                       {"soil", "", "", "1"}}));
    grid.setCriteria({"aspect", "slope"});
    EXPECT_EQ(grid.texts(), (GridTexts{{"", "aspect", "slope"}, {"aspect", "1", "3"}, {"slope", "0.3333", "1"}}));
}

// Step 1 changed between two visits of step 2: each judgement stays with the two criteria
// it was given for, whatever their new places; a criterion is known by layer and name.
TEST(PreferenceGrid, CarriesEachJudgementWithItsTwoCriteriaWhenTheCriteriaChange)
{
    const std::vector<CriterionIdentity> before = {
        {"slope_r", "slope"}, {"land_r", "landuse"}, {"soil_r", "soil"}, {"road_r", "road"}};
    struct Case {
        const char* what;
        std::vector<CriterionIdentity> after;
        GridTexts expected;
        CarriedJudgements carried;
    };
    const Case cases[] = {
        {"unchanged",
         before,
         {{"", "slope", "landuse", "soil", "road"},
          {"slope", "1", "3", "5", "7"},
          {"landuse", "0.3333", "1", "2", "4"},
          {"soil", "0.2", "0.5", "1", "0.5"},
          {"road", "0.1429", "0.25", "2", "1"}},
         {6, 0, 0}},
        {"the second removed",
         {{"slope_r", "slope"}, {"soil_r", "soil"}, {"road_r", "road"}},
         {{"", "slope", "soil", "road"},
          {"slope", "1", "5", "7"},
          {"soil", "0.2", "1", "0.5"},
          {"road", "0.1429", "2", "1"}},
         {3, 3, 0}},
        {"reordered",
         {{"road_r", "road"}, {"soil_r", "soil"}, {"slope_r", "slope"}, {"land_r", "landuse"}},
         {{"", "road", "soil", "slope", "landuse"},
          {"road", "1", "2", "0.1429", "0.25"},
          {"soil", "0.5", "1", "0.2", "0.5"},
          {"slope", "7", "5", "1", "3"},
          {"landuse", "4", "2", "0.3333", "1"}},
         {6, 0, 0}},
        {"one new, one renamed",
         {{"slope_r", "slope"}, {"land_r", "land use"}, {"soil_r", "soil"}, {"river_r", "river"}},
         {{"", "slope", "land use", "soil", "river"},
          {"slope", "1", "", "5", ""},
          {"land use", "", "1", "", ""},
          {"soil", "0.2", "", "1", ""},
          {"river", "", "", "", "1"}},
         {1, 5, 5}},
        {"same layer, same name twice",
         {{"soil_r", "soil"}, {"soil_r", "soil"}},
         {{"", "soil", "soil"}, {"soil", "1", ""}, {"soil", "", "1"}},
         {0, 6, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PreferenceGrid grid({"slope", "landuse", "soil", "road"});
        for (const auto& [row, col, value] : std::vector<std::tuple<int, int, const char*>>{
                 {1, 2, "3"}, {1, 3, "5"}, {1, 4, "7"}, {2, 3, "2"}, {2, 4, "4"}, {4, 3, "2"}}) {
            ASSERT_TRUE(grid.enter(row, col, value, kPoint));
        }
        EXPECT_EQ(grid.carryJudgements(before, test.after), test.carried);
        EXPECT_EQ(grid.texts(), test.expected);
    }
}

TEST(PreferenceGrid, CarriesNothingFromAGridOfOtherCriteriaOrOfNoneAndLeavesHalfJudgedPairsToEnter)
{
    PreferenceGrid empty;
    EXPECT_EQ(empty.carryJudgements({}, {{"a_r", "a"}, {"b_r", "b"}}), (CarriedJudgements{0, 0, 1}));
    EXPECT_EQ(empty.texts(), (GridTexts{{"", "a", "b"}, {"a", "1", ""}, {"b", "", "1"}}));

    PreferenceGrid grid({"a", "b"});
    ASSERT_TRUE(grid.enter(1, 2, "3", kPoint));
    // Told three criteria for a grid of two: nothing of it is known to belong to them.
    EXPECT_EQ(grid.carryJudgements({{"a_r", "a"}, {"b_r", "b"}, {"c_r", "c"}}, {{"b_r", "b"}, {"a_r", "a"}}),
              (CarriedJudgements{0, 0, 1}));
    EXPECT_EQ(grid.texts(), (GridTexts{{"", "b", "a"}, {"b", "1", ""}, {"a", "", "1"}}));

    // A cell written without its mirror (by hand, as a text the grid control was given) goes
    // along as it stands, and its pair is still to be completed.
    PreferenceGrid half({"a", "b"});
    half.setText(1, 2, "4");
    EXPECT_EQ(half.carryJudgements({{"a_r", "a"}, {"b_r", "b"}}, {{"b_r", "b"}, {"a_r", "a"}}),
              (CarriedJudgements{1, 0, 1}));
    EXPECT_EQ(half.texts(), (GridTexts{{"", "b", "a"}, {"b", "1", ""}, {"a", "4", "1"}}));
}

TEST(PreferenceGrid, EntersAJudgementAndItsMirrorOnlyInAJudgementCell)
{
    struct Row {
        int row;
        int col;
        const char* answer;
        bool entered;
    };
    const Row rows[] = {
        {1, 2, "12", true},                       // clamped to 9, mirror 0.1111
        {2, 1, "12", true},   {1, 1, "3", false}, // the diagonal
        {0, 1, "3", false},                       // a header
        {1, 3, "3", false},                       // outside the grid
        {1, 2, "abc", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.row) + "," + std::to_string(row.col) + " " + row.answer);
        PreferenceGrid grid({"a", "b"});
        const GridTexts before = grid.texts();
        EXPECT_EQ(grid.enter(row.row, row.col, row.answer, kPoint), row.entered);
        if (row.entered) {
            EXPECT_EQ(grid.text(row.row, row.col), "9");
            EXPECT_EQ(grid.text(row.col, row.row), "0.1111");
        } else {
            EXPECT_EQ(grid.texts(), before);
        }
    }
}

TEST(PreferenceGrid, FindsTheFirstEmptyCellRowByRow)
{
    PreferenceGrid grid({"a", "b", "c"});
    EXPECT_EQ(grid.firstEmptyCell(), (GridPosition{1, 2}));
    grid.enter(1, 2, "2", kPoint);
    grid.enter(1, 3, "4", kPoint);
    EXPECT_EQ(grid.firstEmptyCell(), (GridPosition{2, 3}));
    grid.enter(3, 2, "0.5", kPoint);
    EXPECT_EQ(grid.firstEmptyCell(), std::nullopt);
    EXPECT_EQ(PreferenceGrid().firstEmptyCell(), std::nullopt);
}

TEST(PreferenceGrid, ReadsTheMatrixFromItsTextsAndStopsAtTheFirstBadCell)
{
    PreferenceGrid grid({"a", "b", "c"});
    grid.enter(1, 2, "3", kPoint);
    grid.setText(1, 3, "0,5"); // no number where the decimal separator is a point
    core::Matrix matrix;
    try {
        grid.readMatrix(matrix, regionalCellReader(kPoint));
        FAIL() << "read";
    } catch (const EmptyCellError&) {
        FAIL() << "the text at (1, 3) comes before the empty cell at (2, 3)";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The preference value \"0,5\" at position (1, 3) is not a number.");
    }
    EXPECT_EQ(matrix(0, 1), 3); // read before the failure

    grid.setText(1, 3, "0.5");
    try {
        grid.readMatrix(matrix, regionalCellReader(kPoint));
        FAIL() << "read";
    } catch (const EmptyCellError& error) {
        EXPECT_STREQ(error.what(), "Please check your preference matrix at position (2, 3)!");
        EXPECT_EQ(error.position(), (GridPosition{2, 3}));
    }

    grid.enter(1, 3, "4", kPoint);
    grid.enter(2, 3, "2", kPoint);
    grid.readMatrix(matrix, regionalCellReader(kPoint));
    EXPECT_EQ(matrix(0, 2), 4);
    EXPECT_EQ(matrix(2, 0), 0.25); // the mirror's text
    EXPECT_EQ(matrix(1, 0), 0.3333);
    EXPECT_EQ(matrix(2, 2), 1);

    // A fraction, as a matrix opened from an analysis file keeps it.
    grid.setText(3, 2, "1/2");
    grid.readMatrix(matrix, regionalCellReader(kPoint));
    EXPECT_EQ(matrix(2, 1), 0.5);
}

} // namespace
} // namespace tavimo::analysis

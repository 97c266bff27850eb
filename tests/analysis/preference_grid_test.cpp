// The preference grid as a model: its layout, the mirror rule, the scan for the first empty
// cell, and the matrix read back from its texts.

#include "analysis/preference_grid.h"

#include <gtest/gtest.h>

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

// Step 2's preference grid: its set-up from the criteria, and what one answer to the
// preference prompt writes into a cell and its mirror.

#include "ui/flex_grid.h"
#include "ui/text_width.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QLabel>
#include <QTest>

namespace tavimo::wizard {
namespace {

using test::click;
using test::controlNamed;

// Each test opens step 2 through runStepTwo with its own criteria and does its checks inside the
// callback. The callback has to end by closing the form: a plain cancel where nothing was entered,
// discardAndCancel once a preference was.
class PreferenceGridTest : public test::WizardTest {
protected:
    // GoogleTest builds a new fixture for each test, so no layer or setting of this host carries
    // over to the next one.
    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();

    static ui::FlexGrid& gridOf(const ui::Form& step2)
    {
        return *controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid");
    }
};

TEST_F(PreferenceGridTest, TwoCriteriaGiveAThreeByThreeGridOfEqualColumns)
{
    // Each pair is a criterion name and its layer name. The grid shows the first of the two, in
    // the header row and the header column.
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [this](ui::Form& step2) {
        EXPECT_EQ(step2.window()->windowTitle(), "AHP - calculate weights - step 2 of 2");
        ui::FlexGrid& grid = gridOf(step2);
        // Two criteria plus one header line make 3. A failed ASSERT leaves the callback at once,
        // so the loop below does not read cells that do not exist.
        ASSERT_EQ(grid.rows(), 3);
        ASSERT_EQ(grid.cols(), 3);
        // The diagonal starts at 1, as a criterion equals itself. The other cells stay blank until
        // a preference is entered.
        const QString expected[3][3] = {
            {"", "slope", "landuse"},
            {"slope", "1", ""},
            {"landuse", "", "1"},
        };
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(grid.textMatrix(r, c), expected[r][c]) << r << ", " << c;
            }
        }
        // The longest criterion name, with three spaces in front as margin, sets one width for all
        // columns, the header column included.
        const int width = ui::textWidth("   landuse", grid.font());
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.colWidth(c), width) << c;
        }
        click(step2, "cmdcancel");
    });
}

TEST_F(PreferenceGridTest, ShortNamesStillLeaveRoomForTheValues)
{
    // The layer names are the longer ones here and must not count. With one-letter criteria the
    // width falls back to that of "0.3333", so a reciprocal with four decimals fits.
    runStepTwo(m_host, {{"a", "slope"}, {"b", "landuse"}}, [this](ui::Form& step2) {
        ui::FlexGrid& grid = gridOf(step2);
        const int reciprocal = ui::textWidth("   0.3333", grid.font());
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.colWidth(c), reciprocal) << c;
        }
        // The value lies between 1/9 and 9, so it is kept as typed. Its mirror, about 8.1, is
        // shorter, which leaves this cell to decide the new width.
        enterPreference(step2, 1, 2, "0.1234567");
        const int typed = ui::textWidth("   0.1234567", grid.font());
        // Without a real difference between the two widths, the loop below would pass even if the
        // grid had not been widened.
        ASSERT_GT(typed, reciprocal);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.colWidth(c), typed) << c;
        }
        discardAndCancel(step2);
    });
}

TEST_F(PreferenceGridTest, AnAnswerSetsTheCellAndItsMirror)
{
    struct Row {
        const char* answer;
        const char* cell; // empty: the cell is not changed
        const char* mirror;
        const char* notice; // the line step 2 shows afterwards; empty: none
    };
    // An accepted value keeps up to seven decimals in its cell, while the mirror gets the
    // reciprocal rounded to four: 7 gives 1/7 = 0.142857, shown as 0.1429. Values outside 1/9 to 9
    // are moved to the nearer end, except that zero and negative ones become 1. 1e-40 is tiny but
    // still above 0, so it ends at 1/9 and not at 1. An empty answer changes nothing and gives no
    // notice.
    const Row pointRows[] = {
        {"3", "3", "0.3333", ""},
        {"12", "9", "0.1111", "Cell (1, 2): \"12\" is above 9, the top of the scale: 9 was kept."},
        {"0", "1", "1", "Cell (1, 2): \"0\" is not above 0: 1 (equal importance) was kept."},
        {"-4", "1", "1", "Cell (1, 2): \"-4\" is not above 0: 1 (equal importance) was kept."},
        {"0.5", "0.5", "2", ""},
        {"7", "7", "0.1429", ""},
        {"0.2", "0.2", "5", ""},
        {"0.3333333333", "0.3333333", "3", ""},
        {"1/5", "0.2", "5", ""},
        {"1/3", "0.3333333", "3", ""},
        {" 2 / 4 ", "0.5", "2", ""},
        {"1/0", "", "",
         "Cell (1, 2): \"1/0\" is neither a number nor a fraction a/b in your number format (1.5); "
         "the cell keeps before."},
        {"1/2/3", "", "",
         "Cell (1, 2): \"1/2/3\" is neither a number nor a fraction a/b in your number format "
         "(1.5); the cell keeps before."},
        {"", "", "", ""},
        {"abc", "", "",
         "Cell (1, 2): \"abc\" is neither a number nor a fraction a/b in your number format (1.5); "
         "the cell keeps before."},
        {"1e39", "", "",
         "Cell (1, 2): \"1e39\" is neither a number nor a fraction a/b in your number format "
         "(1.5); the cell keeps before."}, // beyond single precision
        // Below 1/9 the mirror cell would leave the scale (0.0001 gave 10000 there).
        {"0.0001", "0.1111111", "9",
         "Cell (1, 2): \"0.0001\" is below 1/9, the bottom of the scale: "
         "0.1111111 (1/9) was kept."},
        {"1e-40", "0.1111111", "9",
         "Cell (1, 2): \"1e-40\" is below 1/9, the bottom of the scale: "
         "0.1111111 (1/9) was kept."},
        {"1/20", "0.1111111", "9",
         "Cell (1, 2): \"1/20\" is below 1/9, the bottom of the scale: "
         "0.1111111 (1/9) was kept."},
    };
    // Input, cells and the sample number in the notice all follow the locale. A fraction may have
    // a decimal part: 1,5/3 gives 0,5.
    const Row commaRows[] = {
        {"3", "3", "0,3333", ""},
        {"0,5", "0,5", "2", ""},
        {"7", "7", "0,1429", ""},
        {"1/3", "0,3333333", "3", ""},
        {"1,5/3", "0,5", "2", ""},
        {"0,0001", "0,1111111", "9",
         "Cell (1, 2): \"0,0001\" is below 1/9, the bottom of the scale: "
         "0,1111111 (1/9) was kept."},
        {"0.5", "", "",
         "Cell (1, 2): \"0.5\" is neither a number nor a fraction a/b in your number format "
         "(1,5); the cell keeps before."}, // a point is no decimal separator there
    };
    for (const bool comma : {false, true}) {
        // Set before step 2 opens and held until it has closed, so the form is built and used
        // under one number format.
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        runStepTwo(m_host, {{"slope", "s"}, {"landuse", "l"}}, [&](ui::Form& step2) {
            ui::FlexGrid& grid = gridOf(step2);
            // The two tables differ in length and so in type; copied into vectors they can share
            // one loop.
            const auto rows = comma ? std::vector<Row>(std::begin(commaRows), std::end(commaRows))
                                    : std::vector<Row>(std::begin(pointRows), std::end(pointRows));
            for (const Row& row : rows) {
                SCOPED_TRACE(row.answer);
                // The marker in both cells undoes the previous row. It also tells a refused
                // answer, which leaves both markers, from an accepted one, which must replace
                // both. The notice quotes it as the value the cell keeps.
                grid.setTextMatrix(1, 2, "before");
                grid.setTextMatrix(2, 1, "before");
                enterPreference(step2, 1, 2, row.answer);
                const bool changes = *row.cell != '\0';
                EXPECT_EQ(grid.textMatrix(1, 2), changes ? row.cell : "before");
                EXPECT_EQ(grid.textMatrix(2, 1), changes ? row.mirror : "before");
                auto* notice = controlNamed<QLabel>(step2, "LabelNotice");
                EXPECT_EQ(notice->text(), row.notice);
                // isVisibleTo asks whether the label would show if the window did, so the result
                // does not depend on the window being on screen.
                EXPECT_EQ(notice->isVisibleTo(step2.window()), *row.notice != '\0');
                // Cleared by hand, so that a notice from this row cannot be taken for the result
                // of the next.
                notice->clear();
                notice->hide();
            }
            discardAndCancel(step2);
        });
    }
}

TEST_F(PreferenceGridTest, ThePromptAsksAboutTheRowAndColumnCriteria)
{
    runStepTwo(m_host, {{"slope", "s"}, {"landuse", "l"}, {"soil", "o"}}, [this](ui::Form& step2) {
        ui::FlexGrid& grid = gridOf(step2);
        // The observer runs while the prompt is open, the one moment at which the highlight can be
        // checked.
        m_script.observePrompts([&grid](const ui::RecordedPrompt&) {
            EXPECT_EQ(grid.backColorSel(), QColor(0, 0, 255)); // the cell stands out meanwhile
            EXPECT_EQ(grid.focusRect(), 0);
        });
        // A cell below the diagonal: the question names the row criterion first, and the mirror
        // above the diagonal gets 1/5 = 0.2.
        enterPreference(step2, 3, 1, "5");
        ASSERT_EQ(m_script.prompts().size(), 1u);
        EXPECT_EQ(m_script.prompts()[0].prompt,
                  "Is criterion 'soil' (Row 3) more dominant/better/more important than "
                  "criterion 'slope' (Col. 1)?\r\nIf so, assign a value x ranging between \r\n"
                  "1 and 9 otherwise its reciprocal value (1/x).");
        EXPECT_EQ(m_script.prompts()[0].title, "set preference value");
        EXPECT_EQ(m_script.prompts()[0].defaultText, "");
        // Once the prompt is answered, the selection colour and the focus frame are back to their
        // normal values.
        EXPECT_EQ(grid.backColorSel(), QColor(255, 255, 255));
        EXPECT_EQ(grid.focusRect(), 1);
        EXPECT_EQ(grid.textMatrix(3, 1), "5");
        EXPECT_EQ(grid.textMatrix(1, 3), "0.2");
        // Removed here because it holds a reference to this form's grid, and the prompts below are
        // not about the highlight.
        m_script.observePrompts({});

        // The other cell of the pair overwrites both.
        enterPreference(step2, 1, 3, "2");
        EXPECT_EQ(grid.textMatrix(1, 3), "2");
        EXPECT_EQ(grid.textMatrix(3, 1), "0.5");

        // Enter asks too; a diagonal cell asks nothing.
        grid.setCurrentCell(2, 3);
        // The answer has to be in place before the key press, since the prompt opens and is
        // answered within it.
        m_script.answerPrompt("4");
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_EQ(grid.textMatrix(2, 3), "4");
        EXPECT_EQ(grid.textMatrix(3, 2), "0.25");
        grid.setCurrentCell(2, 2);
        // visualRect gives viewport coordinates, so the double click has to go to the viewport and
        // not to the grid itself.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 2)).center());
        // Two prompts came from enterPreference and one from the Return key; a fourth would mean
        // that the diagonal cell had asked.
        EXPECT_EQ(m_script.prompts().size(), 3u);
        EXPECT_EQ(grid.textMatrix(2, 2), "1");
        EXPECT_EQ(grid.focusRect(), 1);
        discardAndCancel(step2);
    });
}

} // namespace
} // namespace tavimo::wizard

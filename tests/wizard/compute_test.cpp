// "Compute" in step 2: the grid read into the preference matrix, the weights box, the CR
// caption, the messages for incomplete or unreadable grids, and the details window.

#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "ui/text_box.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QLabel>

namespace tavimo::wizard {
namespace {

using test::click;
using test::controlNamed;

// Each test opens step 2 through runStepTwo() and works inside its callback. The static helpers
// read the form's controls by object name.
class ComputeTest : public test::WizardTest {
protected:
    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();

    static QString weightsOf(const ui::Form& step2) { return controlNamed<ui::TextBox>(step2, "MemoTextBox")->text(); }
    static QString ratioOf(const ui::Form& step2) { return controlNamed<QLabel>(step2, "LabelCRatio")->text(); }
    static bool calculated(const ui::Form& step2)
    {
        // The cast is unchecked, so the form passed in must be the step 2 form and not, for
        // example, the details window.
        return static_cast<const frm_ahpCritWeights&>(step2).weightsCalculated();
    }
};

TEST_F(ComputeTest, ShowsTheWeightsInCriteriaOrderAndTheConsistencyRatio)
{
    for (const bool comma : {false, true}) {
        // The scope encloses the whole run, so entering, reading and displaying numbers all use
        // the same locale.
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
            EXPECT_EQ(ratioOf(step2), "CR: n. def.");
            // Slope counts three times as much as landuse, and the grid fills in the reciprocal.
            // The weights are therefore 3 / 4 and 1 / 4. A matrix of two criteria cannot
            // contradict itself, so CR is 0.
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcAhpWeights");
            EXPECT_EQ(state::session().prefMatrix.rows(), 2); // its values are the computation's work space
            EXPECT_EQ(weightsOf(step2),
                      comma ? "slope: 0,75\r\nlanduse: 0,25\r\n" : "slope: 0.75\r\nlanduse: 0.25\r\n");
            EXPECT_EQ(ratioOf(step2), "CR: 0");
            EXPECT_TRUE(calculated(step2));
            // The form is still open at this point and has to be closed before the callback
            // returns, or the script notes a problem.
            discardAndCancel(step2);
        });
    }
    EXPECT_TRUE(m_script.messages().empty());
}

TEST_F(ComputeTest, AnEmptyCellIsNamedByItsPositionAndChangesNothing)
{
    runStepTwo(m_host, {{"a", "a"}, {"b", "b"}, {"c", "c"}}, [this](ui::Form& step2) {
        // Rows and columns count from 1, since row 0 and column 0 are headers. With (1, 2) and (1,
        // 3) filled in, (2, 3) is the first empty cell.
        enterPreference(step2, 1, 2, "2");
        enterPreference(step2, 1, 3, "4");
        click(step2, "cmdCalcAhpWeights");
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Please check your preference matrix at position (2, 3)!");
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        EXPECT_EQ(m_script.messages()[0].icon, ui::MessageIcon::Critical);
        // No computation has succeeded yet, so the flag stays false and the caption keeps its
        // initial text.
        EXPECT_FALSE(calculated(step2));
        EXPECT_EQ(ratioOf(step2), "CR: n. def.");

        // a is 2 times b, b is 2 times c and a is 4 times c, which fits together exactly. The
        // weights are 4/7, 2/7 and 1/7, and CR is 0.
        enterPreference(step2, 2, 3, "2");
        click(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(calculated(step2));
        const QString weights = weightsOf(step2);
        EXPECT_EQ(weights, "a: 0.5714\r\nb: 0.2857\r\nc: 0.1429\r\n");
        EXPECT_EQ(ratioOf(step2), "CR: 0");

        // Once computed, an empty cell leaves the flag and the display as they were.
        controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setTextMatrix(3, 1, "");
        click(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(calculated(step2));
        EXPECT_EQ(weightsOf(step2), weights);
        EXPECT_EQ(m_script.messages().back().text, "Please check your preference matrix at position (3, 1)!");
        discardAndCancel(step2);
    });
}

TEST_F(ComputeTest, ACellThatIsNotANumberEndsTheComputation)
{
    runStepTwo(m_host, {{"slope", "s"}, {"landuse", "l"}}, [this](ui::Form& step2) {
        enterPreference(step2, 1, 2, "3");
        click(step2, "cmdCalcAhpWeights");
        ASSERT_TRUE(calculated(step2));
        // Typed in one locale, read in another.
        controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setTextMatrix(2, 1, "0,3333");
        // The comma is no decimal sign in the locale of this run, so the cell has text but no
        // value.
        click(step2, "cmdCalcAhpWeights");
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "The preference value \"0,3333\" at position (2, 1) is not a number.");
        EXPECT_EQ(m_script.messages()[0].title, "tavimo");
        // Unlike an empty cell, an unreadable one withdraws the earlier result, so the flag drops
        // back to false.
        EXPECT_FALSE(calculated(step2));
        // The matrix counts from 0, so (0, 1) is grid cell (1, 2). It was read before the bad cell
        // in the second row.
        EXPECT_EQ(state::session().prefMatrix(0, 1), 3); // the values read before it stay
        discardAndCancel(step2);
    });
}

TEST_F(ComputeTest, DetailsShowEveryNumberOfTheLastComputation)
{
    runStepTwo(m_host, {{"slope", "s"}, {"landuse", "l"}}, [this](ui::Form& step2) {
        // Without a result the button shows a message and opens no window, so no modal callback is
        // registered for this click.
        click(step2, "cmdShowAhpResultsForm"); // nothing computed yet
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Please calculate the criteria weights first!");
        EXPECT_EQ(m_script.messages()[0].title, "Error");

        enterPreference(step2, 1, 2, "4");
        enterPreference(step2, 2, 1, "0.25");
        click(step2, "cmdCalcAhpWeights");
        // The window is unloaded after each visit, so the second opening has to build the same
        // text again from the stored result.
        for (int opening = 0; opening < 2; ++opening) {
            m_script.onModal("frm_ahpResults", [](ui::Form& details) {
                EXPECT_EQ(details.window()->windowTitle(), "AHP results");
                const QString text = controlNamed<ui::TextBox>(details, "memoTextBox")->text();
                const QStringList lines = text.split("\r\n");
                // Four headings, two eigenvalues, two vector entries, two weights and one ratio
                // make 11 lines. A line break at the end would add an empty twelfth.
                ASSERT_EQ(lines.size(), 11);
                EXPECT_EQ(lines[0], "[Eigenvalues]");
                EXPECT_EQ(lines[3], "[Eigenvector of largest Eigenvalue]");
                // The eigenvector is (4, 1) scaled to length 1: 4 / √17 = 0.9701 and 1 / √17 =
                // 0.2425. The weights scale it to sum 1 instead, giving 0.8 and 0.2.
                EXPECT_EQ(lines[4], "0.9701");
                EXPECT_EQ(lines[5], "0.2425");
                EXPECT_EQ(lines[6], "[criteria weights]");
                EXPECT_EQ(lines[7], "0.8");
                EXPECT_EQ(lines[8], "0.2");
                EXPECT_EQ(lines[9], "[consistency ratio CR]");
                EXPECT_EQ(lines[10], "0");
                // The eigenvalues of a consistent 2 x 2 matrix are its size, 2, and 0.
                EXPECT_EQ(lines[1], "2");
                EXPECT_EQ(lines[2], "0");
                click(details, "cmdClose");
                EXPECT_FALSE(details.isLoaded());
            });
            click(step2, "cmdShowAhpResultsForm");
        }
        discardAndCancel(step2);
    });
}

} // namespace
} // namespace tavimo::wizard

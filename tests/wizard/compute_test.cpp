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

using test::Click;
using test::Control;

class ComputeTest : public test::WizardTest {
protected:
    std::shared_ptr<test::FakeHost> host = test::FakeHost::create();

    static QString Weights(const ui::Form& step2) { return Control<ui::TextBox>(step2, "MemoTextBox")->text(); }
    static QString Ratio(const ui::Form& step2) { return Control<QLabel>(step2, "LabelCRatio")->text(); }
    static bool Calculated(const ui::Form& step2)
    {
        return static_cast<const frm_ahpCritWeights&>(step2).weightsCalculated();
    }
};

TEST_F(ComputeTest, ShowsTheWeightsInCriteriaOrderAndTheConsistencyRatio)
{
    for (const bool comma : {false, true}) {
        test::LocaleScope locale(comma ? test::CommaLocale() : test::PointLocale());
        RunStepTwo(host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
            EXPECT_EQ(Ratio(step2), "CR: n. def.");
            EnterPreference(step2, 1, 2, "3");
            Click(step2, "cmdCalcAhpWeights");
            EXPECT_EQ(state::session().prefMatrix.rows(), 2); // its values are the computation's work space
            EXPECT_EQ(Weights(step2), comma ? "slope: 0,75\r\nlanduse: 0,25\r\n"
                                            : "slope: 0.75\r\nlanduse: 0.25\r\n");
            EXPECT_EQ(Ratio(step2), "CR: 0");
            EXPECT_TRUE(Calculated(step2));
            Click(step2, "cmdcancel");
        });
    }
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(ComputeTest, AnEmptyCellIsNamedByItsPositionAndChangesNothing)
{
    RunStepTwo(host, {{"a", "a"}, {"b", "b"}, {"c", "c"}}, [this](ui::Form& step2) {
        EnterPreference(step2, 1, 2, "2");
        EnterPreference(step2, 1, 3, "4");
        Click(step2, "cmdCalcAhpWeights");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Please check your preference matrix at position (2, 3)!");
        EXPECT_EQ(script.messages()[0].title, "Error");
        EXPECT_EQ(script.messages()[0].icon, ui::MessageIcon::Critical);
        EXPECT_FALSE(Calculated(step2));
        EXPECT_EQ(Ratio(step2), "CR: n. def.");

        EnterPreference(step2, 2, 3, "2");
        Click(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(Calculated(step2));
        const QString weights = Weights(step2);
        EXPECT_EQ(weights, "a: 0.5714\r\nb: 0.2857\r\nc: 0.1429\r\n");
        EXPECT_EQ(Ratio(step2), "CR: 0");

        // Once computed, an empty cell leaves the flag and the display as they were.
        Control<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setTextMatrix(3, 1, "");
        Click(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(Calculated(step2));
        EXPECT_EQ(Weights(step2), weights);
        EXPECT_EQ(script.messages().back().text,
                  "Please check your preference matrix at position (3, 1)!");
        Click(step2, "cmdcancel");
    });
}

TEST_F(ComputeTest, ACellThatIsNotANumberEndsTheComputation)
{
    RunStepTwo(host, {{"slope", "s"}, {"landuse", "l"}}, [this](ui::Form& step2) {
        EnterPreference(step2, 1, 2, "3");
        Click(step2, "cmdCalcAhpWeights");
        ASSERT_TRUE(Calculated(step2));
        // Typed in one locale, read in another.
        Control<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setTextMatrix(2, 1, "0,3333");
        Click(step2, "cmdCalcAhpWeights");
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text,
                  "The preference value \"0,3333\" at position (2, 1) is not a number.");
        EXPECT_EQ(script.messages()[0].title, "tavimo");
        EXPECT_FALSE(Calculated(step2));
        EXPECT_EQ(state::session().prefMatrix(0, 1), 3); // the values read before it stay
        Click(step2, "cmdcancel");
    });
}

TEST_F(ComputeTest, DetailsShowEveryNumberOfTheLastComputation)
{
    RunStepTwo(host, {{"slope", "s"}, {"landuse", "l"}}, [this](ui::Form& step2) {
        Click(step2, "cmdShowAhpResultsForm"); // nothing computed yet
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Please calculate the criteria weights first!");
        EXPECT_EQ(script.messages()[0].title, "Error");

        EnterPreference(step2, 1, 2, "4");
        EnterPreference(step2, 2, 1, "0.25");
        Click(step2, "cmdCalcAhpWeights");
        for (int opening = 0; opening < 2; ++opening) {
            script.onModal("frm_ahpResults", [](ui::Form& details) {
                EXPECT_EQ(details.window()->windowTitle(), "AHP results");
                const QString text = Control<ui::TextBox>(details, "memoTextBox")->text();
                const QStringList lines = text.split("\r\n");
                ASSERT_EQ(lines.size(), 11);
                EXPECT_EQ(lines[0], "[Eigenvalues]");
                EXPECT_EQ(lines[3], "[Eigenvector of largest Eigenvalue]");
                EXPECT_EQ(lines[4], "0.9701");
                EXPECT_EQ(lines[5], "0.2425");
                EXPECT_EQ(lines[6], "[criteria weights]");
                EXPECT_EQ(lines[7], "0.8");
                EXPECT_EQ(lines[8], "0.2");
                EXPECT_EQ(lines[9], "[consistency ratio CR]");
                EXPECT_EQ(lines[10], "0");
                EXPECT_EQ(lines[1], "2");
                EXPECT_EQ(lines[2], "0");
                Click(details, "cmdClose");
                EXPECT_FALSE(details.isLoaded());
            });
            Click(step2, "cmdShowAhpResultsForm");
        }
        Click(step2, "cmdcancel");
    });
}

} // namespace
} // namespace tavimo::wizard

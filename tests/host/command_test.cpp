// The command "AHP": what it tells its host, and how runs of the wizard follow each other.

#include "host/clsTavimoRcCmd.h"
#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "ui/form_instance.h"
#include "ui/text_box.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include "tests/wizard/wizard_test_support.h"

#include <QLabel>
#include <QTest>

namespace tavimo::host {
namespace {

using test::chooseCriteria;
using test::click;
using test::column;
using test::controlNamed;
using test::entries;

TEST(ClsTavimoRcCmd, TellsItsHostWhatItIs)
{
    clsTavimoRcCmd command; // no OnCreate: the properties need none
    EXPECT_TRUE(command.Enabled());
    EXPECT_FALSE(command.Checked());
    EXPECT_EQ(command.Name(), "CommandName_Ahp");
    EXPECT_EQ(command.Caption(), "AHP");
    EXPECT_EQ(command.Tooltip(), "AHP");
    EXPECT_EQ(command.Message(), "Use the AHP");
    EXPECT_EQ(command.HelpFile(), "");
    EXPECT_EQ(command.HelpContextID(), 0);
    EXPECT_EQ(command.Bitmap(), 0);
    EXPECT_EQ(command.Category(), "Developer Samples");
}

TEST(ClsTavimoRcCmd, OnCreateTakesOnlyAnApplicationObject)
{
    // It converts to IHostObject like a real application does, so the refusal has to come from a
    // check at run time.
    class NotAnApplication : public IHostObject {};
    clsTavimoRcCmd command;
    try {
        command.OnCreate(std::make_shared<NotAnApplication>());
        // Reached only if OnCreate did not throw; without it an accepted object would pass the
        // test silently.
        ADD_FAILURE() << "accepted";
    } catch (const HostError& failure) {
        EXPECT_STREQ(failure.what(), "The object is not an application object");
    }
    EXPECT_THROW(command.OnCreate(nullptr), HostError);
}

// Each test starts with a map of three layers and a command connected to it. The handlers nest
// like the forms do: the one for step 2 is registered inside the one for step 1, before the click
// on NextButton that opens step 2.
class WizardRunsTest : public test::WizardTest {
protected:
    WizardRunsTest()
    {
        for (const char* name : {"slope", "landuse", "soil"}) {
            m_gis.addInteger(name);
        }
        m_command.OnCreate(m_gis.application());
    }

    // The handler is registered first because the form is shown, and the handler runs, during
    // OnClick. Expectations written after click1 therefore see the state after the run.
    void click1(std::function<void(ui::Form&)> step1)
    {
        m_script.onModal("frm_ahpCritDef", std::move(step1));
        m_command.OnClick();
    }

    // The layers still on offer: a layer chosen as a criterion leaves this list and returns when
    // the criterion is removed.
    static QStringList layersOf(const ui::Form& step1)
    {
        return entries(*controlNamed<QListWidget>(step1, "ListMapLayers"));
    }
    static QTreeWidget& criteriaOf(const ui::Form& step1)
    {
        return *controlNamed<QTreeWidget>(step1, "criteriaListView");
    }

    test::GisMap m_gis;
    clsTavimoRcCmd m_command;
};

TEST_F(WizardRunsTest, ARunEndedInStepOneStartsAfreshNextTime)
{
    // Both ways out are taken with slope already chosen, so each leaves a choice behind that the
    // next run must not see.
    for (const bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame ? "closed by its frame" : "cancelled");
        click1([byFrame](ui::Form& step1) {
            chooseCriteria(step1, {"slope"});
            if (byFrame) {
                step1.window()->close();
            } else {
                click(step1, "CancelButton");
            }
        });
    }
    // Added between the runs: finding it in the list shows that the map was read again, and slope
    // being back on offer shows that the earlier choice is gone.
    m_gis.addInteger("distance");
    click1([](ui::Form& step1) {
        EXPECT_EQ(layersOf(step1), (QStringList{"slope", "landuse", "soil", "distance"}));
        EXPECT_EQ(criteriaOf(step1).topLevelItemCount(), 0);
        click(step1, "CancelButton");
    });
}

TEST_F(WizardRunsTest, StepTwoClosedByItsFrameBringsStepOneBackAsItWas)
{
    click1([this](ui::Form& step1) {
        chooseCriteria(step1, {"soil", "slope"});
        // Nothing has been typed in the grid, so the form closes without a question.
        m_script.onModal("frm_ahpCritWeights", [](ui::Form& step2) { step2.window()->close(); });
        click(step1, "NextButton");
        // The click returns once step 2 has closed. Step 1 is then hidden but not unloaded, and
        // the next OnClick shows it with its contents.
        EXPECT_TRUE(step1.isLoaded());
        EXPECT_FALSE(step1.isVisible());
    });
    m_gis.addInteger("distance"); // not listed: the hidden step 1 does not read the map again
    click1([this](ui::Form& step1) {
        // Three layers less the two chosen ones. The criteria keep the order in which they were
        // chosen, soil before slope, not the order of the map.
        EXPECT_EQ(layersOf(step1), QStringList{"landuse"});
        EXPECT_EQ(column(criteriaOf(step1), 1), (QStringList{"soil", "slope"}));
        m_script.onModal("frm_ahpCritWeights", [](ui::Form& step2) {
            auto* grid = controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid");
            EXPECT_EQ(grid->textMatrix(1, 2), ""); // step 2 was unloaded: loaded afresh
            // Row 0 holds the names of the criteria from column 1 on, so the first criterion
            // stands in cell (0, 1).
            EXPECT_EQ(grid->textMatrix(0, 1), "soil");
            click(step2, "cmdcancel");
        });
        click(step1, "NextButton");
    });
}

TEST_F(WizardRunsTest, ClosingStepTwoAsksBeforeTypedJudgementsAreLost)
{
    struct Row {
        const char* what;
        bool typed;    // a judgement is typed first
        bool byEscape; // Escape instead of the close box
        bool answer;   // Yes to "Discard the preference values?"
        bool stays;    // step 2 is still open afterwards
    };
    // The question depends on a typed judgement, not on the way of closing: both ways are silent
    // with an empty grid, and both ask once something is typed.
    const Row rows[] = {
        {"nothing typed, close box", false, false, false, false}, {"nothing typed, Escape", false, true, false, false},
        {"typed, close box, No", true, false, false, true},       {"typed, Escape, No", true, true, false, true},
        {"typed, Escape, Yes", true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The list of questions grows over the rows, so each row counts from its own start. The
        // first two rows ask nothing; the third asks once on closing and once more on cmdcancel,
        // so the fourth starts at 2.
        const std::size_t asked = m_script.questions().size();
        click1([&](ui::Form& step1) {
            chooseCriteria(step1, {"slope", "landuse"});
            m_script.onModal("frm_ahpCritWeights", [&](ui::Form& step2) {
                if (row.typed) {
                    enterPreference(step2, 1, 2, "3");
                    // Set before the form is closed, because the question comes up, and needs its
                    // answer, within the closing itself.
                    m_script.answerQuestion(row.answer);
                }
                if (row.byEscape) {
                    QTest::keyClick(step2.window(), Qt::Key_Escape);
                } else {
                    step2.window()->close();
                }
                EXPECT_EQ(m_script.questions().size(), asked + (row.typed ? 1 : 0));
                if (row.typed) {
                    EXPECT_EQ(m_script.questions().back().text, "Discard the preference values?");
                    EXPECT_EQ(m_script.questions().back().title, "tavimo");
                }
                EXPECT_EQ(step2.isVisible(), row.stays);
                if (row.stays) {
                    // After No the form must be open with the judgement still in its cell.
                    EXPECT_EQ(controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->textMatrix(1, 2), "3");
                    // A second answer, now Yes, lets cmdcancel end the row.
                    m_script.answerQuestion(true);
                    click(step2, "cmdcancel"); // asks the same question
                }
            });
            click(step1, "NextButton");
        });
        // Closing step 2 by its frame leaves step 1 loaded and hidden with its criteria. Unloading
        // it lets the next row find slope and landuse among the layers again.
        if (auto* step1 = ui::existingForm(state::session().dialogInstances.frm_ahpCritDef)) {
            step1->unload();
        }
    }
    // Checked after the loop, so it covers what the script recorded in all the rows.
    EXPECT_TRUE(m_script.problems().isEmpty()) << m_script.problems().join('\n').toStdString();
}

TEST_F(WizardRunsTest, BackAndNextAgainKeepsTheGridButAsksForANewComputation)
{
    click1([this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse", "soil"});
        m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2) {
            // The three judgements nearly agree: 3 for the first pair times 2 for the last would
            // ask for 6 between criteria 1 and 3, and 5 is given. Hence the small but nonzero
            // consistency ratio.
            enterPreference(step2, 1, 2, "3");
            enterPreference(step2, 1, 3, "5");
            enterPreference(step2, 2, 3, "2");
            click(step2, "cmdCalcAhpWeights");
            // Saaty's example, with the mirror cells rounded to four decimals.
            EXPECT_EQ(controlNamed<QLabel>(step2, "LabelCRatio")->text(), "CR: 0.0035");

            // Step 1 reopens inside the click on cmdPreviousForm, and step 2 inside the following
            // click on NextButton. Each handler must be registered before the click that opens its
            // form, and the innermost one runs to its end first.
            m_script.onModal("frm_ahpCritDef", [this](ui::Form& again) {
                EXPECT_TRUE(again.isVisible());
                EXPECT_EQ(column(criteriaOf(again), 0), (QStringList{"slope", "landuse", "soil"}));
                m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2Again) {
                    auto* grid = controlNamed<ui::FlexGrid>(step2Again, "preferenceMatrixGrid");
                    EXPECT_EQ(grid->textMatrix(1, 2), "3");
                    // The mirror cell of the 3 above: 1/3, kept as text with four decimals.
                    EXPECT_EQ(grid->textMatrix(2, 1), "0.3333");
                    // The grid and the ratio label survive the way back while the memo is emptied.
                    // The label alone does not make the weights valid: the result map is refused
                    // until they are computed again.
                    EXPECT_EQ(controlNamed<ui::TextBox>(step2Again, "MemoTextBox")->text(), "");
                    EXPECT_EQ(controlNamed<QLabel>(step2Again, "LabelCRatio")->text(), "CR: 0.0035");
                    click(step2Again, "cmdCalcResultMap");
                    ASSERT_EQ(m_script.messages().size(), 1u);
                    EXPECT_EQ(m_script.messages()[0].text, "Please calculate the criteria weights first!");
                    discardAndCancel(step2Again);
                });
                click(again, "NextButton");
            });
            click(step2, "cmdPreviousForm");
        });
        click(step1, "NextButton");
    });
    // Cancelling the innermost step 2 unwinds the whole chain and unloads both forms, whereas
    // closing step 2 by its frame leaves step 1 loaded. The form objects still exist, so the
    // pointers can be followed.
    EXPECT_FALSE(ui::existingForm(state::session().dialogInstances.frm_ahpCritDef)->isLoaded());
    EXPECT_FALSE(ui::existingForm(state::session().dialogInstances.frm_ahpCritWeights)->isLoaded());
}

TEST_F(WizardRunsTest, GoingBackToChangeTheCriteriaCommitsTheNewList)
{
    click1([this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse", "soil"});
        m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2) {
            // Both judgements involve landuse, criterion 2: slope against landuse and landuse
            // against soil. The pair of slope and soil, cell (1, 3), stays empty.
            enterPreference(step2, 1, 2, "3");
            enterPreference(step2, 2, 3, "7");
            m_script.onModal("frm_ahpCritDef", [this](ui::Form& again) {
                QTreeWidget& criteria = criteriaOf(again);
                // Row 1 is landuse. Once it has gone back, soil moves up to row 1, which is why
                // the same index is used for the renaming below.
                criteria.topLevelItem(1)->setSelected(true);
                click(again, "BtnRightToLeft"); // landuse goes back
                // Column 0 is the descriptor and column 1 the layer, so the renaming leaves the
                // layer name "soil" as it is.
                criteria.topLevelItem(1)->setText(0, "soil quality");
                m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2Again) {
                    // NextButton has already committed the edited list to the session by the time
                    // step 2 opens.
                    EXPECT_EQ(state::session().criteriaCount, 2);
                    ASSERT_EQ(state::session().criteriaList.size(), 2u);
                    EXPECT_EQ(state::session().criteriaList[1].descriptor, "soil quality");
                    EXPECT_EQ(state::session().criteriaList[1].layerName, "soil");
                    auto* grid = controlNamed<ui::FlexGrid>(step2Again, "preferenceMatrixGrid");
                    // One heading row and two criteria.
                    EXPECT_EQ(grid->rows(), 3);
                    EXPECT_EQ(grid->textMatrix(0, 2), "soil quality");
                    // The judgement of slope and landuse went with landuse; soil, renamed, is
                    // judged afresh.
                    EXPECT_EQ(grid->textMatrix(1, 2), "");
                    EXPECT_EQ(grid->textMatrix(2, 1), "");
                    // Two criteria form a single pair, which had no judgement: 1 to enter. The two
                    // judgements typed earlier both named landuse, so 2 are dropped and 0 kept.
                    EXPECT_EQ(controlNamed<QLabel>(step2Again, "LabelNotice")->text(),
                              "The criteria changed: 0 judgements kept with their criteria, 2 dropped with removed or "
                              "renamed criteria, 1 to be entered in the empty cells.");
                    discardAndCancel(step2Again);
                });
                click(again, "NextButton");
            });
            click(step2, "cmdPreviousForm");
        });
        click(step1, "NextButton");
    });
}

TEST_F(WizardRunsTest, ASecondRunNeedsItsOwnComputation)
{
    auto firstRun = [this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse"});
        m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2) {
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcAhpWeights");
            discardAndCancel(step2);
        });
        click(step1, "NextButton");
    };
    click1(firstRun);
    // An assertion, because the second run proves something only if the first one left a result in
    // the session.
    ASSERT_EQ(state::session().ahpResult.size(), 7);
    click1([this](ui::Form& step1) {
        chooseCriteria(step1, {"slope", "landuse"});
        m_script.onModal("frm_ahpCritWeights", [this](ui::Form& step2) {
            EXPECT_EQ(state::session().ahpResult.size(), 7); // the first run's result is still there
            // The same criteria and the same judgement as in the first run: the old result would
            // fit. The refusal below must therefore rest on this run having computed nothing, not
            // on a result being absent.
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcResultMap");
            ASSERT_EQ(m_script.messages().size(), 1u);
            EXPECT_EQ(m_script.messages()[0].text, "Please calculate the criteria weights first!");
            discardAndCancel(step2);
        });
        click(step1, "NextButton");
    });
}

} // namespace
} // namespace tavimo::host

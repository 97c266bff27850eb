// The windows step 2 opens beside it: the preference scale and the about window.

#include "dialogs/frm_aboutExt.h"
#include "dialogs/frm_prefDescriptors.h"
#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/form_instance.h"
#include "ui/flex_grid.h"

#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace tavimo::dialogs {
namespace {

using test::click;
using test::controlNamed;

// Each test gets its own fixture, and so its own host, which it may change before calling
// fromStepTwo().
class SideWindowsTest : public test::WizardTest {
protected:
    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();

    // Step 2 for two criteria; body clicks its buttons.
    void fromStepTwo(std::function<void(ui::Form&)> body)
    {
        // Step 2 is cancelled after the body, so the wizard ends there and a test only has to deal
        // with the side windows.
        runStepTwo(m_host, {{"slope", "s"}, {"landuse", "l"}}, [&](ui::Form& step2) {
            body(step2);
            click(step2, "cmdcancel");
        });
    }
};

// Widths are rounded to the nearest whole number, halves to the even one. 15 percent of 3735 is
// 560.25, hence 560, and 80 percent is exactly 2988. The width 30 tells this rounding from the
// common one, which would turn 4.5 into 5.
TEST(PreferenceColumnWidths, AreFifteenAndEightyPercentOfTheGrid)
{
    EXPECT_EQ(preferenceColumnWidths(3735), std::make_pair(560, 2988));
    EXPECT_EQ(preferenceColumnWidths(1000), std::make_pair(150, 800));
    EXPECT_EQ(preferenceColumnWidths(10), std::make_pair(2, 8));  // 1.5 goes to the even 2
    EXPECT_EQ(preferenceColumnWidths(30), std::make_pair(4, 24)); // 4.5 goes to the even 4
}

TEST_F(SideWindowsTest, TheScaleShowsTheSameNineRowsHoweverItWasClosed)
{
    fromStepTwo([this](ui::Form& step2) {
        // The order matters: the second pass reopens a form that was only hidden, the third one
        // that the frame has unloaded, and both must show the same rows as the first.
        for (const bool byFrame : {false, true, false}) {
            m_script.onModal("frm_prefDescriptors", [byFrame](ui::Form& scale) {
                EXPECT_EQ(scale.window()->windowTitle(), "SAATY's preference values");
                auto* grid = controlNamed<ui::FlexGrid>(scale, "stringGridPrefDescriptors");
                // One heading row and nine values. Asserted rather than expected, because the
                // cells read below need the full grid.
                ASSERT_EQ(grid->rows(), 10);
                ASSERT_EQ(grid->cols(), 2);
                EXPECT_EQ(grid->textMatrix(0, 0), "Value");
                EXPECT_EQ(grid->textMatrix(0, 1), "Descriptor");
                const char* descriptors[] = {"equal importance",  "between 1 and 3",   "slight prevalence",
                                             "between 3 and 5",   "medium prevalence", "between 5 and 7",
                                             "strong prevalence", "between 7 and 9",   "extreme prevalence"};
                for (int v = 1; v <= 9; ++v) {
                    EXPECT_EQ(grid->textMatrix(v, 0), QString::number(v));
                    EXPECT_EQ(grid->textMatrix(v, 1), descriptors[v - 1]);
                }
                // 560 and 2988 of the grid's 3735 twips, at whatever scale it was placed.
                EXPECT_NEAR(grid->colWidth(0), grid->width() * 560.0 / 3735, 1);
                // A grid 747 wide, a fifth of 3735, would want columns of 112 and 597.6; the
                // tolerance of 1 leaves room for whole widths.
                EXPECT_NEAR(grid->colWidth(1), grid->width() * 2988.0 / 3735, 1);
                if (byFrame) {
                    scale.window()->close();
                } else {
                    click(scale, "cmdClose");
                }
            });
            click(step2, "cmdSetPrefTable");
            // The window's handler has run by now, so the state left by the closing can be
            // checked. The slot must still give a form after an unload, as the pointer is used
            // unchecked.
            auto* scale = ui::existingForm(state::session().dialogInstances.frm_prefDescriptors);
            EXPECT_EQ(scale->isLoaded(), !byFrame); // "Close" hides, the frame unloads
            EXPECT_FALSE(scale->isVisible());
        }
    });
}

TEST_F(SideWindowsTest, AboutShowsItsTextsAndOkHidesIt)
{
    m_host->name = "QGIS";
    fromStepTwo([this](ui::Form& step2) {
        m_script.onModal("frm_aboutExt", [](ui::Form& about) {
            EXPECT_EQ(about.window()->windowTitle(), "About...");
            EXPECT_EQ(controlNamed<QLabel>(about, "Label1")->text(), "AHP functionality for QGIS");
            EXPECT_EQ(controlNamed<QLabel>(about, "Label6")->text(), "");
            EXPECT_EQ(controlNamed<QLabel>(about, "Label2")->text(),
                      "according to Saaty's Analytic Hierarchy Process (AHP)");
            EXPECT_EQ(controlNamed<QLabel>(about, "Label4")->text(), "tavimo developers, 2026");
            // Only a key word is looked for here and in the disclaimer, so the rest of either text
            // may change without failing the test.
            EXPECT_TRUE(controlNamed<QLabel>(about, "Label5")->text().contains("README"));
            EXPECT_EQ(controlNamed<QLabel>(about, "Label9")->text(), "For non-commercial use only!");
            EXPECT_TRUE(controlNamed<QLabel>(about, "Label9")->font().bold());
            EXPECT_EQ(controlNamed<QLabel>(about, "Label8")->text(), "Disclaimer:");
            EXPECT_TRUE(controlNamed<QPlainTextEdit>(about, "Text1")->toPlainText().contains("without warranty"));
            click(about, "Command1");
        });
        click(step2, "cmdAbout");
        auto* about = ui::existingForm(state::session().dialogInstances.frm_aboutExt);
        // OK hides the window as the scale's own button does, and the form stays loaded.
        EXPECT_TRUE(about->isLoaded());
        EXPECT_FALSE(about->isVisible());
    });
}

TEST_F(SideWindowsTest, AboutNamesNoProductWhenTheHostDoesNotSayItsName)
{
    // The host keeps the name FakeHost::create() gave it; the label must then drop the word "for"
    // as well.
    fromStepTwo([this](ui::Form& step2) {
        m_script.onModal("frm_aboutExt", [](ui::Form& about) {
            EXPECT_EQ(controlNamed<QLabel>(about, "Label1")->text(), "AHP functionality");
            click(about, "Command1");
        });
        click(step2, "cmdAbout");
    });
}

} // namespace
} // namespace tavimo::dialogs

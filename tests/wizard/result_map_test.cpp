// "Ok" in step 2: the checks before the map is built, the report, the map algebra it asks
// the host for, the result layer's name and renderer, and the failures of each step.

#include "analysis/weighted_sum_expression.h"
#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "wizard/weights/frm_ahpCritWeights.h"
#include "wizard/weights/layer_naming.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QCheckBox>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavimo::wizard {
namespace {

using test::click;
using test::controlNamed;

// Binary mode keeps each \r\n as it is on disk, which the byte-for-byte comparison needs. A file
// that cannot be opened gives an empty string, so a comparison with a report then fails.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Tests of Ok start from a map with the two criteria layers and a scratch folder for reports. Each
// callback has to leave step 2 closed, either by an Ok that succeeds or by discardAndCancel.
class ResultMapTest : public test::WizardTest {
protected:
    // The order counts: slope_r becomes layers[0] and land_r layers[1], and tests below address
    // them by index. A test that replaces m_host has to add its layers again.
    ResultMapTest()
    {
        m_host->map->addRaster("slope_r");
        m_host->map->addRaster("land_r");
    }

    // Step 2 for slope (slope_r) and landuse (land_r) with 3 for (slope, landuse), computed.
    void runComputed(std::function<void(ui::Form&)> body)
    {
        // The host is read when this runs, so a test may replace m_host beforehand. The answer 3
        // leads to weights of about 0.75 for slope and 0.25 for landuse.
        runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcAhpWeights");
            body(step2);
        });
    }

    static void noReport(const ui::Form& step2)
    {
        // The report is switched on by default. Without this, Ok would open the save dialog, for
        // which tests that look at the map alone have no answer.
        controlNamed<QCheckBox>(step2, "checkReportFile")->setChecked(false);
    }

    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();
    gis::testing::ScratchFolder m_folder;
};

// The report of the two-criteria example, byte for byte: the eigenvalues of
// ((1, 3), (0.3333, 1)) are 1 ± sqrt(0.9999) = 1.99994999875 and 0.00005000125.
const char* const kTwoCriteriaReport = "[Criteria & LayerSource (clsfd.)]\r\n"
                                       "slope\tslope_r\r\n"
                                       "landuse\tland_r\r\n"
                                       "\r\n"
                                       "[Preference Matrix]\r\n"
                                       "\tslope\tlanduse\r\n"
                                       "slope\t1\t3\r\n"
                                       "landuse\t0.3333\t1\r\n"
                                       "\r\n"
                                       "[*****AHP results*****]\r\n"
                                       "[Eigenvalues]\r\n"
                                       "1.9999\r\n"
                                       "0.0001\r\n"
                                       "\r\n"
                                       "[Eigenvector of largest Eigenvalue]\r\n"
                                       "0.9487\r\n"
                                       "0.3162\r\n"
                                       "\r\n"
                                       "[criteria weights]\r\n"
                                       "0.75\t(slope)\r\n"
                                       "0.25\t(landuse)\r\n"
                                       "\r\n"
                                       "[consistency ratio CR]\r\n"
                                       "0\r\n"
                                       "(Revision of preference values is recommended if CR > 0.1)\r\n";

TEST_F(ResultMapTest, TheReportDialogOpensInTheLastReportsFolderElseTheResultFolder)
{
    state::session().outputWorkspacePath = m_folder.file("results");
    // The folder for the first report must exist, because a report that cannot be written would
    // stop the first Ok.
    std::filesystem::create_directories(m_folder.file("reports"));
    runComputed([&](ui::Form& step2) {
        m_script.answerSave(QString::fromStdString(m_folder.file("reports/first.txt")));
        click(step2, "cmdCalcResultMap");
    });
    // The first Ok put its result in front of the other layers. Taking it off leaves the two
    // criteria layers for the second run.
    m_host->map->layers.erase(m_host->map->layers.begin());
    runComputed([&](ui::Form& step2) {
        // Cancelling is enough here: the dialog is recorded with its start folder either way, and
        // step 2 stays open and must then be closed.
        m_script.cancelSave();
        click(step2, "cmdCalcResultMap");
        discardAndCancel(step2);
    });
    ASSERT_EQ(m_script.saveDialogs().size(), 2u);
    EXPECT_EQ(m_script.saveDialogs()[0].initDir.toStdString(), m_folder.file("results"));
    // The folder of first.txt wins, although the result folder is still set in the session.
    EXPECT_EQ(m_script.saveDialogs()[1].initDir.toStdString(), m_folder.file("reports"));
}

TEST_F(ResultMapTest, WritesTheReportThenBuildsTheMapAndClosesTheWizard)
{
    const std::string report = m_folder.file("report.txt");
    runComputed([&](ui::Form& step2) {
        EXPECT_TRUE(controlNamed<QCheckBox>(step2, "checkReportFile")->isChecked());
        m_script.answerSave(QString::fromStdString(report));
        click(step2, "cmdCalcResultMap");
        // A successful Ok closes the form itself, so this callback does not cancel.
        EXPECT_FALSE(step2.isLoaded());
    });
    EXPECT_EQ(readFile(report), kTwoCriteriaReport);

    ASSERT_EQ(m_script.saveDialogs().size(), 1u);
    const ui::RecordedSaveDialog& dialog = m_script.saveDialogs()[0];
    EXPECT_EQ(dialog.fileName, "ahpResult1.txt"); // named after the result layer to come
    EXPECT_EQ(dialog.defaultExt, ".txt");
    EXPECT_EQ(dialog.title, "Save file as");
    EXPECT_EQ(dialog.filter, "Text-file (*.txt)|*.txt");
    EXPECT_TRUE(dialog.cancelError);
    EXPECT_EQ(dialog.flags, 2050);

    ASSERT_EQ(m_host->algebra.size(), 1u);
    const test::AlgebraRecord& algebra = m_host->algebra[0];
    EXPECT_EQ(algebra.workspaceFolder, "");
    // The map algebra gets the bare name; the number is added for the layer, which is called
    // ahpResult1 further down.
    EXPECT_EQ(algebra.outputName, "ahpResult");
    // The bindings follow the order of the criteria, R0 for the first and R1 for the second. The
    // weights in the expression have to use the same order, or they would be applied to the wrong
    // rasters.
    ASSERT_EQ(algebra.bindings.size(), 2u);
    EXPECT_EQ(algebra.bindings[0].name, "R0");
    EXPECT_EQ(algebra.bindings[0].raster->dataSource(), "slope_r");
    EXPECT_EQ(algebra.bindings[1].name, "R1");
    EXPECT_EQ(algebra.bindings[1].raster->dataSource(), "land_r");
    // For two criteria, items 4 and 5 of the session's results are the weights. The expected text
    // comes from weightedSumExpression too, so this pins the weights and their order, not the way
    // the expression is written.
    EXPECT_EQ(algebra.expression,
              analysis::weightedSumExpression({state::session().ahpResult(4), state::session().ahpResult(5)}));

    // The two criteria layers stay, and the result goes in front of them at index 0.
    ASSERT_EQ(m_host->map->layers.size(), 3u);
    auto result = std::dynamic_pointer_cast<test::FakeRasterLayer>(m_host->map->layers[0]);
    // The cast gives null for any other kind of layer. Stopping here keeps the lines below from
    // using a null pointer.
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "ahpResult1");
    auto renderer = std::dynamic_pointer_cast<test::FakeRenderer>(result->renderer());
    ASSERT_NE(renderer, nullptr);
    // The renderer must work on the very raster the layer holds, not on another one with equal
    // content.
    EXPECT_EQ(renderer->raster, result->raster());
    EXPECT_EQ(renderer->band, 0);
    // The count is exact, so adding or dropping an update of the renderer shows up here.
    EXPECT_EQ(renderer->updates, 2);
    auto ramp = std::dynamic_pointer_cast<test::FakeRamp>(renderer->ramp);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->size_, 255);
    EXPECT_EQ(ramp->from, (host::RgbColor{255, 0, 0}));
    EXPECT_EQ(ramp->to, (host::RgbColor{0, 255, 0}));
    EXPECT_TRUE(ramp->built);
    // A successful run shows no message.
    EXPECT_TRUE(m_script.messages().empty());
}

// The save dialog proposes the result layer's name, with the next number where the folder
// holds a report of that name already.
TEST_F(ResultMapTest, TheReportDialogProposesTheNextResultsNameThatIsFreeInItsFolder)
{
    // Both passes use one map and one folder. In the first nothing is taken, so number 1 is
    // proposed. In the second the map holds ahpResult1, which makes 2 the next number, but
    // ahpResult2.txt is in the folder, so 3 is proposed.
    for (const char* expected : {"ahpResult1.txt", "ahpResult3.txt"}) {
        SCOPED_TRACE(expected);
        runComputed([&](ui::Form& step2) {
            m_script.answerSave(QString::fromStdString(m_folder.file(expected)));
            click(step2, "cmdCalcResultMap");
        });
        // Calling back() on an empty list is undefined, so the test stops first if no dialog was
        // opened.
        ASSERT_FALSE(m_script.saveDialogs().empty());
        EXPECT_EQ(m_script.saveDialogs().back().fileName, expected);
        // The map now holds ahpResult1; the folder has a report for the second as well.
        std::ofstream(m_folder.file("ahpResult2.txt")) << "taken\r\n";
    }
}

TEST_F(ResultMapTest, NothingHappensBeforeTheWeightsAreComputedOrWhenSavingIsCancelled)
{
    // runStepTwo is used directly because runComputed would already have calculated the weights.
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [this](ui::Form& step2) {
        // A complete matrix is not enough: Ok still asks for the weights to be calculated first.
        enterPreference(step2, 1, 2, "3");
        click(step2, "cmdCalcResultMap");
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Please calculate the criteria weights first!");
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        EXPECT_EQ(m_script.messages()[0].icon, ui::MessageIcon::None);

        click(step2, "cmdCalcAhpWeights");
        m_script.cancelSave();
        click(step2, "cmdCalcResultMap");
        // Still the one message from before: cancelling the save dialog is the user's choice and
        // is not reported.
        EXPECT_EQ(m_script.messages().size(), 1u);
        EXPECT_TRUE(step2.isVisible());
        discardAndCancel(step2);
    });
    EXPECT_TRUE(m_host->algebra.empty());
    // Just the two criteria layers; neither attempt added a result.
    EXPECT_EQ(m_host->map->layers.size(), 2u);
}

TEST_F(ResultMapTest, ACriterionWithoutLayerNameStopsBeforeTheMap)
{
    runComputed([this](ui::Form& step2) {
        noReport(step2);
        // Emptied after the weights were computed, which shows that Ok looks at the session's
        // criteria list again when it is clicked.
        state::session().criteriaList[1].layerName.clear();
        click(step2, "cmdCalcResultMap");
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, "Reclassified layer list is not complete!");
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        EXPECT_EQ(m_script.messages()[0].icon, ui::MessageIcon::Critical);
        EXPECT_TRUE(step2.isVisible());
        discardAndCancel(step2);
    });
    EXPECT_TRUE(m_host->algebra.empty());
}

TEST_F(ResultMapTest, AnUncertaintyMapTheHostCannotComputeStopsBeforeTheMap)
{
    runComputed([this](ui::Form& step2) {
        noReport(step2);
        // Registered before the click below, because the sensitivity form is modal: the click
        // returns once this handler has closed it.
        m_script.onModal("frm_ahpSensitivity", [](ui::Form& sensitivity) {
            // The choice has to outlive the sensitivity form, as it is Ok in step 2 that acts on
            // it.
            controlNamed<QCheckBox>(sensitivity, "checkUncertaintyMap")->setChecked(true);
            click(sensitivity, "cmdClose");
        });
        click(step2, "cmdShowSensitivityForm");
        click(step2, "cmdCalcResultMap");
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text,
                  "AddRastersMapAlgb: This GIS cannot compute the uncertainty map. Uncheck \"Add the uncertainty map "
                  "beside the result at Ok\" in Sensitivity... and press Ok again.");
        EXPECT_TRUE(step2.isVisible());
        discardAndCancel(step2);
    });
    // Refused before the weighted sum ran: no result was written or added.
    for (const auto& record : m_host->algebra) {
        EXPECT_TRUE(record.expression.empty()) << record.expression;
    }
    EXPECT_EQ(m_host->map->layerCount(), 2);
}

TEST_F(ResultMapTest, AReportThatCannotBeWrittenStopsBeforeTheMap)
{
    runComputed([this](ui::Form& step2) {
        // The folder "missing" is not created, so the file cannot be opened for writing.
        m_script.answerSave(QString::fromStdString(m_folder.file("missing/report.txt")));
        click(step2, "cmdCalcResultMap");
        ASSERT_EQ(m_script.messages().size(), 1u);
        // Just the start is compared; the cause after the last colon is left open.
        EXPECT_TRUE(m_script.messages()[0].text.startsWith(QString::fromStdString(
            "Calculate result map: Cannot write the report file " + m_folder.file("missing/report.txt") + ": ")))
            << m_script.messages()[0].text.toStdString();
        EXPECT_EQ(m_script.messages()[0].title, "Error");
        EXPECT_EQ(m_script.messages()[0].icon, ui::MessageIcon::Critical);
        EXPECT_TRUE(step2.isVisible());
        discardAndCancel(step2);
    });
    EXPECT_TRUE(m_host->algebra.empty());
}

// The report describes the map: after a map that failed or was cancelled there is no report
// of it, an older file of that name stays as it was, and nothing is left beside it; the next
// Ok that adds the map puts the report in place.
TEST_F(ResultMapTest, TheReportAppearsOnlyTogetherWithItsMap)
{
    // arrange switches the fault on or off in a host that is already in use, so one step 2 can go
    // through a failed Ok and then a good one. messages is the number expected over both.
    struct Row {
        const char* situation;
        std::function<void(test::FakeHost&, bool)> arrange;
        std::size_t messages;
    };
    const Row rows[] = {
        {"the engine fails", [](test::FakeHost& host, bool on) { host.executeFailure = on ? "Out of disk space" : ""; },
         1},
        {"the user cancels", [](test::FakeHost& host, bool on) { host.executeCancelled = on; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        // A folder for each row, so that the listing below begins with the older report and
        // nothing else.
        gis::testing::ScratchFolder folder;
        const std::string report = folder.file("report.txt");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Ok runs.
        std::ofstream(report, std::ios::binary) << "an older report\r\n";
        // A new host for each row, because the good Ok of the previous one left a result in its
        // map. The layers from the constructor belong to the old host and are added again.
        m_host = test::FakeHost::create();
        m_host->map->addRaster("slope_r");
        m_host->map->addRaster("land_r");
        runComputed([&](ui::Form& step2) {
            row.arrange(*m_host, true);
            m_script.answerSave(QString::fromStdString(report));
            click(step2, "cmdCalcResultMap");
            EXPECT_TRUE(step2.isVisible());
            EXPECT_EQ(readFile(report), "an older report\r\n");
            std::vector<std::string> beside;
            // Lists the whole folder, so a partly written or temporary file would be found under
            // whatever name it has.
            for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
                beside.push_back(entry.path().filename().string());
            }
            EXPECT_EQ(beside, std::vector<std::string>{"report.txt"});

            // The second Ok uses the same form without computing again: the failed attempt must
            // have kept the matrix and the weights.
            row.arrange(*m_host, false);
            // Each Ok opens the save dialog anew and needs its own answer.
            m_script.answerSave(QString::fromStdString(report));
            click(step2, "cmdCalcResultMap");
            EXPECT_FALSE(step2.isLoaded());
        });
        // The older text is replaced as a whole, not appended to.
        EXPECT_EQ(readFile(report), kTwoCriteriaReport);
        // The failing engine gives one message and the cancelled run none; the good Ok adds none
        // in either row.
        EXPECT_EQ(m_script.messages().size(), row.messages);
        // Clears the recorded messages and dialogs, so the next row counts from zero.
        m_script = {};
    }
}

TEST_F(ResultMapTest, AFailureWhileBuildingTheMapAddsNothingAndKeepsStepTwoOpen)
{
    struct Row {
        const char* situation;
        std::function<void(test::FakeHost&)> arrange;
        const char* message;
    };
    // The faults set in after the weights are computed. The two layer rows change the map behind
    // step 2's back, so Ok has to look the layers up again; it names both the layer and the
    // criterion in its message.
    const Row rows[] = {
        {"the engine fails", [](test::FakeHost& host) { host.executeFailure = "Out of disk space"; },
         "AddRastersMapAlgb: Out of disk space"},
        {"a layer was removed", [](test::FakeHost& host) { host.map->layers.erase(host.map->layers.begin() + 1); },
         "AddRastersMapAlgb: The layer \"land_r\" of criterion \"landuse\" is no longer a raster "
         "layer of the map. Please go back to step 1 and choose the criteria again."},
        {"a layer is no longer a raster layer",
         [](test::FakeHost& host) { host.map->layers[0] = std::make_shared<test::FakeLayer>("slope_r"); },
         "AddRastersMapAlgb: The layer \"slope_r\" of criterion \"slope\" is no longer a raster "
         "layer of the map. Please go back to step 1 and choose the criteria again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        m_host = test::FakeHost::create();
        m_host->map->addRaster("slope_r");
        m_host->map->addRaster("land_r");
        std::size_t layers = 0;
        runComputed([&](ui::Form& step2) {
            noReport(step2);
            row.arrange(*m_host);
            // Counted after the fault is arranged, because one row removes a layer itself. The
            // comparison at the end then shows that Ok added nothing: 1 layer stays 1 there, and 2
            // stay 2 in the other rows.
            layers = m_host->map->layers.size();
            click(step2, "cmdCalcResultMap");
            EXPECT_TRUE(step2.isVisible());
            // The entered preference is still there, so the user can try again without typing it
            // in once more.
            EXPECT_EQ(controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->textMatrix(1, 2), "3");
            discardAndCancel(step2);
        });
        ASSERT_EQ(m_script.messages().size(), 1u);
        EXPECT_EQ(m_script.messages()[0].text, row.message);
        // Failures while the map is built carry this title, unlike the checks before it, which use
        // "Error".
        EXPECT_EQ(m_script.messages()[0].title, "tavimo");
        EXPECT_EQ(m_host->map->layers.size(), layers);
        m_script = {};
    }
}

TEST_F(ResultMapTest, TheLastRasterLayerOfTheNameIsUsedInMapsOfAnySize)
{
    m_host = test::FakeHost::create();
    // The fillers take indexes 0 to 299, so the layers looked for lie behind a long list and the
    // search has to reach its very end.
    for (int i = 0; i < 300; ++i) {
        m_host->map->addRaster("filler" + std::to_string(i));
    }
    m_host->map->addRaster("slope_r", test::smallGrid()); // found first, then overridden
    m_host->map->addRaster("land_r");
    // Kept to compare with below: both slope_r rasters have the same name, so the name alone could
    // not tell which one was bound.
    auto lastSlope = m_host->map->addRaster("slope_r");
    m_host->map->addVector("slope_r"); // not a raster layer: never matched
    runComputed([&](ui::Form& step2) {
        noReport(step2);
        click(step2, "cmdCalcResultMap");
    });
    ASSERT_EQ(m_host->algebra.size(), 1u);
    // Compares the raster objects themselves. The first slope_r, at index 300, would fail here, as
    // would a search that stopped early.
    EXPECT_EQ(m_host->algebra[0].bindings[0].raster, lastSlope->raster());
    EXPECT_EQ(m_host->map->layers.front()->name(), "ahpResult1");
    EXPECT_TRUE(m_script.messages().empty());
}

TEST_F(ResultMapTest, AMapThatCannotBeReadForTheNameStillGivesOne)
{
    // Makes the host refuse access to its document, so the names already in use cannot be read.
    // The function is called directly, without step 2.
    m_host->documentFails = true;
    // The fallback is the base name without a number, where a readable map gives ahpResult1. The
    // failure is reported in one message, and the caller still gets a name to go on with.
    EXPECT_EQ(GetUniqueLayerName("ahpResult", m_host), "ahpResult");
    ASSERT_EQ(m_script.messages().size(), 1u);
    EXPECT_EQ(m_script.messages()[0].text, "Failed in Creating duplicated layer name:The document cannot be reached");
    EXPECT_EQ(m_script.messages()[0].title, "tavimo");
}

} // namespace
} // namespace tavimo::wizard

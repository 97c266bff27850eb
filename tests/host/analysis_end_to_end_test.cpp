// A whole analysis through the command, in the embedded GIS with its map-algebra engine:
// from the click on "AHP" to the result layer in the map, its cells and its renderer.

#include "raster/raster.h"
#include "gis/raster_layer.h"
#include "raster/stretch_color_ramp_renderer.h"
#include "host/clsTavimoRcCmd.h"
#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "ui/form_instance.h"

#include "tests/wizard/wizard_test_support.h"

#include <QLabel>

#include <filesystem>
#include <fstream>

namespace tavimo::host {
namespace {

using test::chooseCriteria;
using test::click;
using test::controlNamed;

// Stands in for the host's progress dialog: notes what the engine reports, and can play
// a user who presses Cancel.
class RecordingMonitor : public hosting::ProgressMonitor {
public:
    RecordingMonitor(std::vector<double>& reports, bool cancel) : m_reports(reports), m_cancel(cancel) {}
    bool report(double fractionDone) override
    {
        m_reports.push_back(fractionDone);
        return !m_cancel;
    }

private:
    std::vector<double>& m_reports;
    bool m_cancel;
};

class AnalysisTest : public test::WizardTest {
protected:
    AnalysisTest()
    {
        gis::testing::Grid grid;
        grid.type = GDT_Int16;
        grid.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        m_gis.addRaster("slope_r", grid);
        m_gis.addFloat("elevation");
        grid.cells = {9, 8, 7, 6, 5, 4, 3, 2, 1};
        m_gis.addRaster("land_r", grid);
        m_gis.addVector("roads");
        m_gis.application()->setProgressMonitorFactory(
            [this](const std::string&) { return std::make_unique<RecordingMonitor>(m_progress, m_cancel); });
        m_command.OnCreate(m_gis.application());
    }

    // One run: slope (slope_r) and landuse (land_r), 3 for (slope, landuse), "Ok".
    // afterOk acts on step 2 when "Ok" left it open.
    void runAnalysis(const std::string& report, std::function<void(ui::Form&)> afterOk = {})
    {
        m_script.onModal("frm_ahpCritDef", [&](ui::Form& step1) {
            chooseCriteria(step1, {"slope_r", "land_r"});
            m_script.onModal("frm_ahpCritWeights", [&](ui::Form& step2) {
                enterPreference(step2, 1, 2, "3");
                click(step2, "cmdCalcAhpWeights");
                m_script.answerSave(QString::fromStdString(report));
                click(step2, "cmdCalcResultMap");
                if (afterOk) {
                    afterOk(step2);
                }
            });
            click(step1, "NextButton");
        });
        m_command.OnClick();
    }

    test::GisMap m_gis;
    clsTavimoRcCmd m_command;
    std::vector<double> m_progress;
    bool m_cancel = false;
};

TEST_F(AnalysisTest, AddsTheWeightedSumAsANewLayerDrawnFromRedToGreen)
{
    runAnalysis(m_gis.file("report.txt"));
    EXPECT_TRUE(m_script.messages().empty()) << m_script.messages().front().text.toStdString();
    ASSERT_EQ(m_gis.map().layerCount(), 5);
    auto result = std::dynamic_pointer_cast<gis::RasterLayer>(m_gis.map().layerAt(0));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "ahpResult1");
    EXPECT_TRUE(std::filesystem::exists(m_gis.file("report.txt")));
    EXPECT_FALSE(m_progress.empty());

    const double slopeWeight = state::session().ahpResult(4);
    const double landWeight = state::session().ahpResult(5);
    EXPECT_NEAR(slopeWeight, 0.75, 1e-4);
    for (int cell = 0; cell < 9; ++cell) {
        const auto reading = result->openRaster()->readCell(105 + 10 * (cell % 3), 195 - 10 * (cell / 3));
        ASSERT_TRUE(reading && reading->value) << cell;
        EXPECT_FLOAT_EQ(*reading->value, slopeWeight * (cell + 1) + landWeight * (9 - cell)) << cell;
    }

    auto renderer = std::dynamic_pointer_cast<raster::StretchColorRampRenderer>(result->renderer());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->bandIndex(), 0);
    const auto colours = renderer->colorRamp()->colors();
    ASSERT_EQ(colours.size(), 255u);
    EXPECT_EQ(colours.front(), (RgbColor{255, 0, 0}));
    EXPECT_EQ(colours.back(), (RgbColor{0, 255, 0}));

    runAnalysis(m_gis.file("report2.txt"));
    EXPECT_EQ(m_gis.map().layerAt(0)->name(), "ahpResult2");
}

// The layer and its file take the same number: the lowest above the layers' numbers whose
// file is free too.
struct EarlierResult {
    bool file;  // results/ahpResult1.tif left by an earlier session
    bool layer; // a layer "ahpResult1" whose file is elsewhere
};

class ResultNameTest : public AnalysisTest, public ::testing::WithParamInterface<EarlierResult> {};

TEST_P(ResultNameTest, TheLayerAndItsFileAlwaysAgree)
{
    const std::string results = m_gis.file("results");
    std::filesystem::create_directories(results);
    if (GetParam().file) {
        std::ofstream(results + "/ahpResult1.tif") << "an earlier result";
    }
    if (GetParam().layer) {
        m_gis.addInteger("ahpResult1");
    }
    runAnalysis(m_gis.file("report.txt"));
    EXPECT_TRUE(m_script.messages().empty()) << m_script.messages().front().text.toStdString();
    const auto result = std::dynamic_pointer_cast<gis::RasterLayer>(m_gis.map().layerAt(0));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->name(), "ahpResult2");
    EXPECT_EQ(result->raster()->dataSource(), results + "/ahpResult2.tif");
    EXPECT_EQ(std::filesystem::exists(results + "/ahpResult1.tif"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(EarlierResults, ResultNameTest,
                         ::testing::Values(EarlierResult{true, false}, EarlierResult{false, true}),
                         [](const auto& info) { return info.param.file ? "FileOnly" : "LayerOnly"; });

TEST_F(AnalysisTest, ACancelledComputationAddsNothingAndGoesBackToStepTwo)
{
    m_cancel = true;
    runAnalysis(m_gis.file("report.txt"), [this](ui::Form& step2) {
        EXPECT_TRUE(step2.isVisible());
        EXPECT_EQ(controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->textMatrix(1, 2), "3");
        EXPECT_EQ(controlNamed<QLabel>(step2, "LabelNotice")->text(),
                  "The result map was cancelled: nothing was added to the map.");
        discardAndCancel(step2);
    });
    EXPECT_TRUE(m_script.messages().empty()) << m_script.messages().front().text.toStdString();
    EXPECT_EQ(m_gis.map().layerCount(), 4);
    // The report describes a result map: with none built, there is none.
    EXPECT_FALSE(std::filesystem::exists(m_gis.file("report.txt")));
}

} // namespace
} // namespace tavimo::host

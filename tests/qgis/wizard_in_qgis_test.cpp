// The whole AHP wizard over a QGIS project, with the modal services answered from a
// script: step 1 lists the project's integer rasters, step 2 computes the weights, and
// "Ok" leaves the result layer at the top of the layer tree, drawn red to green.

#include "host/clsTavimoRcCmd.h"
#include "qgis/qgis_application.h"
#include "state/analysis_state.h"
#include "tests/qgis/qgis_project_fixture.h"
#include "tests/wizard/wizard_test_support.h"
#include "ui/flex_grid.h"
#include "ui/scripted_services.h"

#include <qgscolorrampshader.h>
#include <qgslayertree.h>
#include <qgsrasterlayer.h>
#include <qgsrastershader.h>
#include <qgssinglebandpseudocolorrenderer.h>

#include <QCheckBox>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace tavimo::qgis::test {
namespace {

using tavimo::test::chooseCriteria;
using tavimo::test::click;
using tavimo::test::controlNamed;
using tavimo::test::entries;
using tavimo::test::forgetTheAnalysis;

// Gives each test a project of four layers and a wizard command over it, with results going to a
// data folder inside the test's own folder. That folder starts empty, so result numbering starts
// at 1 in every test.
class WizardInQgisTest : public QgisProjectTest {
protected:
    WizardInQgisTest() : m_use(m_script)
    {
        // The analysis lives in a session shared by the whole process, so it is cleared before and
        // after each test.
        forgetTheAnalysis();
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        // Copied into a string because the setenv below may invalidate the pointer. An unset
        // variable is put back as an empty one, which the XDG rules treat alike.
        m_savedDataHome = dataHome ? dataHome : "";
        setenv("XDG_DATA_HOME", path("data").c_str(), 1);
        // The point layer and the Float32 raster are there to be left out of step 1's list; slope
        // and landuse keep Grid's default Int16.
        addPointLayer("roads");
        addRaster("slope", Grid().holding({1, 2, 3, 4, 5, 5, 4, 3, 2}));
        addRaster("elevation", Grid().typed(GDT_Float32));
        // The 0 in the centre is the no-data cell the first test follows into the result.
        addRaster("landuse", Grid().withNoData(0).holding({5, 5, 4, 4, 0, 3, 2, 1, 1}));
        m_command.OnCreate(m_application);
    }

    ~WizardInQgisTest() override
    {
        forgetTheAnalysis();
        setenv("XDG_DATA_HOME", m_savedDataHome.c_str(), 1);
        // A problem the script recorded fails the test even if its own checks passed.
        EXPECT_EQ(m_script.problems(), QStringList());
    }

    // The answer is queued before the double-click, because the prompt opens and must be answered
    // while the click is being handled. The click goes to the viewport, where Qt's item views
    // receive their mouse events.
    void enterPreference(const ui::Form& step2, int row, int col, const QString& answer)
    {
        auto* grid = controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid");
        grid->setCurrentCell(row, col);
        m_script.answerPrompt(answer);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(row, col)).center());
    }

    // One run of the wizard: slope three times as important as land use, no report.
    void runWizard(QStringList* listed = nullptr)
    {
        // Both handlers are registered before OnClick() starts the wizard. They capture by
        // reference, so they must run before this function returns.
        m_script.onModal("frm_ahpCritDef", [&](ui::Form& step1) {
            if (listed) {
                *listed = entries(*controlNamed<QListWidget>(step1, "ListMapLayers"));
            }
            chooseCriteria(step1, {"slope", "landuse"});
            click(step1, "NextButton");
        });
        m_script.onModal("frm_ahpCritWeights", [&](ui::Form& step2) {
            controlNamed<QCheckBox>(step2, "checkReportFile")->setChecked(false);
            // Row 1, column 2 compares the first chosen criterion with the second: a 3 gives
            // weights of 3/4 and 1/4.
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcAhpWeights");
            click(step2, "cmdCalcResultMap");
        });
        m_command.OnClick();
    }

    // Null if the tree is empty or its top entry is no raster layer. A group at the top is not
    // provided for, as the entry is used as a layer unchecked.
    QgsRasterLayer* topLayer() const
    {
        const auto entries = m_project->layerTreeRoot()->children();
        return entries.isEmpty() ? nullptr
                                 : qobject_cast<QgsRasterLayer*>(QgsLayerTree::toLayer(entries.front())->layer());
    }

    // Declared before m_use, which is built from it and so is also destroyed before it.
    ui::ScriptedServices m_script;

private:
    ui::ServicesOverride m_use;
    std::string m_savedDataHome;
    std::shared_ptr<QgisApplication> m_application = std::make_shared<QgisApplication>(m_project.get(), nullptr);
    host::clsTavimoRcCmd m_command;
};

TEST_F(WizardInQgisTest, EndsWithTheRedToGreenResultLayerAtTheTopOfTheLayerTree)
{
    QStringList listed;
    runWizard(&listed);

    EXPECT_EQ(listed, (QStringList{"slope", "landuse"}));
    // Any message fails the test with its text, but the later checks still run.
    for (const auto& message : m_script.messages()) {
        ADD_FAILURE() << "message: " << message.text.toStdString();
    }
    QgsRasterLayer* result = topLayer();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name(), "ahpResult1");
    EXPECT_EQ(result->source().toStdString(), path("data") + "/tavimo/results/ahpResult1.tif");
    // The four layers of the fixture and the result.
    EXPECT_EQ(m_project->layerTreeRoot()->children().size(), 5);

    // The weights the wizard computed (about 0.75 and 0.25), as the expression used them;
    // the no-data cell of land use stays no-data.
    ASSERT_EQ(state::session().ahpResult.size(), 7);
    // The weights stand at 4 and 5 in the order the criteria were chosen. The computed values are
    // used below instead of 0.75 and 0.25, which they match only to about 1e-4, too coarse for
    // EXPECT_FLOAT_EQ.
    const double slopeWeight = state::session().ahpResult(4);
    const double landuseWeight = state::session().ahpResult(5);
    EXPECT_NEAR(slopeWeight, 0.75, 1e-4);
    const Cells cells = readCells(result->source().toStdString());
    const std::vector<double> slope = {1, 2, 3, 4, 5, 5, 4, 3, 2};
    const std::vector<double> landuse = {5, 5, 4, 4, 0, 3, 2, 1, 1};
    // Starting from the opposite extremes lets the first valid cell set both.
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < slope.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        // Skipped before the range is updated, so the no-data cell cannot widen the expected ramp.
        if (landuse[i] == 0) {
            EXPECT_EQ(cells.values[i], static_cast<float>(*cells.noData));
            continue;
        }
        // Cell 0, for example, is about 1 * 0.75 + 5 * 0.25 = 2. Over the grid the lowest is about
        // 1.75 (the last cell) and the highest about 4.5 (cell 5).
        const auto expected = static_cast<float>(slope[i] * slopeWeight + landuse[i] * landuseWeight);
        EXPECT_FLOAT_EQ(cells.values[i], expected);
        lowest = std::min(lowest, expected);
        highest = std::max(highest, expected);
    }

    auto* renderer = dynamic_cast<QgsSingleBandPseudoColorRenderer*>(result->renderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->band(), 1);
    const auto* shader = dynamic_cast<const QgsColorRampShader*>(renderer->shader()->rasterShaderFunction());
    ASSERT_TRUE(shader);
    const auto items = shader->colorRampItemList();
    // With only eight valid cells a 2 % cut leaves none out, so the ramp runs from the lowest cell
    // to the highest.
    ASSERT_EQ(items.size(), 2);
    EXPECT_FLOAT_EQ(items.front().value, lowest);
    EXPECT_EQ(items.front().color, QColor(255, 0, 0));
    EXPECT_FLOAT_EQ(items.back().value, highest);
    EXPECT_EQ(items.back().color, QColor(0, 255, 0));
}

// The first result is still in the tree during the second run, so the new layer takes the next
// number and goes above it.
TEST_F(WizardInQgisTest, ASecondRunNamesItsLayerAfterTheLayersInTheTree)
{
    runWizard();
    runWizard();

    QgsRasterLayer* second = topLayer();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name(), "ahpResult2");
    EXPECT_EQ(second->source().toStdString(), path("data") + "/tavimo/results/ahpResult2.tif");
    EXPECT_EQ(m_project->mapLayersByName("ahpResult1").size(), 1);
}

// Here the name is taken on disk only, with no such layer in the tree; layer and file must still
// share one number, and the earlier file is passed over.
TEST_F(WizardInQgisTest, AnEarlierSessionsFileMovesTheLayerOnWithIt)
{
    const std::string results = path("data") + "/tavimo/results";
    // The folder must exist first, as std::ofstream creates none and would fail without a word.
    std::filesystem::create_directories(results);
    std::ofstream(results + "/ahpResult1.tif") << "an earlier result";
    runWizard();

    QgsRasterLayer* result = topLayer();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->name(), "ahpResult2");
    EXPECT_EQ(result->source().toStdString(), results + "/ahpResult2.tif");
}

} // namespace
} // namespace tavimo::qgis::test

// The whole AHP wizard of the real plug-in (libtavimo.so from the build tree) in the
// desktop host, over a copy of the sample map whose soil raster has been moved away.

#include "app/layer_list_model.h"
#include "app/main_window.h"
#include "app/map_layers.h"
#include "app/map_view.h"
#include "app/plugin_commands.h"
#include "analysis/weight_sampling.h"
#include "core/ahp.h"
#include "algebra/uncertainty_maps.h"
#include "gis/raster_layer.h"
#include "qt_printing.h"
#include "sample_study.h"
#include "wizard_driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <cmath>
#include <fstream>
#include <sstream>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;
using testing::kSampleCell;
using testing::kSampleColumns;
using testing::kSampleRows;
using testing::kSampleXMin;
using testing::kSampleYMax;

// The toolbar and the menu are looked up by this text, so it has to match the plug-in's category
// exactly.
const QString kCategory = QStringLiteral("Developer Samples");

// Gives each test its own copy of the study and a window with the plug-in loaded. One part of the
// helpers drives the wizard; the other works out the expected weights and cells from the grid the
// wizard run recorded, so the result on the map is checked against a separate calculation.
class AhpWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A moved raster stays in the map as an invalid layer; step 1 must leave it out.
        fs::rename(m_study.file("soil.tif"), m_study.root() / "soil.tif");
        // Results go into the study's own folder, where the tests can predict their paths.
        m_window.application()->setResultFolder(m_study.results().string());
        // The map is opened after the rename, so the soil layer finds its file gone when it is
        // loaded.
        m_window.openMapDocument(QString::fromStdString(m_study.document().string()));
        m_window.show();
        const QStringList failures = m_window.loadPlugins({TAVIMO_BUILD_PLUGIN_DIR});
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // loaded plug-in.
        ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }

    // Gives null when the category has no toolbar or an empty one, so that a test can report the
    // missing command.
    QAction* ahpAction() const
    {
        QToolBar* toolBar = m_window.pluginCommands()->toolBar(kCategory);
        return toolBar && !toolBar->actions().isEmpty() ? toolBar->actions().first() : nullptr;
    }

    // Runs the wizard to its end; false when a step never came.
    void run(testing::WizardRun& wizard)
    {
        testing::ModalScript script;
        testing::scriptWizard(script, wizard);
        // The script has to be started before the command: the whole wizard must be over after
        // trigger() and the one round of events that follows, since done() is asked right then.
        script.start();
        ahpAction()->trigger();
        QApplication::processEvents();
        // An ASSERT in a helper only returns from the helper. Callers therefore check
        // HasFatalFailure() before they use what the wizard recorded.
        ASSERT_TRUE(script.done()) << script.failure();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the wizard is still open";
    }

    // The matrix "Compute" reads from the grid the user filled.
    static core::Matrix matrixOf(const testing::WizardRun& wizard, int n)
    {
        core::Matrix matrix(n, n);
        const QLocale locale;
        for (int row = 1; row <= n; ++row) {
            for (int column = 1; column <= n; ++column) {
                bool ok = false;
                // gridTexts is a flat list of rows with n + 1 cells, the headers being row 0 and
                // column 0. With three criteria, cell (1, 2) is text 1 * 4 + 2 = 6 and goes to
                // matrix(0, 1). The default locale reads the text, so a decimal comma is
                // understood where that locale uses one.
                matrix(row - 1, column - 1) = locale.toDouble(wizard.gridTexts[row * (n + 1) + column], &ok);
                EXPECT_TRUE(ok) << "cell " << row << "," << column;
            }
        }
        return matrix;
    }

    // The weights "Compute" derives from the grid the user filled, without rounding.
    static std::vector<double> weightsOf(const testing::WizardRun& wizard, int n)
    {
        // The weights shown in the wizard are no substitute here: rounded to a few decimals, they
        // could miss the tolerance of 1e-6 in expectWeightedSum.
        core::Matrix matrix = matrixOf(wizard, n);
        core::Vector result;
        core::CalcAhpWeights(matrix, result);
        std::vector<double> weights;
        for (int i = 0; i < n; ++i) {
            weights.push_back(result(core::weightIndex(n, i)));
        }
        return weights;
    }

    // Checks the result raster cell by cell against the weighted sum of the criteria.
    void expectWeightedSum(const fs::path& result, const QStringList& criteria, const std::vector<double>& weights)
    {
        double resultNoData = 0;
        const auto cells = testing::readCells(result, &resultNoData);
        // The loops below index all rasters by the same cell number, so a result of another size
        // has to stop the check here.
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(kSampleColumns * kSampleRows));
        std::vector<std::vector<double>> inputs;
        std::vector<double> noData;
        // The inputs are read in the order of the criteria, which is also the order of the
        // weights. Each raster has its own NoData value, so these are kept side by side.
        for (const auto& name : criteria) {
            double value = 0;
            inputs.push_back(testing::readCells(m_study.file(name.toStdString() + ".tif"), &value));
            noData.push_back(value);
        }
        int mismatches = 0;
        std::size_t noDataCells = 0;
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            double expected = 0;
            bool missing = false;
            for (std::size_t k = 0; k < inputs.size(); ++k) {
                // One missing input makes the whole cell missing. The sum is still added up for
                // such a cell, but the comparison below does not use it.
                missing = missing || inputs[k][cell] == noData[k];
                expected += weights[k] * inputs[k][cell];
            }
            noDataCells += missing;
            // A missing cell must hold the result's NoData value exactly. For the others the
            // tolerance is relative above 1 and absolute below: an expected 4 may be off by 4e-6,
            // an expected 0.2 by 1e-6.
            const bool matches = missing ? cells[cell] == resultNoData
                                         : std::abs(cells[cell] - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
            // Only the first five wrong cells are printed, so a wholly wrong raster does not flood
            // the log, but the count goes on for the check after the loop.
            if (!matches && ++mismatches <= 5) {
                ADD_FAILURE() << "cell " << cell % kSampleColumns << "," << cell / kSampleColumns << ": " << cells[cell]
                              << " instead of " << (missing ? resultNoData : expected);
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Makes sure that the NoData branch above was really exercised and did not pass for want
        // of such cells.
        if (criteria.contains(QStringLiteral("landuse"))) {
            EXPECT_GT(noDataCells, 0u) << "the reservoir has no land use, so no result";
        }
    }

    // The names come in the map's own order, in which a newly added result stands first.
    std::vector<std::string> layerNames() const
    {
        std::vector<std::string> names;
        for (const auto& layer : m_window.application()->focusMap()->layers()) {
            names.push_back(layer->name());
        }
        return names;
    }

    // The study is declared before the window, so it is built first and destroyed last, and it
    // outlives the window that shows its layers.
    testing::SampleStudy m_study;
    MainWindow m_window;
};

TEST_F(AhpWizardTest, TheCommandSitsInItsCategorysToolbarAndMenu)
{
    QAction* action = ahpAction();
    // The checks below use the pointer, so a missing command has to end the test here.
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), "AHP");
    EXPECT_EQ(action->toolTip(), "AHP");
    EXPECT_EQ(action->statusTip(), "Use the AHP");
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());
    ASSERT_TRUE(m_window.pluginCommands()->menu(kCategory));
    // The menu must hold the very same action as the toolbar, not a second one with the same text,
    // and nothing else.
    EXPECT_EQ(m_window.pluginCommands()->menu(kCategory)->actions(), QList<QAction*>{action});
    ASSERT_EQ(m_window.pluginCommands()->commands().size(), 1u);
    EXPECT_EQ(m_window.pluginCommands()->commands().front().progId, "tavimo.clsTavimoRcCmd");
}

TEST_F(AhpWizardTest, TwoRunsAddTheirWeightedSumsAsNumberedResultLayers)
{
    // Run 1: three criteria, a report.
    testing::WizardRun first;
    first.criteria = QStringList{"slope", "landuse", "road_distance"};
    // Each judgement is a row, a column and the typed text, counted from 1: slope is 3 times as
    // important as landuse. Three criteria have three pairs above the diagonal, and each is
    // entered once.
    first.judgements = {{1, 2, "3"}, {1, 3, "5"}, {2, 3, "2"}};
    first.reportPath = QString::fromStdString((m_study.root() / "housing report.txt").string());
    run(first);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(first.step1Layers, (QStringList{"slope", "landuse", "road_distance", "river_distance"}))
        << "the float elevation and the unreachable soil raster are no criteria";
    // Only the names and the leading "0." are looked at here; the size of the weights is tested
    // through the raster further down.
    EXPECT_TRUE(first.weightsText.startsWith(QStringLiteral("slope: 0.")) &&
                first.weightsText.contains(QStringLiteral("landuse: 0.")) &&
                first.weightsText.contains(QStringLiteral("road_distance: 0.")))
        << first.weightsText.toStdString();
    EXPECT_TRUE(first.consistencyText.startsWith(QStringLiteral("CR: "))) << first.consistencyText.toStdString();

    ASSERT_EQ(layerNames().front(), "ahpResult1");
    // The cast gives null for a layer of another kind, so the check of the pointer also proves
    // that the result is a raster layer.
    const auto result = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(result && result->valid());
    const fs::path resultFile = result->dataSource();
    EXPECT_EQ(resultFile.parent_path(), m_study.results());
    EXPECT_EQ(m_window.layerModel()->data(m_window.layerModel()->index(0), Qt::DisplayRole).toString(), "ahpResult1");
    const LayerRecord record = recordOf(*result);
    EXPECT_EQ(record.renderer.kind, RendererSettings::Kind::StretchedColorRamp);
    EXPECT_EQ(record.renderer.fromColor, (host::RgbColor{255, 0, 0}));
    EXPECT_EQ(record.renderer.toColor, (host::RgbColor{0, 255, 0}));
    expectWeightedSum(resultFile, first.criteria, weightsOf(first, 3));

    // Read in binary mode so that the \r\n line ends are compared as they were written.
    std::ifstream report(first.reportPath.toStdString(), std::ios::binary);
    std::stringstream reportText;
    reportText << report.rdbuf();
    // rfind with position 0 can match only at the very start, so this asks whether the report
    // begins with the text.
    EXPECT_EQ(reportText.str().rfind("[Criteria & LayerSource (clsfd.)]\r\nslope\tslope\r\nlanduse\tlanduse\r\n", 0), 0u)
        << reportText.str();

    // Run 2: the same command again, two other criteria, no report.
    testing::WizardRun second;
    // Two criteria need one judgement. 0.5 makes river_distance half as important as slope, so the
    // weights become 1/3 and 2/3.
    second.criteria = QStringList{"river_distance", "slope"};
    second.judgements = {{1, 2, "0.5"}};
    run(second);
    if (HasFatalFailure()) {
        return;
    }
    const auto names = layerNames();
    ASSERT_GE(names.size(), 2u);
    // The number counts on from the first run, and the newer result lies on top.
    EXPECT_EQ(names[0], "ahpResult2");
    EXPECT_EQ(names[1], "ahpResult1");
    const auto secondResult = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(secondResult && secondResult->valid());
    // Had both runs written to one file, the layer of the first run would now show the cells of
    // the second.
    EXPECT_NE(secondResult->dataSource(), result->dataSource());
    expectWeightedSum(secondResult->dataSource(), second.criteria, weightsOf(second, 2));
}

TEST_F(AhpWizardTest, TheSensitivityWindowsBoxAddsTheEnginesDeviationMapAboveTheResult)
{
    testing::WizardRun wizard;
    wizard.criteria = QStringList{"slope", "landuse", "road_distance"};
    wizard.judgements = {{1, 2, "3"}, {1, 3, "5"}, {2, 3, "2"}};
    wizard.uncertaintyMap = true;
    run(wizard);
    if (HasFatalFailure()) {
        return;
    }
    // The window's figures: the wizard's sampling is the model's default one.
    const std::vector<double> weights = weightsOf(wizard, 3);
    // The default options include the seed, so drawing again gives the same samples as the
    // wizard's, and the figures must agree in every printed digit.
    const analysis::WeightUncertainty uncertainty = analysis::summariseWeightSamples(
        analysis::drawWeightSamples(matrixOf(wizard, 3), analysis::WeightSamplingOptions{}), weights);
    ASSERT_EQ(wizard.sensitivityRows.size(), 3);
    const QLocale locale;
    for (int k = 0; k < 3; ++k) {
        const auto& criterion = uncertainty.criteria[static_cast<std::size_t>(k)];
        // A row of the window is compared as its cells joined by tabs. The share of rank changes
        // is shown in percent with one decimal, so 0.123 becomes "12.3 %".
        const QStringList expected{wizard.criteria[k],
                                   locale.toString(weights[static_cast<std::size_t>(k)], 'f', 4),
                                   locale.toString(criterion.mean, 'f', 4),
                                   locale.toString(criterion.low, 'f', 4),
                                   locale.toString(criterion.high, 'f', 4),
                                   locale.toString(100 * criterion.rankChanges, 'f', 1) + " %"};
        EXPECT_EQ(wizard.sensitivityRows[k], expected.join('\t'));
    }

    const auto names = layerNames();
    ASSERT_GE(names.size(), 2u);
    // The map of the deviation is named after its result and placed above it, while its file has a
    // name of its own.
    EXPECT_EQ(names[0], "ahpResult1 uncertainty");
    EXPECT_EQ(names[1], "ahpResult1");
    const auto deviation = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(deviation && deviation->valid());
    EXPECT_EQ(fs::path(deviation->dataSource()), m_study.results() / "ahpResultUncertainty1.tif");
    const LayerRecord record = recordOf(*deviation);
    EXPECT_EQ(record.renderer.kind, RendererSettings::Kind::StretchedColorRamp);
    EXPECT_EQ(record.renderer.fromColor, (host::RgbColor{255, 255, 255}));

    std::vector<algebra::BoundRaster> criteria;
    for (const auto& name : wizard.criteria) {
        // The criteria keep the order of the wizard, since the weights and the covariance are
        // given in that order.
        criteria.push_back({name.toStdString(), m_study.file(name.toStdString() + ".tif").string()});
    }
    algebra::WeightUncertaintyModel model;
    model.weights = weights;
    model.covariance = uncertainty.covariance;
    algebra::UncertaintyMapTargets targets;
    // The expected map gets a file name of its own, so computing it does not overwrite the one
    // under test.
    targets.deviation = (m_study.root() / "expected deviation.tif").string();
    algebra::computeUncertaintyMaps(criteria, model, targets);
    const auto cells = testing::readCells(deviation->dataSource());
    const auto expected = testing::readCells(targets.deviation);
    ASSERT_EQ(cells.size(), expected.size());
    std::size_t differing = 0;
    double largest = 0;
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        // The same engine with the same input must give equal cells, so no tolerance is allowed.
        // NaN is unequal even to itself, so two NaN cells are counted as equal explicitly.
        differing += !(cells[cell] == expected[cell] || (std::isnan(cells[cell]) && std::isnan(expected[cell])));
        if (!std::isnan(cells[cell])) {
            largest = std::max(largest, cells[cell]);
        }
    }
    EXPECT_EQ(differing, 0u);
    // largest starts at 0, so a map of nothing but zeros or NaN fails here even when both files
    // agree.
    EXPECT_GT(largest, 0.0) << "judgements one step different move the result somewhere";
}

TEST_F(AhpWizardTest, TheResultIsDrawnFromRedAtItsLowestToGreenAtItsHighest)
{
    testing::WizardRun wizard;
    // landuse is left out on purpose: its NoData cells would reach the result, and the search for
    // the lowest and highest cell below takes every number as a value.
    wizard.criteria = QStringList{"slope", "road_distance"};
    wizard.judgements = {{1, 2, "2"}};
    run(wizard);
    if (HasFatalFailure()) {
        return;
    }
    // Lines on top would hide the cells.
    for (const auto& layer : m_window.application()->focusMap()->layers()) {
        layer->setVisible(layer->kind() == gis::LayerKind::Raster);
    }
    const auto result = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(result);
    const auto cells = testing::readCells(result->dataSource());
    const auto [lowest, highest] = std::minmax_element(cells.begin(), cells.end());

    MapView& view = *m_window.mapView();
    // The map is drawn again after the change of visibility, before its extent and its image are
    // read.
    view.refresh();
    view.repaint();
    const auto extent = *view.viewExtent();
    const auto pixelOf = [&](std::vector<double>::const_iterator cell) {
        // The cells are stored row by row from the top left, so the remainder by the column count
        // is the column and the quotient the row. Adding 0.5 aims at the middle of the cell: cell
        // 0 lies half a cell right of kSampleXMin and half a cell below kSampleYMax.
        const auto index = static_cast<int>(cell - cells.begin());
        const double x = kSampleXMin + (index % kSampleColumns + 0.5) * kSampleCell;
        const double y = kSampleYMax - (index / kSampleColumns + 0.5) * kSampleCell;
        // Scales the map position to the size of the view. Pixels count downwards while y grows
        // upwards, so the height is measured from yMax.
        return QPoint(static_cast<int>((x - extent.xMin) / (extent.xMax - extent.xMin) * view.width()),
                      static_cast<int>((extent.yMax - y) / (extent.yMax - extent.yMin) * view.height()));
    };
    // The lowest and highest cells sit at the two ends of the ramp, where the colours are pure and
    // can be compared exactly.
    EXPECT_EQ(view.mapImage().pixel(pixelOf(lowest)), qRgb(255, 0, 0));
    EXPECT_EQ(view.mapImage().pixel(pixelOf(highest)), qRgb(0, 255, 0));
}

} // namespace
} // namespace tavimo::app

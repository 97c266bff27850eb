// One analysis of the sample map twice: through the AHP wizard of the real plug-in in the
// desktop host, and through `tavimo run`. Both reach the result through the same model and
// the same weighted sum, so in the same locale they write the same report, byte for byte,
// and the same raster, cell for cell.

#include "app/layer_list_model.h"
#include "app/main_window.h"
#include "app/plugin_commands.h"
#include "cli/run_command.h"
#include "gis/raster_layer.h"
#include "sample_study.h"
#include "wizard_driver.h"

#include "tests/ui/locale_scope.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <cstring>
#include <fstream>
#include <sstream>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class RunAndWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.application()->setResultFolder(m_study.results().string());
        m_window.openMapDocument(QString::fromStdString(m_study.document().string()));
        m_window.show();
        const QStringList failures = m_window.loadPlugins({TAVIMO_BUILD_PLUGIN_DIR});
        ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }

    void runWizard(testing::WizardRun& wizard)
    {
        QToolBar* toolBar = m_window.pluginCommands()->toolBar(QStringLiteral("Developer Samples"));
        ASSERT_TRUE(toolBar && !toolBar->actions().isEmpty());
        testing::ModalScript script;
        testing::scriptWizard(script, wizard);
        script.start();
        toolBar->actions().first()->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(script.done()) << script.failure();
    }

    test::LocaleScope m_locale{test::pointLocale()};
    testing::SampleStudy m_study;
    MainWindow m_window;
};

TEST_F(RunAndWizardTest, WriteTheSameReportAndTheSameRaster)
{
    // Descriptors as step 1 names its criteria: after their layers. One judgement is a
    // reciprocal, one lies above the scale and counts as 9.
    testing::WizardRun wizard;
    wizard.criteria = QStringList{"slope", "landuse", "road_distance", "soil"};
    wizard.judgements = {{1, 2, "3"}, {1, 3, "0.2"}, {1, 4, "12"}, {2, 3, "2"}, {2, 4, "4"}, {4, 3, "0.5"}};
    wizard.reportPath = QString::fromStdString((m_study.root() / "wizard.txt").string());
    wizard.analysisPath = QString::fromStdString(m_study.file("saved.json").string());
    runWizard(wizard);
    if (HasFatalFailure()) {
        return;
    }
    const auto layer = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(layer && layer->valid());
    ASSERT_EQ(layer->name(), "ahpResult1");

    // Saved from step 2, the analysis gives tavimo run the wizard's report and raster too.
    {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file("saved.json").string()}, out, err), 0) << err.str();
        EXPECT_EQ(contentOf(m_study.file("saved.txt")), contentOf(wizard.reportPath.toStdString()));
        const auto savedCells = testing::readCells(m_study.file("saved.tif"));
        const auto wizardCells = testing::readCells(layer->dataSource());
        ASSERT_EQ(savedCells.size(), wizardCells.size());
        EXPECT_EQ(std::memcmp(savedCells.data(), wizardCells.data(), savedCells.size() * sizeof(double)), 0);
        const std::string saved = contentOf(m_study.file("saved.json"));
        EXPECT_NE(saved.find("\"version\": 1"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"raster\": \"slope.tif\""), std::string::npos) << saved;
        // 12 as the grid holds it: counted as 9.
        EXPECT_NE(saved.find("\"value\": 9\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"value\": 0.2\n"), std::string::npos) << saved;
    }

    std::ofstream(m_study.file("analysis.json")) << R"({
      "criteria": [{"descriptor": "slope", "raster": "slope.tif"},
                   {"descriptor": "landuse", "raster": "landuse.tif"},
                   {"descriptor": "road_distance", "raster": "road_distance.tif"},
                   {"descriptor": "soil", "raster": "soil.tif"}],
      "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3},
                               {"row": "slope", "col": "road_distance", "value": 0.2},
                               {"row": "slope", "col": "soil", "value": 12},
                               {"row": "landuse", "col": "road_distance", "value": 2},
                               {"row": "landuse", "col": "soil", "value": 4},
                               {"row": "soil", "col": "road_distance", "value": 0.5}]},
      "output": {"raster": "run.tif", "report": "run.txt"}
    })";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file("analysis.json").string()}, out, err), 0) << err.str();

    const std::string report = contentOf(m_study.file("run.txt"));
    EXPECT_EQ(contentOf(wizard.reportPath.toStdString()), report);
    EXPECT_NE(report.find("slope\t1\t3\t0.2\t9\r\n"), std::string::npos) << report;

    double wizardNoData = 0;
    double runNoData = 0;
    const auto wizardCells = testing::readCells(layer->dataSource(), &wizardNoData);
    const auto runCells = testing::readCells(m_study.file("run.tif"), &runNoData);
    EXPECT_EQ(wizardNoData, runNoData);
    ASSERT_EQ(wizardCells.size(), runCells.size());
    std::size_t differences = 0;
    for (std::size_t cell = 0; cell < runCells.size(); ++cell) {
        // Exactly equal: the same expression over the same cells.
        if (std::memcmp(&wizardCells[cell], &runCells[cell], sizeof(double)) != 0 && ++differences <= 5) {
            ADD_FAILURE() << "cell " << cell << ": " << wizardCells[cell] << " in the wizard's result, "
                          << runCells[cell] << " in tavimo run's";
        }
    }
    EXPECT_EQ(differences, 0u);
}

// A report is a file scripts read: the wizard in a German locale, which shows and takes
// "0,3333" on screen, writes the numbers of its report with "." as `tavimo run` does, and
// tavimo run of the analysis it saved writes the same report, byte for byte.
TEST_F(RunAndWizardTest, InAGermanLocaleTheWizardWritesTheReportOfTavimoRunWithDecimalPoints)
{
    test::LocaleScope german(test::commaLocale());
    testing::WizardRun wizard;
    wizard.criteria = QStringList{"slope", "landuse", "road_distance"};
    wizard.judgements = {{1, 2, "3"}, {1, 3, "0,2"}, {3, 2, "2,5"}};
    wizard.reportPath = QString::fromStdString((m_study.root() / "wizard-de.txt").string());
    wizard.analysisPath = QString::fromStdString(m_study.file("saved-de.json").string());
    runWizard(wizard);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(wizard.gridTexts.mid(4, 4), (QStringList{"slope", "1", "3", "0,2"})) << "the grid speaks German";
    EXPECT_TRUE(wizard.weightsText.contains(QLatin1Char(','))) << wizard.weightsText.toStdString();

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file("saved-de.json").string()}, out, err), 0) << err.str();
    const std::string report = contentOf(wizard.reportPath.toStdString());
    EXPECT_EQ(contentOf(m_study.file("saved-de.txt")), report);
    EXPECT_NE(report.find("slope\t1\t3\t0.2\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("landuse\t0.3333\t1\t0.4\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("road_distance\t5\t2.5\t1\r\n"), std::string::npos) << report;
    // Not a decimal comma anywhere: the only commas a report could hold are in names.
    EXPECT_EQ(report.find(','), std::string::npos) << report;
}

// A file of tavimo run opened in step 1 fills the grid with the texts tavimo run builds from
// it, fractions as written: both reports are then the same, byte for byte.
TEST_F(RunAndWizardTest, AnOpenedAnalysisGivesTheReportOfTavimoRun)
{
    const struct {
        const char* name;
        const char* judgements;
        QStringList firstRow; // of the grid, as the report writes it too
    } cases[] = {
        {"pairs",
         R"({"pairs": [{"row": "slope", "col": "landuse", "value": "1/3"},
                                {"row": "slope", "col": "soil", "value": 5},
                                {"row": "soil", "col": "landuse", "value": 0.5}]})",
         {"slope", "1", "0.3333333", "5"}},
        {"matrix", R"({"matrix": [[1, "1/3", 5], [3, 1, "2"], [" 1/5 ", 0.5, 1]]})", {"slope", "1", "1/3", "5"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string name = row.name;
        std::ofstream(m_study.file(name + ".json")) << R"({"version": 1,
          "criteria": [{"descriptor": "slope", "raster": "slope.tif"},
                       {"descriptor": "landuse", "raster": "landuse.tif"},
                       {"descriptor": "soil", "raster": "soil.tif"}],
          "judgements": )" << row.judgements << R"(, "output": {"raster": ")"
                                                    << name << R"(.tif", "report": ")" << name << R"(.txt"}})";
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file(name + ".json").string()}, out, err), 0)
            << err.str();

        testing::WizardRun wizard;
        wizard.openedAnalysis = QString::fromStdString(m_study.file(name + ".json").string());
        wizard.reportPath = QString::fromStdString((m_study.root() / (name + "-wizard.txt")).string());
        runWizard(wizard);
        if (HasFatalFailure()) {
            return;
        }
        const std::string report = contentOf(m_study.file(name + ".txt"));
        EXPECT_EQ(contentOf(wizard.reportPath.toStdString()), report);
        EXPECT_NE(report.find(row.firstRow.join('\t').toStdString() + "\r\n"), std::string::npos) << report;
        EXPECT_EQ(wizard.gridTexts.mid(4, 4), row.firstRow);
    }
}

// A group's analysis opened in the wizard keeps its people: the report has each person's
// section as tavimo run's has, and Save analysis writes the group back, with the uncertainty
// map the Sensitivity window's box asked for.
TEST_F(RunAndWizardTest, AnOpenedGroupKeepsItsPeopleInTheReportAndInSaveAnalysis)
{
    std::ofstream(m_study.file("group.json")) << R"({"version": 1,
      "criteria": [{"descriptor": "slope", "raster": "slope.tif"},
                   {"descriptor": "landuse", "raster": "landuse.tif"},
                   {"descriptor": "soil", "raster": "soil.tif"}],
      "judgements": {"group": [
        {"name": "Anna", "weight": 2, "pairs": [{"row": "slope", "col": "landuse", "value": 3},
                                                {"row": "slope", "col": "soil", "value": 5},
                                                {"row": "landuse", "col": "soil", "value": 2}]},
        {"name": "Ben", "matrix": [[1, "1/2", 3], [2, 1, 4], ["1/3", 0.25, 1]]}]},
      "output": {"raster": "group.tif", "report": "group.txt"}})";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file("group.json").string()}, out, err), 0) << err.str();

    testing::WizardRun wizard;
    wizard.openedAnalysis = QString::fromStdString(m_study.file("group.json").string());
    wizard.openedGroup = true;
    wizard.uncertaintyMap = true;
    wizard.reportPath = QString::fromStdString((m_study.root() / "group-wizard.txt").string());
    wizard.analysisPath = QString::fromStdString(m_study.file("saved-group.json").string());
    runWizard(wizard);
    if (HasFatalFailure()) {
        return;
    }
    const std::string report = contentOf(wizard.reportPath.toStdString());
    EXPECT_EQ(report, contentOf(m_study.file("group.txt")));
    EXPECT_NE(report.find("[Judgements of Anna (weight 2)]\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("[Judgements of Ben (weight 1)]\r\n"), std::string::npos) << report;

    const std::string saved = contentOf(m_study.file("saved-group.json"));
    EXPECT_NE(saved.find("\"group\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"name\": \"Ben\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"deviation\": \"saved-group_sd.tif\""), std::string::npos) << saved;
    ASSERT_EQ(cli::runAnalysisCommand({"--quiet", m_study.file("saved-group.json").string()}, out, err), 0)
        << err.str();
    EXPECT_TRUE(fs::is_regular_file(m_study.file("saved-group_sd.tif")));
    // The same report, and after it the section on the weight samples the map came from.
    const std::string run = contentOf(m_study.file("saved-group.txt"));
    EXPECT_EQ(run.substr(0, report.size()), report);
    EXPECT_NE(run.find("1000", report.size()), std::string::npos) << run;
}

} // namespace
} // namespace tavimo::app

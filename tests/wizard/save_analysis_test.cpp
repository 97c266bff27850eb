// "Save analysis..." in step 2: the analysis file tavimo run reads, with the judgements as
// the grid holds them, in whatever regional format the grid is written.

#include "ui/flex_grid.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QCheckBox>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace tavimo::wizard {
namespace {

using test::click;
using test::controlNamed;
using Json = nlohmann::json;

Json readJson(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return Json::parse(content.str());
}

class SaveAnalysisTest : public test::WizardTest {
protected:
    SaveAnalysisTest()
    {
        for (const char* layer : {"slope_r", "land_r", "road_r"}) {
            m_host->map->addRaster(layer);
        }
    }

    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();
    gis::testing::ScratchFolder m_folder;
};

// The file saved again from the wizard keeps what tavimo-map's Decision window wrote into it
// (the exclusions, the method, the classes and the sites), and takes the wizard's criteria,
// judgements and outputs.
TEST_F(SaveAnalysisTest, SavingOverAnAnalysisFileKeepsItsDecisions)
{
    const std::string file = m_folder.file("study.json");
    const Json decisions = Json::parse(R"({"combine": {"method": "owa", "alpha": 2},
        "constraints": [{"criterion": "slope", "above": 4}],
        "classes": {"method": "quantile", "count": 3, "labels": ["a", "b", "c"], "raster": "c.tif"},
        "sites": {"minimum_hectares": 1, "file": "s.gpkg"}})");
    Json before = Json::parse(R"({"version": 1, "criteria": [], "output": {"raster": "old.tif"}})");
    before.update(decisions);
    std::ofstream(file) << before.dump(2);
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
        enterPreference(step2, 1, 2, "3");
        controlNamed<QCheckBox>(step2, "checkReportFile")->setChecked(false);
        m_script.answerSave(QString::fromStdString(file));
        click(step2, "cmdSaveAnalysis");
        click(step2, "cmdcancel");
    });
    const Json saved = readJson(file);
    EXPECT_EQ(saved["output"]["raster"], "study.tif");
    ASSERT_EQ(saved["criteria"].size(), 2u);
    for (const auto& [field, value] : decisions.items()) {
        EXPECT_EQ(saved[field], value) << field;
    }
    // A file that is no analysis file has nothing to keep: it is replaced as chosen.
    std::ofstream(file) << "not JSON";
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
        enterPreference(step2, 1, 2, "3");
        m_script.answerSave(QString::fromStdString(file));
        click(step2, "cmdSaveAnalysis");
        click(step2, "cmdcancel");
    });
    EXPECT_FALSE(readJson(file).contains("classes"));
    EXPECT_TRUE(m_script.messages().empty());
}

TEST_F(SaveAnalysisTest, WritesTheTypedCellOfEachPairInEitherRegionalFormat)
{
    for (const bool comma : {false, true}) {
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        const std::string file = m_folder.file(comma ? "comma.json" : "point.json");
        runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}, {"roads", "road_r"}}, [&](ui::Form& step2) {
            enterPreference(step2, 1, 2, "3");
            enterPreference(step2, 3, 1, comma ? "2,5" : "2.5");
            enterPreference(step2, 3, 2, "4");
            controlNamed<QCheckBox>(step2, "checkReportFile")->setChecked(!comma);
            m_script.answerSave(QString::fromStdString(file));
            click(step2, "cmdSaveAnalysis");
            click(step2, "cmdcancel"); // saved: nothing to discard, nothing asked
        });
        ASSERT_EQ(m_script.saveDialogs().size(), comma ? 2u : 1u);
        EXPECT_EQ(m_script.saveDialogs().back().title, "Save analysis as");
        const Json saved = readJson(file);
        EXPECT_EQ(saved["version"], 1);
        EXPECT_TRUE(saved["$schema"].get<std::string>().ends_with("/share/tavimo/analysis.schema.json"))
            << "the installed schema, for an editor";
        ASSERT_EQ(saved["criteria"].size(), 3u);
        EXPECT_EQ(saved["criteria"][1]["descriptor"], "landuse");
        EXPECT_FALSE(saved["criteria"][1]["raster"].get<std::string>().empty());
        const Json pairs = saved["judgements"]["pairs"];
        ASSERT_EQ(pairs.size(), 3u);
        // A cell that, entered again, gives back both texts, never a rounded mirror such as
        // 0.3333: 3 for (slope, landuse); 2.5 typed for (roads, slope) has the exact mirror 0.4.
        EXPECT_EQ(pairs[0], Json::parse(R"({"row": "slope", "col": "landuse", "value": 3})"));
        EXPECT_EQ(pairs[1], Json::parse(R"({"row": "slope", "col": "roads", "value": 0.4})"));
        // 4 typed for (roads, landuse): its mirror 0.25 entered gives back the same two cells.
        EXPECT_EQ(pairs[2], Json::parse(R"({"row": "landuse", "col": "roads", "value": 0.25})"));
        EXPECT_EQ(saved["output"]["raster"], comma ? "comma.tif" : "point.tif");
        EXPECT_EQ(saved["output"].contains("report"), !comma);
    }
    EXPECT_TRUE(m_script.messages().empty());
}

TEST_F(SaveAnalysisTest, AnIncompleteGridIsNamedByItsPositionAndNothingIsAsked)
{
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}, {"roads", "road_r"}}, [&](ui::Form& step2) {
        enterPreference(step2, 1, 2, "3");
        click(step2, "cmdSaveAnalysis");
        discardAndCancel(step2);
    });
    ASSERT_EQ(m_script.messages().size(), 1u);
    EXPECT_EQ(m_script.messages()[0].text, "Please check your preference matrix at position (1, 3)!");
    EXPECT_TRUE(m_script.saveDialogs().empty());
}

// A cell written by other means than the prompt: no entry gives back both texts of its
// pair, so the grid goes in whole, as a matrix.
TEST_F(SaveAnalysisTest, ACellEditedByHandPutsTheWholeGridInAsAMatrix)
{
    const std::string file = m_folder.file("edited.json");
    runStepTwo(m_host, {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
        enterPreference(step2, 1, 2, "3");
        controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->setTextMatrix(2, 1, "0.3");
        m_script.answerSave(QString::fromStdString(file));
        click(step2, "cmdSaveAnalysis");
        click(step2, "cmdcancel"); // saved: nothing to discard, nothing asked
    });
    EXPECT_EQ(readJson(file)["judgements"], Json::parse(R"({"matrix": [[1, 3], [0.3, 1]]})"));
}

} // namespace
} // namespace tavimo::wizard

// The decision window's settings as the analysis file holds them: a file's own decisions come
// back unchanged through the window, and a setting the window cannot read is refused with what
// to type. (The window driven by a user, and its run, is the real-window test's.)

#include "app/decision_window.h"
#include "sample_study.h"
#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tavimo::app {
namespace {

const char* const kStudy = R"({
  "version": 1,
  "criteria": [{"descriptor": "slope", "raster": "slope.tif"}, {"descriptor": "land use", "raster": "landuse.tif"}],
  "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
  "output": {"raster": "result.tif"})";

class DecisionWindowTest : public ::testing::Test {
public:
    QString write(const std::string& name, const std::string& decisions)
    {
        const std::string path = m_scratch.file(name);
        std::ofstream(path) << kStudy << decisions << "}\n";
        return QString::fromStdString(path);
    }

    template <typename Widget>
    Widget* control(const char* name)
    {
        auto* found = m_window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    gis::testing::ScratchFolder m_scratch;
    DecisionWindow m_window{std::make_shared<gis::Application>()};
};

TEST_F(DecisionWindowTest, AFilesDecisionsComeBackThroughTheWindowAsTheyWere)
{
    const std::string decisions = R"(,
  "combine": {"method": "owa", "orness": 0.3},
  "constraints": [{"raster": "water.tif", "values": [1.0, 4.0]},
                  {"raster": "slope.tif", "range": [30.0, 90.0]},
                  {"criterion": "land use", "below": 2.0},
                  {"features": "rivers.gpkg", "layer": "rivers", "where": "kind = 'river'", "buffer": 50.0}],
  "classes": {"breaks": [2.0, 3.5], "labels": ["low", "mid", "high"], "raster": "classes.tif",
              "table": "areas.csv"},
  "sites": {"class": 2, "minimum_hectares": 1.5, "file": "sites.gpkg"})";
    m_window.openAnalysis(write("study.json", decisions));
    auto* exclusions = control<QListWidget>("exclusionList");
    ASSERT_EQ(exclusions->count(), 4);
    EXPECT_EQ(exclusions->item(0)->text(), "water.tif: values 1; 4");
    EXPECT_EQ(exclusions->item(1)->text(), "slope.tif: values from 30 to 90");
    EXPECT_EQ(exclusions->item(2)->text(), "land use below 2");
    EXPECT_EQ(exclusions->item(3)->text(), "rivers.gpkg, layer rivers, where kind = 'river', within 50 m");

    const nlohmann::json written = nlohmann::json::parse(m_window.analysisText());
    const nlohmann::json file = nlohmann::json::parse(std::string(kStudy) + decisions + "}");
    EXPECT_EQ(written, file);
}

// Each setting the window cannot read, on a study with classes and sites ticked: the message
// says what to type.
TEST_F(DecisionWindowTest, ASettingThatCannotBeReadIsRefusedSayingWhatToType)
{
    struct Row {
        const char* name;
        std::function<void(DecisionWindowTest&)> setting;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"labels for another number of classes",
         [](DecisionWindowTest& test) { test.control<QLineEdit>("classLabels")->setText("low; high"); },
         "Give one label a class (5 classes, from the least suitable) separated by \";\", or none."},
        {"a risk attitude that is no number",
         [](DecisionWindowTest& test) {
             test.control<QComboBox>("combineMethod")->setCurrentIndex(2);
             test.control<QLineEdit>("owaAttitudeValue")->setText("high");
         },
         "The risk attitude \"high\" is no number."},
        {"given breaks that are no numbers",
         [](DecisionWindowTest& test) {
             test.control<QComboBox>("classMethod")->setCurrentIndex(3);
             test.control<QLineEdit>("classBreaks")->setText("0.2; x");
         },
         "Give the breaks between the classes as numbers separated by \";\", ascending."},
        {"sites above no score",
         [](DecisionWindowTest& test) { test.control<QComboBox>("sitesOf")->setCurrentIndex(2); },
         "Give the score above which the regions are found."},
        {"a negative least area",
         [](DecisionWindowTest& test) { test.control<QLineEdit>("sitesHectares")->setText("-1"); },
         "Give the least area of a site in hectares, 0 or more."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_window.openAnalysis(write("study.json", ""));
        control<QGroupBox>("classesBox")->setChecked(true);
        control<QGroupBox>("sitesBox")->setChecked(true);
        EXPECT_NO_THROW(m_window.analysisText());
        row.setting(*this);
        try {
            m_window.analysisText();
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& refused) {
            EXPECT_EQ(std::string(refused.what()), row.message);
        }
    }
}

TEST_F(DecisionWindowTest, TheDefaultOutputsLieBesideTheResultAndSaveStaysInTheFilesFolder)
{
    m_window.openAnalysis(write("study.json", ""));
    control<QGroupBox>("classesBox")->setChecked(true);
    control<QGroupBox>("sitesBox")->setChecked(true);
    const nlohmann::json written = nlohmann::json::parse(m_window.analysisText());
    EXPECT_EQ(written["classes"]["raster"], "result_classes.tif");
    EXPECT_EQ(written["classes"]["table"], "result_areas.csv");
    EXPECT_EQ(written["classes"]["labels"][4], "class 5");
    EXPECT_EQ(written["sites"]["file"], "result_sites.gpkg");
    EXPECT_FALSE(written["sites"].contains("class")) << "the best class, whatever the count";

    const std::filesystem::path elsewhere = std::filesystem::path(m_scratch.path()) / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const QString moved = QString::fromStdString((elsewhere / "study.json").string());
    try {
        m_window.saveAnalysis(moved);
        ADD_FAILURE() << "saved in another folder";
    } catch (const std::runtime_error& refused) {
        EXPECT_EQ(std::string(refused.what()), "Save the analysis in the folder of " + m_scratch.file("study.json") +
                                                   ": the paths in the file are written relative to that folder.");
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "study.json"));
    const QString beside = QString::fromStdString(m_scratch.file("decided.json"));
    m_window.saveAnalysis(beside);
    EXPECT_EQ(m_window.analysisPath(), beside);
    std::ifstream saved(beside.toStdString());
    EXPECT_EQ(nlohmann::json::parse(saved), written);
}

// A run again with "Replace existing outputs" replaces the files and the layers it added the
// first time, in their places, instead of adding a second layer of each.
TEST(DecisionWindowRun, ARunAgainReplacesItsOutputsAndTheirLayers)
{
    testing::SampleStudy study;
    const auto application = std::make_shared<gis::Application>();
    DecisionWindow window(application);
    const std::filesystem::path file = study.file("again.json");
    std::ofstream(file) << R"({"version": 1,
      "criteria": [{"descriptor": "slope", "raster": "slope.tif"}, {"descriptor": "land use", "raster": "landuse.tif"}],
      "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
      "output": {"raster": "again.tif"},
      "classes": {"method": "equal-interval", "count": 3, "raster": "again_classes.tif"}})";
    window.openAnalysis(QString::fromStdString(file.string()));
    ASSERT_TRUE(window.run());
    const auto names = [&application] {
        std::vector<std::string> listed;
        for (const auto& layer : application->focusMap()->layers()) {
            listed.push_back(layer->name());
        }
        return listed;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"again_classes", "again"}));
    application->focusMap()->moveLayer(0, 1);

    window.findChild<QCheckBox*>(QStringLiteral("replaceOutputs"))->setChecked(true);
    ASSERT_TRUE(window.run());
    EXPECT_EQ(names(), (std::vector<std::string>{"again", "again_classes"})) << "each in its place, once";
    for (const auto& layer : application->focusMap()->layers()) {
        EXPECT_TRUE(layer->valid()) << layer->name();
    }
}

} // namespace
} // namespace tavimo::app

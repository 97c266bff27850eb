// The decision window's settings as the analysis file holds them: a file's own decisions come
// back unchanged through the window, and a setting the window cannot read is refused with what
// to type. (The window driven by a user, and its run, is the real-window test's.)

#include "app/decision_window.h"
#include "modal_script.h"
#include "sample_study.h"
#include "tests/gis/test_data.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSpinBox>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tavimo::app {
namespace {

// Drives a DecisionWindow through its named controls and checks the analysis JSON it gives back,
// the refusals it makes, and the files and layers its runs leave. The settings tests write a
// study, open it, change controls and then ask for the text or save it; there a refusal is a
// std::runtime_error. The run tests work in a SampleStudy folder: they open an analysis and call
// run(), where a refusal is a message box and a false return. In both, openAnalysis comes first,
// because the controls are set on top of what the file holds.
const char* const kStudy = R"({
  "version": 1,
  "criteria": [{"descriptor": "slope", "raster": "slope.tif"}, {"descriptor": "land use", "raster": "landuse.tif"}],
  "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
  "output": {"raster": "result.tif"})";

// A new scratch folder and window are made for each test. The members are public because the
// lambdas in the refusal table reach control() through a DecisionWindowTest reference, which
// protected access would not allow from a derived test class.
class DecisionWindowTest : public ::testing::Test {
public:
    QString write(const std::string& name, const std::string& decisions)
    {
        const std::string path = m_scratch.file(name);
        // kStudy lacks its closing brace so that more members can follow; decisions must therefore
        // be empty or begin with a comma. The temporary stream closes at the end of the statement,
        // so the file is complete before its path is handed out.
        std::ofstream(path) << kStudy << decisions << "}\n";
        return QString::fromStdString(path);
    }

    // Finds a control by object name and type. A miss is recorded as a failure but does not end
    // the test, and null is returned; the callers dereference the result at once, so both name and
    // type must match the window's.
    template <typename Widget>
    Widget* control(const char* name)
    {
        auto* found = m_window.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Declared before the window, so it is destroyed after it and the folder outlives whatever the
    // window has open there.
    gis::testing::ScratchFolder m_scratch;
    DecisionWindow m_window{std::make_shared<gis::Application>()};
};

TEST_F(DecisionWindowTest, AFilesDecisionsComeBackThroughTheWindowAsTheyWere)
{
    // Begins with a comma because it continues kStudy's open object. The constraints take four
    // different shapes: listed values, a range, a bound on a criterion, and buffered features
    // picked by a condition.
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
    // The list shows 1.0 and 4.0 without their decimals, joined by the same separator that typed
    // numbers use.
    EXPECT_EQ(exclusions->item(0)->text(), "water.tif: values 1; 4");
    EXPECT_EQ(exclusions->item(1)->text(), "slope.tif: values from 30 to 90");
    EXPECT_EQ(exclusions->item(2)->text(), "land use below 2");
    EXPECT_EQ(exclusions->item(3)->text(), "rivers.gpkg, layer rivers, where kind = 'river', within 50 m");

    const nlohmann::json written = nlohmann::json::parse(m_window.analysisText());
    // Parsed JSON is compared, so spacing and the order of keys do not matter, but a key that the
    // window drops, adds or changes fails the test. The order inside arrays does count.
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
    // Each row spoils one setting, and its message is compared whole, so a reworded refusal has to
    // be changed here too.
    const std::vector<Row> rows = {
        {"labels for another number of classes",
         [](DecisionWindowTest& test) { test.control<QLineEdit>("classLabels")->setText("low; high"); },
         "Give one label a class (5 classes, from the least suitable) separated by \";\", or none."},
        {"a risk attitude that is no number",
         [](DecisionWindowTest& test) {
             // Entries are chosen by position, here and in the rows below, so reordering a combo
             // box changes what its row tests. The method is switched so that the attitude field
             // is one the window has to read.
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
        // The rows share one window, so the study is opened again to clear what the row before
        // typed.
        m_window.openAnalysis(write("study.json", ""));
        // The study holds neither classes nor sites, so the boxes are ticked after it opens to
        // bring their settings into the text.
        control<QGroupBox>("classesBox")->setChecked(true);
        control<QGroupBox>("sitesBox")->setChecked(true);
        // The untouched settings must be readable first; the refusal below can then come only from
        // this row's change.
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
    // Bare names, because paths are written relative to the analysis file's folder: result.tif
    // there gives result_classes.tif beside it.
    EXPECT_EQ(written["classes"]["raster"], "result_classes.tif");
    EXPECT_EQ(written["classes"]["table"], "result_areas.csv");
    // Index 4 is the fifth and last label, since five classes are the default and the default
    // labels count from 1.
    EXPECT_EQ(written["classes"]["labels"][4], "class 5");
    EXPECT_EQ(written["sites"]["file"], "result_sites.gpkg");
    EXPECT_FALSE(written["sites"].contains("class")) << "the best class, whatever the count";

    const std::filesystem::path elsewhere = std::filesystem::path(m_scratch.path()) / "elsewhere";
    // The folder really exists, so the refusal comes from the rule about the folder and not from a
    // failed write.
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
    // A save that succeeds makes the new file the window's current one.
    EXPECT_EQ(m_window.analysisPath(), beside);
    std::ifstream saved(beside.toStdString());
    // The text was taken before the refused save, so equality also shows that the refusal left the
    // settings as they were.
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
    // Reads the map afresh at each call, so the same lambda serves before and after the second
    // run.
    const auto names = [&application] {
        std::vector<std::string> listed;
        for (const auto& layer : application->focusMap()->layers()) {
            listed.push_back(layer->name());
        }
        return listed;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"again_classes", "again"}));
    // Swaps the two layers, so the order is no longer the one a first run gives. Without this, a
    // second run that removed its layers and added them anew would pass the check below.
    application->focusMap()->moveLayer(0, 1);

    // The first run's files exist by now, so the second run needs leave to write over them.
    window.findChild<QCheckBox*>(QStringLiteral("replaceOutputs"))->setChecked(true);
    ASSERT_TRUE(window.run());
    EXPECT_EQ(names(), (std::vector<std::string>{"again", "again_classes"})) << "each in its place, once";
    // The files beneath the layers have been rewritten. A layer that kept its name and place but
    // lost its data would pass the check of names alone.
    for (const auto& layer : application->focusMap()->layers()) {
        EXPECT_TRUE(layer->valid()) << layer->name();
    }
}

// An analysis file the window runs is checked as tavimo run checks it, before a cell is read:
// creation options that lose the cells, the no-data or the georeferencing; a side file GDAL
// would read as the new result's; a criterion read over the network, which the window never
// allows. The file's own faults are refused as it opens, the rest in a message box when it
// runs; nothing is written.
TEST(DecisionWindowRun, WhatTavimoRunRefusesTheWindowRefusesBeforeTheWork)
{
    // The rows cover both moments of refusal, on opening and on running, and the loop finds out
    // which one applies. The last member is only a part of the expected text. /vsicurl/ is GDAL's
    // prefix for files read over the network.
    const struct {
        const char* what;
        std::string output;   // the file's "output" object
        std::string slope;    // the slope criterion's raster
        const char* sideFile; // a file of the user's beside the result, or nullptr
        const char* said;     // in the message box
    } rows[] = {
        {"a lossy codec", R"({"raster": "refused.tif", "options": ["COMPRESS=JPEG"]})", "slope.tif", nullptr,
         "The creation option COMPRESS=JPEG does not suit the result"},
        {"the georeferencing in a side file", R"({"raster": "refused.tif", "options": ["PROFILE=BASELINE"]})",
         "slope.tif", nullptr, "The creation option PROFILE=BASELINE does not suit the result"},
        {"fewer bits than the cells hold", R"({"raster": "refused.tif", "options": ["NBITS=16"]})", "slope.tif",
         nullptr, "The creation option NBITS=16 does not suit the result"},
        {"a colour image's option", R"({"raster": "refused.tif", "options": ["PHOTOMETRIC=YCBCR"]})", "slope.tif",
         nullptr, "The creation option PHOTOMETRIC=YCBCR does not suit the result"},
        {"a stale side file", R"({"raster": "refused.tif"})", "slope.tif", "refused.tif.aux.xml",
         "GDAL would read it as part of the new file"},
        {"a criterion on a server", R"({"raster": "refused.tif"})", "/vsicurl/http://127.0.0.1:9/slope.tif", nullptr,
         "would be read over the network"},
    };
    testing::SampleStudy study;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path file = study.file("refused.json");
        // The JSON is pasted together: slope goes between quotes, so it must need no escaping,
        // while output is inserted as a complete object.
        std::ofstream(file) << R"({"version": 1, "criteria": [{"descriptor": "slope", "raster": ")" << row.slope
                            << R"("}, {"descriptor": "land use", "raster": "landuse.tif"}],
          "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
          "output": )" << row.output
                            << "}";
        // The rows share one folder, and a side file left by an earlier row would cause a refusal
        // for the wrong reason. Removing a file that is not there is no error.
        std::filesystem::remove(study.file("refused.tif.aux.xml"));
        if (row.sideFile != nullptr) {
            std::ofstream(study.file(row.sideFile)) << "<PAMDataset><SRS>EPSG:4326</SRS></PAMDataset>\n";
        }
        DecisionWindow window(std::make_shared<gis::Application>());
        QString said;
        try {
            // What the file itself says wrongly is refused as it opens (Open... shows it).
            window.openAnalysis(QString::fromStdString(file.string()));
        } catch (const std::exception& refused) {
            said = QString::fromUtf8(refused.what());
        }
        // Still empty means that the file opened without complaint, so the refusal must come from
        // run().
        if (said.isEmpty()) {
            testing::ModalScript script;
            // The step is prepared before run() because the box appears while run() is at work.
            // The text is taken before accept() closes the box.
            script.then(
                "the refusal's message box", [] { return testing::visibleWindow<QMessageBox>(); },
                [&said](QWidget* box) {
                    said = qobject_cast<QMessageBox*>(box)->text();
                    qobject_cast<QMessageBox*>(box)->accept();
                });
            script.start();
            EXPECT_FALSE(window.run());
            // Fails if the box never appeared, which the false return of run() would not show by
            // itself.
            EXPECT_TRUE(script.done()) << script.failure();
        }
        EXPECT_TRUE(said.contains(QString::fromUtf8(row.said))) << said.toStdString();
        // Holds for both kinds of refusal: the result must not even have been created.
        EXPECT_FALSE(std::filesystem::exists(study.file("refused.tif")));
    }
}

// The uncertainty maps of a file the window runs are tavimo run's: criteria that all hold the
// threshold's value are never above it (the samples' rounding once put 11 % there), and the
// file's creation options reach every map, where they once went to the result alone.
TEST(DecisionWindowRun, TheUncertaintyMapsAreTavimoRunsAtTheThresholdAndInTheResultsFormat)
{
    testing::SampleStudy study;
    gis::testing::Grid fives;
    // Nine cells for the 3 by 3 grid, all 5 in both criteria. Any weighted mean of them is 5
    // again: weights of 0.75 and 0.25 give 3.75 + 1.25 = 5, exactly the threshold, whatever
    // weights a sample draws.
    fives.cells.assign(9, 5);
    gis::testing::writeGeoTiff(study.file("five_a.tif").string(), fives);
    gis::testing::writeGeoTiff(study.file("five_b.tif").string(), fives);
    const std::filesystem::path file = study.file("fives.json");
    std::ofstream(file) << R"({"version": 1,
      "criteria": [{"descriptor": "a", "raster": "five_a.tif"}, {"descriptor": "b", "raster": "five_b.tif"}],
      "judgements": {"pairs": [{"row": "a", "col": "b", "value": 3}]},
      "output": {"raster": "fives.tif", "options": ["COMPRESS=LZW"]},
      "sensitivity": {"samples": 300, "spread": 2, "threshold": 5,
                      "outputs": {"deviation": "fives_sd.tif", "exceedance": "fives_above.tif"}}})";
    DecisionWindow window(std::make_shared<gis::Application>());
    window.openAnalysis(QString::fromStdString(file.string()));
    ASSERT_TRUE(window.run());
    for (const char* map : {"fives.tif", "fives_sd.tif", "fives_above.tif"}) {
        SCOPED_TRACE(map);
        GDALDatasetH written = GDALOpen(study.file(map).c_str(), GA_ReadOnly);
        ASSERT_NE(written, nullptr);
        // GDAL gives null for an item that is not set, as for an uncompressed file; the empty
        // string turns that into a plain mismatch. The text belongs to the dataset, so it is used
        // before GDALClose.
        const char* compression = GDALGetMetadataItem(written, "COMPRESSION", "IMAGE_STRUCTURE");
        EXPECT_STREQ(compression ? compression : "", "LZW");
        if (std::string(map) == "fives_above.tif") {
            // Starts at -1, which is no possible share, so cells that the read left untouched
            // could not pass for the expected 0.
            std::vector<float> shares(9, -1);
            ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(written, 1), GF_Read, 0, 0, 3, 3, shares.data(), 3, 3, GDT_Float32,
                                   0, 0),
                      CE_None);
            // Exactly 0 is required, with no tolerance: a value equal to the threshold does not
            // count as above it, in any of the 300 samples.
            EXPECT_EQ(shares, std::vector<float>(9, 0.0F));
        }
        GDALClose(written);
    }
}

} // namespace
} // namespace tavimo::app

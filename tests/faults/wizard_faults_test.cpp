// "Ok" of the wizard over the embedded GIS when something breaks after step 1: a criterion
// raster deleted or cut short, the report's folder gone, the user cancelling the progress.
// Each ends with a message, adds no layer, leaves no file in the result folder and touches
// none of the user's files; the same wizard then runs to its end.

#include "state/analysis_state.h"
#include "tests/faults/fault_support.h"
#include "tests/wizard/wizard_test_support.h"
#include "ui/form.h"

#include <QCheckBox>

#include <filesystem>
#include <functional>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;
using test::click;
using test::controlNamed;

class CancelAtOnce : public hosting::ProgressMonitor {
public:
    bool report(double) override { return false; }
};

class WizardFaults : public test::WizardTest {
protected:
    WizardFaults()
    {
        // Large enough that a file cut to a third has its header but not its cells.
        gis::testing::Grid grid;
        grid.type = GDT_Int16;
        grid.width = 300;
        grid.height = 300;
        grid.cells.assign(300 * 300, 4);
        m_gis.addRaster("slope_r", grid); // raster1.tif
        m_gis.addRaster("land_r", grid);  // raster2.tif
        fs::create_directories(results());
        writeText(results() / "notes.txt", "kept\n");
    }

    fs::path results() const { return fs::path(m_gis.file("results")); }
    fs::path landFile() const { return fs::path(m_gis.file("raster2.tif")); }

    // Step 2 for slope and landuse, 3 entered and computed, then "Ok".
    void runToOk(const std::function<void(ui::Form&)>& beforeOk)
    {
        runStepTwo(m_gis.application(), {{"slope", "slope_r"}, {"landuse", "land_r"}}, [&](ui::Form& step2) {
            enterPreference(step2, 1, 2, "3");
            click(step2, "cmdCalcAhpWeights");
            beforeOk(step2);
            click(step2, "cmdCalcResultMap");
            if (step2.isLoaded()) {
                click(step2, "cmdcancel");
            }
        });
    }

    static void noReport(const ui::Form& step2)
    {
        controlNamed<QCheckBox>(step2, "checkReportFile")->setChecked(false);
    }

    test::GisMap m_gis;
};

TEST_F(WizardFaults, AFaultAfterStepOneEndsWithAMessageAndChangesNothing)
{
    struct Row {
        const char* fault;
        std::function<void(ui::Form&)> inject;
        std::function<void()> mend;
        std::string message; // the start of the one message shown; empty: none
    };
    const std::string original = contents(landFile());
    const auto restore = [this, original] { writeText(landFile(), original); };
    const std::vector<Row> rows = {
        {"a criterion raster deleted",
         [this](ui::Form& step2) {
             noReport(step2);
             fs::remove(landFile());
         },
         restore,
         "AddRastersMapAlgb: The layer \"land_r\" of criterion \"landuse\" cannot be read any more: "
         "its file was moved or deleted. Put the file back, or go back to step 1 and choose another "
         "layer; then press Ok again."},
        {"a criterion raster cut short",
         [this](ui::Form& step2) {
             noReport(step2);
             fs::resize_file(landFile(), fs::file_size(landFile()) / 3);
         },
         restore, "AddRastersMapAlgb: Reading columns 0..299, rows "},
        {"the report's folder vanished",
         [this](ui::Form&) {
             fs::create_directories(m_gis.file("reports"));
             m_script.answerSave(QString::fromStdString(m_gis.file("reports/ahp.txt")));
             fs::remove_all(m_gis.file("reports"));
         },
         [] {},
         "Calculate result map: Cannot write the report file " + m_gis.file("reports/ahp.txt") +
             ": No such file or directory. An earlier file of that name is left unchanged."},
        {"the progress cancelled",
         [this](ui::Form& step2) {
             noReport(step2);
             m_gis.application()->setProgressMonitorFactory(
                 [](const std::string&) { return std::make_unique<CancelAtOnce>(); });
         },
         [this] { m_gis.application()->setProgressMonitorFactory(nullptr); },
         ""}, // a cancel is no failure: no message, step 2 stays open
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        const FolderSnapshot before = snapshot(results());
        const int layers = m_gis.map().layerCount();
        runToOk([&](ui::Form& step2) { row.inject(step2); });
        if (row.message.empty()) {
            EXPECT_TRUE(m_script.messages().empty()) << m_script.messages()[0].text.toStdString();
        } else {
            ASSERT_EQ(m_script.messages().size(), 1u);
            EXPECT_TRUE(m_script.messages()[0].text.startsWith(QString::fromStdString(row.message)))
                << m_script.messages()[0].text.toStdString();
            // Not in the engine's words: the criterion and its layer, no binding name or path.
            EXPECT_FALSE(m_script.messages()[0].text.contains(QStringLiteral("R1 (")))
                << m_script.messages()[0].text.toStdString();
        }
        EXPECT_EQ(m_gis.map().layerCount(), layers);
        EXPECT_EQ(snapshot(results()), before);
        m_script = {};

        // Mended, the same analysis runs through and adds its result.
        row.mend();
        runToOk([](ui::Form& step2) { noReport(step2); });
        EXPECT_TRUE(m_script.messages().empty()) << m_script.messages()[0].text.toStdString();
        EXPECT_EQ(m_gis.map().layerCount(), layers + 1);
        EXPECT_EQ(snapshot(results()).size(), before.size() + 1);
        EXPECT_EQ(contents(results() / "notes.txt"), "kept\n");
        m_script = {};
        m_gis.map().removeLayer(0);
    }
}

TEST_F(WizardFaults, AFullDiskFailsOkWithoutALayerOrAFile)
{
    const fs::path small = m_gis.file("small");
    fs::create_directories(small);
    m_gis.application()->setResultFolder(small.string());
    {
        // 300 x 300 Float32 cells, DEFLATE-compressed with an overview, do not fit in 8 KiB.
        // Without a tmpfs, a file-size limit on this process stands in for the full disk.
        SmallDisk disk(small, 8 * 1024);
        FileSizeLimit limit(disk.mounted() ? std::nullopt : std::optional<long>(8 * 1024));
        writeText(small / "notes.txt", "kept\n");
        const FolderSnapshot before = snapshot(small);
        const int layers = m_gis.map().layerCount();
        runToOk([](ui::Form& step2) { noReport(step2); });
        ASSERT_EQ(m_script.messages().size(), 1u);
        // The disk may fill at a tile or when the file's directory is written at the end.
        EXPECT_TRUE(m_script.messages()[0].text.startsWith("AddRastersMapAlgb: Writing tile ") ||
                    m_script.messages()[0].text.startsWith("AddRastersMapAlgb: Finishing the output file "))
            << m_script.messages()[0].text.toStdString();
        EXPECT_EQ(m_gis.map().layerCount(), layers);
        EXPECT_EQ(snapshot(small), before);
        m_script = {};
    }
    const int layers = m_gis.map().layerCount();
    runToOk([](ui::Form& step2) { noReport(step2); });
    EXPECT_TRUE(m_script.messages().empty()) << m_script.messages()[0].text.toStdString();
    EXPECT_EQ(m_gis.map().layerCount(), layers + 1);
}

} // namespace
} // namespace tavimo::faults

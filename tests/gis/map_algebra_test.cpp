/*
 * Runs map algebra expressions on two small rasters and checks the files, cell values, progress
 * calls and error texts that come out. The fixture writes both inputs to a scratch folder and
 * binds them as R0 and R1 to a fresh operation for each call. The result folder, output workspace
 * and progress monitor steer where a run writes and whether it may go on. The last test builds the
 * operation directly from its own settings, without the application.
 */
#include "gis/application.h"
#include "hosting/host_settings.h"
#include "hosting/map_algebra_operation.h"
#include "raster/raster.h"
#include "test_data.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavimo::gis {
namespace {

namespace fs = std::filesystem;
using testing::failureOf;
using testing::Grid;
using testing::ScratchFolder;
using testing::writeGeoTiff;

// The directory iterator throws when the folder does not exist, so a test that expects an empty
// list also needs the result folder to be there after the failed run.
std::vector<std::string> filesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// What a monitor was told, kept by the test after the monitor is gone.
struct ProgressRecord {
    std::vector<std::string> titles;
    std::vector<double> fractions;
    // Counts monitors built less monitors destroyed, so 0 after a run means the operation let go
    // of its monitor.
    int alive = 0;
    // The answer to every report; false asks the running operation to stop.
    bool keepGoing = true;
};

// Holds only a reference to the record, which must outlive the monitor. The record stays readable
// once the operation has destroyed the monitor.
class RecordingMonitor final : public hosting::ProgressMonitor {
public:
    explicit RecordingMonitor(ProgressRecord& record) : m_record(record) { ++m_record.alive; }
    ~RecordingMonitor() override { --m_record.alive; }
    bool report(double fractionDone) override
    {
        m_record.fractions.push_back(fractionDone);
        return m_record.keepGoing;
    }

private:
    ProgressRecord& m_record;
};

class MapAlgebra : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid first; // 2 × 2 cells, the last one no-data
        first.width = first.height = 2;
        first.cells = {2, 4, 6, 255};
        first.noData = 255;
        Grid second = first;
        second.cells = {10, 20, 30, 40};
        // The copy also took over 255 as no-data. Clearing it leaves 40 an ordinary value in the
        // last cell, the one place where the two rasters differ in having data.
        second.noData.reset();
        m_criterion0 = raster::Raster::open(writeGeoTiff(m_scratch.file("c0.tif"), first));
        m_criterion1 = raster::Raster::open(writeGeoTiff(m_scratch.file("c1.tif"), second));
        m_application.setResultFolder(m_results.string());
    }

    // Each call gives a new operation with no workspace set, so its results go to the result
    // folder unless the test chooses another place.
    std::shared_ptr<host::IMapAlgebraOperation> boundOperation()
    {
        auto operation = m_application.factory()->newMapAlgebraOperation();
        operation->setOutputName("ahpResult");
        operation->bindRaster(m_criterion0, "R0");
        operation->bindRaster(m_criterion1, "R1");
        return operation;
    }

    // Declared first because m_results is initialised from its path; members are destroyed in
    // reverse order, so it also outlives the application and the open rasters.
    ScratchFolder m_scratch;
    fs::path m_results = m_scratch.path() / "results";
    Application m_application;
    std::shared_ptr<raster::Raster> m_criterion0;
    std::shared_ptr<raster::Raster> m_criterion1;
};

TEST_F(MapAlgebra, WeightedSumIsANewRasterInTheOutputWorkspace)
{
    const auto factory = m_application.factory();
    auto operation = boundOperation();
    const std::string chosen = m_scratch.file("chosen");
    operation->setOutputWorkspace(factory->newRasterWorkspaceFactory()->openFromFile(chosen, 0));

    // The uneven spaces are deliberate input: the expression must be read the same with them.
    const auto result = operation->execute(" [R0] * 0.5 +  [R1] * 0.5 ");
    // The output name gets a running number and the extension, starting at 1 in an empty folder.
    EXPECT_EQ(result->dataSource(), chosen + "/ahpResult1.tif");
    const auto properties = result->properties();
    // The inputs are byte rasters, yet the weighted sum is stored as 32-bit floats.
    EXPECT_EQ(properties.pixelType, host::kPixelFloat32);
    EXPECT_EQ(properties.width, 2);
    EXPECT_EQ(properties.extent.xMin, 100);
    EXPECT_EQ(properties.extent.yMax, 200);
    const auto gisResult = std::dynamic_pointer_cast<raster::Raster>(result);
    ASSERT_NE(gisResult, nullptr);
    // The point lies in the top left cell: 2 * 0.5 + 10 * 0.5 = 6.
    EXPECT_EQ(gisResult->readCell(105, 195)->value, 6.0);
    // The point lies in the last cell, where R0 holds its no-data 255. R1 has 40 there, but one
    // missing input is enough to leave the result without a value.
    EXPECT_EQ(gisResult->readCell(115, 185)->value, std::nullopt) << "no-data in, no-data out";

    // A second run never overwrites the first result.
    EXPECT_EQ(operation->execute("[R1]")->dataSource(), chosen + "/ahpResult2.tif");
}

TEST_F(MapAlgebra, WithoutWorkspaceResultsGoToTheHostsResultFolder)
{
    const auto result = boundOperation()->execute("[R0] + [R1]");
    EXPECT_EQ(result->dataSource(), (m_results / "ahpResult1.tif").string());
}

TEST_F(MapAlgebra, RebindingANameReplacesItsRaster)
{
    auto operation = boundOperation();
    operation->bindRaster(m_criterion1, "R0");
    const auto result = std::dynamic_pointer_cast<raster::Raster>(operation->execute("[R0]"));
    // The last cell tells the two rasters apart: the first binding would give no value here, the
    // second gives 40.
    EXPECT_EQ(result->readCell(115, 185)->value, 40.0);
}

TEST_F(MapAlgebra, ProgressIsShownWhileItRunsAndEndsWithIt)
{
    ProgressRecord record;
    // The factory keeps a reference to the local record, so no run may start through it after this
    // test body has ended.
    m_application.setProgressMonitorFactory(
        [&record](const std::string& title) -> std::unique_ptr<hosting::ProgressMonitor> {
            record.titles.push_back(title);
            return std::make_unique<RecordingMonitor>(record);
        });
    boundOperation()->execute("[R0] + [R1]");
    EXPECT_EQ(record.titles, std::vector<std::string>{"Computing the map algebra result"});
    EXPECT_EQ(record.alive, 0);
    ASSERT_FALSE(record.fractions.empty());
    // Equal neighbours pass, steps backwards do not. As the list is sorted, checking its first and
    // last entries bounds all of them to 0 .. 1.
    EXPECT_TRUE(std::is_sorted(record.fractions.begin(), record.fractions.end()));
    EXPECT_GE(record.fractions.front(), 0.0);
    EXPECT_LE(record.fractions.back(), 1.0);

    // A host may decline to show progress for a piece of work.
    m_application.setProgressMonitorFactory([](const std::string&) { return nullptr; });
    // A null monitor must be accepted by the operation, which then runs without reporting.
    EXPECT_NO_THROW(boundOperation()->execute("[R0]"));
}

TEST_F(MapAlgebra, CancelIsAFailureThatLeavesNothingBehind)
{
    ProgressRecord record;
    record.keepGoing = false;
    m_application.setProgressMonitorFactory([&record](const std::string&) -> std::unique_ptr<hosting::ProgressMonitor> {
        return std::make_unique<RecordingMonitor>(record);
    });
    // The refusal to go on surfaces as an error from execute, not as an empty result.
    EXPECT_EQ(failureOf([&] { boundOperation()->execute("[R0] + [R1]"); }),
              "The map algebra was cancelled; no result was written");
    EXPECT_EQ(record.alive, 0);
    // No partly written raster may remain in the result folder.
    EXPECT_EQ(filesIn(m_results), std::vector<std::string>{});
}

TEST_F(MapAlgebra, EngineFailuresComeBackAsHostErrors)
{
    const std::string unbound = failureOf([&] { boundOperation()->execute("[R0] + [R9]"); });
    EXPECT_NE(unbound, "(no failure)");
    // The wording of the engine's message is left open; it only has to name the unbound raster.
    EXPECT_NE(unbound.find("R9"), std::string::npos) << unbound;
    EXPECT_EQ(filesIn(m_results), std::vector<std::string>{});

    // The null raster is refused when it is bound, before any expression is executed.
    EXPECT_EQ(failureOf([&] { boundOperation()->bindRaster(nullptr, "R2"); }),
              "No raster was given to bind under the name \"R2\"");

    // SetUp wrote this file, so the path exists but cannot serve as a folder.
    m_application.setResultFolder(m_scratch.file("c0.tif"));
    EXPECT_EQ(failureOf([&] { boundOperation()->execute("[R0]"); }),
              "The result folder \"" + m_scratch.file("c0.tif") +
                  "\" is a file, not a folder: choose a folder for the results");
}

// A host's own result format (no format given to the operation) stores the deviation map as
// it stores the result: its compression and its cloud-optimised copy.
TEST_F(MapAlgebra, TheHostsResultFormatStoresTheDeviationMapAsTheResult)
{
    auto settings = std::make_shared<hosting::HostSettings>();
    settings->resultFolder = m_results.string();
    settings->resultFormat.creationOptions = {"COMPRESS=LZW"};
    settings->resultFormat.cloudOptimised = true;
    hosting::MapAlgebraOperation operation([](const std::string& path) { return raster::Raster::open(path); },
                                           settings);
    operation.bindRaster(m_criterion0, "R0");
    operation.bindRaster(m_criterion1, "R1");
    // Reopens a written file and sums up its storage as text, such as "LZW, COG"; missing metadata
    // reads as "none" or "plain".
    const auto stored = [](const std::string& path) {
        GDALDatasetH dataset = GDALOpen(path.c_str(), GA_ReadOnly);
        EXPECT_NE(dataset, nullptr) << path;
        const char* compression = GDALGetMetadataItem(dataset, "COMPRESSION", "IMAGE_STRUCTURE");
        const char* layout = GDALGetMetadataItem(dataset, "LAYOUT", "IMAGE_STRUCTURE");
        // The metadata strings belong to the dataset, so they are copied before it is closed.
        const std::string text = std::string(compression ? compression : "none") + ", " + (layout ? layout : "plain");
        GDALClose(dataset);
        return text;
    };
    EXPECT_EQ(stored(operation.execute("[R0] * 0.5 + [R1] * 0.5")->dataSource()), "LZW, COG");
    EXPECT_EQ(stored(operation.executeDeviation({0.5, 0.5}, {0.01, 0, 0, 0.01})->dataSource()), "LZW, COG");
}

} // namespace
} // namespace tavimo::gis

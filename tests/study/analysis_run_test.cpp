// The study runner's pass over the sample-sized criteria of a test: what is on disk while
// the result raster is written.

#include "study/analysis_file.h"
#include "study/analysis_run.h"

#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;

// The names below folder, as paths relative to it.
std::set<std::string> treeOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).string());
    }
    return names;
}

// The result raster is staged once, beside the report and the quicklook, and moved into place
// with them: the engine writes it under the run's own staged name, in no staging of its own.
TEST(AnalysisRun, TheResultRasterIsWrittenUnderTheRunsStagedNameAndMovedOnce)
{
    gis::testing::ScratchFolder folder;
    gis::testing::Grid slope;
    slope.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    gis::testing::Grid land = slope;
    land.cells = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    gis::testing::writeGeoTiff(folder.file("slope_r.tif"), slope);
    gis::testing::writeGeoTiff(folder.file("land_r.tif"), land);
    const fs::path out = folder.path() / "out";
    fs::create_directory(out);
    const std::string text = R"({"criteria": [{"descriptor": "slope", "raster": "slope_r.tif"},
                                              {"descriptor": "landuse", "raster": "land_r.tif"}],
                                 "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
                                 "output": {"raster": "out/result.tif", "report": "out/report.txt"}})";
    const CheckedAnalysis checked = checkAnalysis(parseAnalysis(text, folder.file("a.json"), folder.path()), {}, false,
                                                  {[](const std::string&) {}, [](const std::string&) {}});
    const ComputedWeights computed = computeWeights(checked.grid);

    std::set<std::string> duringThePass;
    OutputSettings settings;
    settings.progress = [&](double) {
        if (duringThePass.empty()) {
            duringThePass = treeOf(out);
        }
        return true;
    };
    writeAnalysisOutputs(checked, computed, settings);

    // A staging folder per output, and in the result's only the raster, under its own name.
    std::vector<fs::path> staged;
    for (const std::string& name : duringThePass) {
        if (fs::path(name).has_parent_path()) {
            staged.emplace_back(name);
        }
    }
    ASSERT_EQ(staged.size(), 1u) << ::testing::PrintToString(duringThePass);
    EXPECT_EQ(staged.front().filename(), "result.tif");
    EXPECT_EQ(staged.front().parent_path().filename().string().rfind(".result.tif.", 0), 0u);
    EXPECT_EQ(treeOf(out), (std::set<std::string>{"report.txt", "result.tif"}));
}

} // namespace
} // namespace tavimo::study

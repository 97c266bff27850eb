// `tavimo run --format json`: one JSON document on standard output, and nothing else there;
// the judgements' fields as `tavimo weights --format json` gives them; the run's own fields
// present on a plain study (null where it asks for nothing) and valid UTF-8 whatever bytes
// the names and paths hold. The sample study's document, with preparation, classes and
// sites, is checked against its files in sample_study_test.cpp.

#include "cli/run_command.h"
#include "cli/subcommand.h"
#include "cli/weights_command.h"

#include "tests/gis/test_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

Outcome runAnalysis(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = runAnalysisCommand(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Two integer criteria on a 3 × 2 grid in `folder`, and an analysis of them with 3 for
// (first, second) writing into out/.
class RunSummaryJson : public testing::Test {
protected:
    void writeStudy(const fs::path& folder, const std::string& first, const std::string& second)
    {
        fs::create_directories(folder / "out");
        gis::testing::Grid slope;
        slope.width = 3;
        slope.height = 2;
        slope.noData = 0;
        slope.cells = {1, 2, 3, 4, 5, 0};
        gis::testing::writeGeoTiff((folder / "slope_r.tif").string(), slope);
        gis::testing::Grid land = slope;
        land.cells = {5, 4, 3, 2, 1, 1};
        gis::testing::writeGeoTiff((folder / "land_r.tif").string(), land);
        m_analysis = {
            {"criteria",
             {{{"descriptor", first}, {"raster", "slope_r.tif"}}, {{"descriptor", second}, {"raster", "land_r.tif"}}}},
            {"judgements", {{"pairs", {{{"row", first}, {"col", second}, {"value", 3}}}}}},
            {"output",
             {{"raster", "out/suitability.tif"},
              {"report", "out/suitability.txt"},
              {"quicklook", "out/suitability.png"}}}};
        m_file = (folder / "analysis.json").string();
        std::ofstream(m_file) << m_analysis.dump();
    }

    // The document on standard output, which must be all that is there; parsing it checks
    // that it is valid JSON in valid UTF-8.
    Json summaryOf(const Outcome& outcome)
    {
        EXPECT_EQ(outcome.status, kExitSuccess) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        return Json::parse(outcome.out);
    }

    gis::testing::ScratchFolder m_scratch;
    Json m_analysis;
    std::string m_file;
};

TEST_F(RunSummaryJson, APlainStudyHasEveryFieldWithNullWhereItAsksForNothing)
{
    writeStudy(m_scratch.path(), "slope", "landuse");
    const Json summary = summaryOf(runAnalysis({"--format", "json", m_file}));

    // In the document's order: the weights command's fields first, then the run's.
    const auto ordered = nlohmann::ordered_json::parse(runAnalysis({"--format", "json", "--overwrite", m_file}).out);
    std::vector<std::string> keys;
    for (const auto& item : ordered.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"analysis", "eigenvalues", "eigenvector", "weights", "cr", "lambda_max",
                                              "eigenvector_converged", "suggestions", "sequence", "ci", "criteria",
                                              "combination", "constraints", "result", "outputs", "classes", "sites"}));
    EXPECT_EQ(summary["analysis"], m_file);
    EXPECT_NEAR(summary["weights"][0].get<double>(), 0.75, 1e-4);
    EXPECT_DOUBLE_EQ(summary["ci"].get<double>(), summary["lambda_max"].get<double>() - 2);
    const Json criterion = summary["criteria"][1];
    EXPECT_EQ(criterion["descriptor"], "landuse");
    EXPECT_EQ(criterion["weight"], summary["weights"][1]);
    EXPECT_EQ(criterion["source"], "raster");
    EXPECT_EQ(criterion["file"], "land_r.tif");
    EXPECT_TRUE(criterion["resample"].is_null());
    EXPECT_TRUE(criterion["standardise"].is_null());
    EXPECT_EQ(summary["combination"], Json({{"method", "weighted-sum"}}));
    EXPECT_EQ(summary["constraints"], 0);
    // The result of the text run's "Wrote ... (minimum 2, maximum 4)", over five cells.
    EXPECT_NEAR(summary["result"]["minimum"].get<double>(), 2, 1e-4);
    EXPECT_NEAR(summary["result"]["maximum"].get<double>(), 4, 1e-4);
    EXPECT_EQ(summary["result"]["valid_cells"], 5);
    const fs::path out = m_scratch.path() / "out";
    const auto output = [&out](const char* field, const char* name) {
        return Json{{"field", field}, {"path", (out / name).string()}};
    };
    EXPECT_EQ(summary["outputs"],
              Json::array({output("output.raster", "suitability.tif"), output("output.report", "suitability.txt"),
                           output("output.quicklook", "suitability.png")}));
    for (const auto& output : summary["outputs"]) {
        EXPECT_TRUE(fs::exists(output["path"].get<std::string>())) << output;
    }
    EXPECT_TRUE(summary["classes"].is_null());
    EXPECT_TRUE(summary["sites"].is_null());
}

TEST_F(RunSummaryJson, TheJudgementsFieldsAreThoseOfTheWeightsCommand)
{
    writeStudy(m_scratch.path(), "slope", "landuse");
    // With the weights' uncertainty too, sampled as the weights command samples it.
    m_analysis["sensitivity"] = {{"samples", 50}, {"spread", 2}, {"seed", 3}};
    std::ofstream(m_file) << m_analysis.dump();
    const Json summary = summaryOf(runAnalysis({"--format", "json", "--quiet", m_file}));
    ASSERT_TRUE(summary.contains("uncertainty"));
    // The matrix step 2 holds for 3 entered, its mirror rounded to four decimals.
    const std::string matrix = (m_scratch.path() / "matrix.txt").string();
    std::ofstream(matrix) << "1 3\n0.3333 1\n";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        runWeightsCommand({"--format", "json", "--samples", "50", "--spread", "2", "--seed", "3", matrix}, out, err),
        kExitSuccess)
        << err.str();
    const Json weights = Json::parse(out.str());
    for (const auto& item : weights.items()) {
        EXPECT_EQ(summary[item.key()], item.value()) << item.key();
    }
}

TEST_F(RunSummaryJson, NamesAndPathsOfAnyBytesGiveValidUtf8)
{
    // A folder named in Latin-1 (é as the byte E9), descriptors with quotes, a backslash, an
    // escape character, a bidirectional override and letters beyond ASCII.
    const fs::path folder = m_scratch.path() / "caf\xe9";
    const std::string first = "Stra\xc3\x9f"
                              "e \"B 14\" \\ \x1b[2J\xe2\x80\xae";
    const std::string second = "\xe6\xb0\xb4 river";
    writeStudy(folder, first, second);
    const Outcome outcome = runAnalysis({"--format", "json", m_file});
    ASSERT_EQ(outcome.status, kExitSuccess) << outcome.err;
    const Json summary = Json::parse(outcome.out); // throws on bytes that are not UTF-8
    EXPECT_EQ(summary["criteria"][0]["descriptor"], first);
    EXPECT_EQ(summary["criteria"][1]["descriptor"], second);
    const std::string analysis = summary["analysis"];
    EXPECT_NE(analysis.find("caf\xef\xbf\xbd/analysis.json"), std::string::npos) << analysis;
    EXPECT_NE(summary["outputs"][0]["path"].get<std::string>().find("caf\xef\xbf\xbd/out/suitability.tif"),
              std::string::npos);
}

TEST_F(RunSummaryJson, ARefusedRunPrintsNoDocument)
{
    writeStudy(m_scratch.path(), "slope", "landuse");
    ASSERT_EQ(runAnalysis({"--quiet", m_file}).status, kExitSuccess);
    const Outcome again = runAnalysis({"--format", "json", m_file});
    EXPECT_EQ(again.status, kExitUsageError);
    EXPECT_EQ(again.out, "");
    EXPECT_NE(again.err.find("output.raster"), std::string::npos) << again.err;
}

} // namespace
} // namespace tavimo::cli

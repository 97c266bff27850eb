// The analysis file's "combine" and the study's run of it: what the reader refuses (naming the
// field), the ordered weighted average at alpha 1 giving the weighted sum's file, the weighted
// product's cells, and a report that gains a section only when the method is not the default.

#include "study/analysis_file.h"
#include "study/analysis_run.h"

#include "tests/gis/test_data.h"
#include "tests/study/study_outputs.h"

#include "core/ahp.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;

// Tests drive the study from a JSON text to its output files and compare the refusals, cells and
// reports that come out. A template text gets its output name and its combination filled in, then
// goes through parseAnalysis, checkAnalysis, computeWeights and writeAnalysisOutputs in that
// order, each step taking what the earlier ones returned. The tests of refusals and of reading
// stop at the parser or the check. The two fixtures write their input rasters into a scratch
// folder when constructed, and their run methods add outputs under names the caller must keep
// distinct.
const char* const kStudy = R"({"criteria": [{"descriptor": "slope", "raster": "slope_r.tif"},
                                            {"descriptor": "landuse", "raster": "land_r.tif"}],
                               "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
                               "output": {"raster": "RESULT.tif", "report": "RESULT.txt"}COMBINE})";

// Fills the template's placeholders by plain, case-sensitive search, so result must contain
// neither RESULT nor COMBINE. The combine argument is raw JSON, so a bare method name needs its
// own quotes. An empty one drops the field altogether, which is how the tests ask for the default.
std::string studyText(const std::string& result, const std::string& combine)
{
    std::string text = kStudy;
    // The name is listed twice because each pass replaces the first RESULT still left: the
    // raster's on the first pass, the report's on the second.
    for (const std::string& name : {std::string("RESULT"), std::string("RESULT")}) {
        text.replace(text.find(name), name.size(), result);
    }
    text.replace(text.find("COMBINE"), 7, combine.empty() ? "" : ", \"combine\": " + combine);
    return text;
}

// Gives the refusal's text, or a marker that equals no expected message, so that an accepted text
// shows up as a plain mismatch. An exception of another type is not caught here and fails the test
// by itself.
std::string failureOf(const std::string& combine)
{
    try {
        parseAnalysis(studyText("result", combine), "a.json", ".");
    } catch (const analysis::AnalysisError& error) {
        return error.what();
    }
    return "(no failure)";
}

TEST(CombineField, RefusesWhatNamesNoMethodNamingTheField)
{
    struct Case {
        const char* combine;
        const char* message;
    };
    // The messages are compared whole, so a change of wording must be made here too. Both open
    // bounds are tried at the bound itself: alpha 0 and orness 1 are refused, not merely values
    // beyond them.
    const std::vector<Case> cases = {
        {R"("owa-max")",
         "a.json: field \"combine\" names no combination; write \"weighted-sum\", \"weighted-product\", \"owa\" or "
         "\"topsis\""},
        {R"({"method": "owa", "alpah": 2})",
         "a.json: unknown field \"combine.alpah\"; the fields here are \"method\", \"alpha\" and \"orness\""},
        {R"({"alpha": 2})", "a.json: missing field \"combine.method\""},
        {R"({"method": 3})",
         "a.json: field \"combine.method\" names no combination; write \"weighted-sum\", \"weighted-product\", "
         "\"owa\" or \"topsis\""},
        {R"({"method": "topsis", "orness": 0.3})",
         "a.json: field \"combine\" gives a risk attitude (\"alpha\" or \"orness\") to \"topsis\"; only \"owa\" "
         "takes one"},
        {R"({"method": "owa", "alpha": 2, "orness": 0.3})",
         "a.json: field \"combine\" gives both \"alpha\" and \"orness\"; give one of them (orness = 1 / (1 + "
         "alpha))"},
        {R"({"method": "owa", "alpha": 0})",
         "a.json: field \"combine.alpha\" must be a number above 0 (1 is the weighted sum)"},
        {R"({"method": "owa", "orness": 1})",
         "a.json: field \"combine.orness\" must be a number between 0 and 1, both left out (0.5 is the weighted "
         "sum)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combine);
        EXPECT_EQ(failureOf(c.combine), c.message);
    }
}

TEST(CombineField, ReadsTheMethodAndItsRiskAttitude)
{
    const auto read = [](const std::string& combine) {
        return parseAnalysis(studyText("result", combine), "a.json", ".").combination;
    };
    // Exact comparison of the exponents works because the inputs are powers of two. Orness
    // converts by alpha = 1 / orness - 1, so 0.25 gives 4 - 1 = 3, and "owa" without an attitude
    // gives 1, the weighted sum's exponent.
    EXPECT_EQ(read("").method, analysis::CombinationChoice::WeightedSum);
    EXPECT_EQ(read(R"("weighted-product")").method, analysis::CombinationChoice::WeightedProduct);
    EXPECT_EQ(read(R"("owa")").quantifierExponent(), 1);
    EXPECT_EQ(read(R"({"method": "owa", "orness": 0.25})").quantifierExponent(), 3);
    EXPECT_EQ(read(R"({"method": "owa", "alpha": 0.5})").quantifierExponent(), 0.5);
    EXPECT_EQ(read(R"({"method": "topsis"})").method, analysis::CombinationChoice::Topsis);
}

// Narrows the cells to float, so that two results can be compared by the bytes of their float
// values.
std::vector<float> cellsOf(const std::string& path)
{
    const std::vector<double> cells = testing::rasterCells(path);
    return std::vector<float>(cells.begin(), cells.end());
}

// Two plain criteria of nine cells each, combined without any standardisation. The folder belongs
// to the fixture, so the outputs of several runs lie side by side for comparison.
struct CombinedStudy {
    gis::testing::ScratchFolder folder;

    CombinedStudy()
    {
        gis::testing::Grid slope;
        // The last slope cell is 0 while land use there is 1, which gives the weighted product one
        // cell to veto. The other cells are positive in both rasters, so their logarithms are
        // finite.
        slope.cells = {1, 2, 3, 4, 5, 6, 7, 8, 0};
        gis::testing::Grid land = slope;
        land.cells = {9, 8, 7, 6, 5, 4, 3, 2, 1};
        gis::testing::writeGeoTiff(folder.file("slope_r.tif"), slope);
        gis::testing::writeGeoTiff(folder.file("land_r.tif"), land);
    }

    // Runs the study with this "combine" into <name>.tif and <name>.txt; returns the weights.
    std::vector<double> run(const std::string& name, const std::string& combine) const
    {
        // The relative raster and output paths of the text are resolved against the scratch folder
        // given here. The two callbacks take a string and drop it.
        const CheckedAnalysis checked = checkAnalysis(
            parseAnalysis(studyText(name, combine), folder.file("a.json"), folder.path()), {}, false,
            {[](const std::string&) {}, [](const std::string&) {}});
        const ComputedWeights computed = computeWeights(checked.grid);
        writeAnalysisOutputs(checked, computed, OutputSettings{});
        // The weights come from the computation instead of being written into the tests, so
        // expected cells use the same values as the run. Index 0 is slope and 1 is land use, the
        // order of the criteria in the text.
        return {computed.result(core::weightIndex(2, 0)), computed.result(core::weightIndex(2, 1))};
    }
};

TEST(CombinationStep, OrderedWeightedAverageAtAlphaOneWritesTheWeightedSumsCells)
{
    const CombinedStudy study;
    study.run("sum", "");
    // Orness 0.5 means alpha 1, where the quantifier is Q(r) = r and reordering the scores changes
    // nothing. With weights 0.75 and 0.25, the first cell's scores 1 and 9 give 0.25 * 9 + 0.75 *
    // 1 = 3, the same as the weighted sum.
    study.run("owa", R"({"method": "owa", "orness": 0.5})");
    const std::vector<float> sum = cellsOf(study.folder.file("sum.tif"));
    const std::vector<float> owa = cellsOf(study.folder.file("owa.tif"));
    ASSERT_EQ(sum.size(), owa.size());
    for (std::size_t c = 0; c < sum.size(); ++c) {
        // Comparing bytes is stricter than comparing values: it tells 0 from -0 and leaves no room
        // for a rounding difference between the two methods.
        EXPECT_EQ(std::memcmp(&sum[c], &owa[c], sizeof(float)), 0) << c;
    }
    // The default keeps its report as it was; another method adds its section at the end.
    const std::string sumReport = testing::fileText(study.folder.file("sum.txt"));
    const std::string owaReport = testing::fileText(study.folder.file("owa.txt"));
    EXPECT_EQ(sumReport.find("Combination"), std::string::npos);
    // The two runs differ in output name as well as in method, so this also requires that nothing
    // in the shared part of the report depends on the output name.
    EXPECT_EQ(owaReport.substr(0, sumReport.size()), sumReport);
    EXPECT_EQ(owaReport.substr(sumReport.size()),
              "\nCombination: owa (quantifier Q(r) = r^alpha, alpha 1, orness 0.5)\n");
}

TEST(CombinationStep, WeightedProductVetoesTheCellWhereACriterionScoresZero)
{
    const CombinedStudy study;
    const std::vector<double> weights = study.run("product", R"("weighted-product")");
    const std::vector<float> product = cellsOf(study.folder.file("product.tif"));
    const std::vector<double> slope = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    const std::vector<double> land = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (std::size_t c = 0; c < slope.size(); ++c) {
        // The product of score^weight is taken through logarithms. With weights 0.75 and 0.25, the
        // first cell is 1^0.75 * 9^0.25, about 1.732. In the last cell log(0) is minus infinity
        // and exp turns it into 0, so the relative tolerance shrinks to 0 there as well.
        const double expected = std::exp(weights[0] * std::log(slope[c]) + weights[1] * std::log(land[c]));
        EXPECT_NEAR(product[c], expected, 1e-5 * expected) << c;
    }
    EXPECT_EQ(product[8], 0.0f);
}

// A slope in degrees (Float32, scored cell by cell) and land-use codes (Int16, scored through a
// table of every code), standardised in the analysis file, and the same scores written out as
// rasters beforehand: every method must give both studies the same cells, since the scores,
// not the raw values, are what it combines.
struct StandardisedStudy {
    gis::testing::ScratchFolder folder;

    // Writes the same study twice, as raw values and as scores. The last slope cell is no-data
    // while its land use is a valid code, so the combined cell must be no-data because of one
    // criterion alone.
    StandardisedStudy()
    {
        gis::testing::Grid slope;
        slope.type = GDT_Float32;
        slope.noData = -9999;
        slope.cells = {0, 7.5, 15, 22.5, 30, 45, 7.5, 0, -9999};
        gis::testing::Grid land = slope;
        land.type = GDT_Int16;
        land.cells = {1, 2, 3, 4, 5, 1, 2, 3, 4};
        gis::testing::writeGeoTiff(folder.file("slope_raw.tif"), slope);
        gis::testing::writeGeoTiff(folder.file("land_raw.tif"), land);
        // The scores by hand: 1 + 4 (1 - slope / 30) clipped, and the table's; a plain criterion
        // holds integer scores.
        gis::testing::Grid slopeScores = land;
        // On the falling line from 0 to 30 degrees, 7.5 gives 1 + 4 * 0.75 = 4 and 22.5 gives 2.
        // The 45 lies past the end and is clipped to 1.
        slopeScores.cells = {5, 4, 3, 2, 1, 1, 4, 5, -9999};
        gis::testing::Grid landScores = slopeScores;
        // Code 1 scores 5, and codes 2 and 3 score 3. Code 4 scores 1, the table's "other",
        // because the upper end of "from 2 to 4" is not part of the range.
        landScores.cells = {5, 3, 3, 1, 1, 5, 3, 3, 1};
        gis::testing::writeGeoTiff(folder.file("slope_scores.tif"), slopeScores);
        gis::testing::writeGeoTiff(folder.file("land_scores.tif"), landScores);
    }

    // Chooses raw rasters with standardisation or the ready-made scores; judgements and method are
    // the same either way. The name goes unescaped into the JSON, and combine must be a JSON value
    // here, since an empty one would leave the field without a value.
    void run(const std::string& name, const std::string& combine, bool standardised) const
    {
        const std::string criteria = standardised ? R"([{"descriptor": "slope", "raster": "slope_raw.tif",
                       "standardise": {"fuzzy": {"shape": "linear", "falling": [0, 30]}, "range": [1, 5]}},
                      {"descriptor": "landuse", "raster": "land_raw.tif",
                       "standardise": {"reclass": {"table": [{"value": 1, "score": 5},
                                                            {"from": 2, "to": 4, "score": 3}], "other": 1}}}])"
                                                  : R"([{"descriptor": "slope", "raster": "slope_scores.tif"},
                      {"descriptor": "landuse", "raster": "land_scores.tif"}])";
        const std::string text = std::string(R"({"criteria": )") + criteria +
                                 R"(, "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
                                    "output": {"raster": ")" +
                                 name + R"(.tif", "report": ")" + name + R"(.txt"}, "combine": )" + combine + "}";
        const CheckedAnalysis checked = checkAnalysis(parseAnalysis(text, folder.file("a.json"), folder.path()), {},
                                                      false, {[](const std::string&) {}, [](const std::string&) {}});
        writeAnalysisOutputs(checked, computeWeights(checked.grid), OutputSettings{});
    }
};

TEST(CombinationStep, EveryMethodCombinesTheScoresOfStandardisedCriteria)
{
    const StandardisedStudy study;
    const std::vector<std::string> methods = {R"("weighted-sum")", R"("weighted-product")",
                                              R"({"method": "owa", "orness": 0.3})", R"({"method": "owa", "alpha": 1})",
                                              R"("topsis")"};
    for (std::size_t m = 0; m < methods.size(); ++m) {
        SCOPED_TRACE(methods[m]);
        // Outputs are named by position in the list, and the report check at the end reads
        // method4_raw.txt, so "topsis" has to stay fifth or that name must change with it.
        const std::string name = "method" + std::to_string(m);
        study.run(name + "_raw", methods[m], true);
        study.run(name + "_scores", methods[m], false);
        const std::vector<float> fromRaw = cellsOf(study.folder.file(name + "_raw.tif"));
        const std::vector<float> fromScores = cellsOf(study.folder.file(name + "_scores.tif"));
        ASSERT_EQ(fromRaw.size(), fromScores.size());
        for (std::size_t c = 0; c < fromRaw.size(); ++c) {
            EXPECT_NEAR(fromRaw[c], fromScores[c], 1e-6) << "cell " << c;
        }
        // The lowest finite float is about -3.4e38, so this limit recognises a no-data value of
        // that size, far below anything scores from 1 to 5 can combine to.
        EXPECT_LT(fromRaw[8], -3e38) << "no-data in the slope stays no-data";
    }
    // TOPSIS takes a standardised criterion's ends from its scale (1 to 5 for both here, as the
    // scores' rasters happen to span), and the report says so.
    EXPECT_NE(testing::fileText(study.folder.file("method4_raw.txt"))
                  .find("(ideal and anti-ideal: each plain criterion's highest and lowest cell, each standardised "
                        "criterion's scale ends)"),
              std::string::npos);
}

TEST(CombinationStep, RefusesTheUncertaintyMapsOfAnotherMethodBeforeACellIsRead)
{
    const CombinedStudy study;
    std::string text = studyText("maps", R"("topsis")");
    // The last brace closes the whole JSON object, so the text inserted before it becomes one more
    // top-level field after "combine".
    text.insert(text.rfind('}'), R"(, "sensitivity": {"outputs": {"deviation": "sd.tif"}})");
    try {
        checkAnalysis(parseAnalysis(text, "a.json", study.folder.path()), {}, false,
                      {[](const std::string&) {}, [](const std::string&) {}});
        // A non-fatal failure, unlike FAIL, lets the test go on to check below that no result
        // raster was left behind.
        ADD_FAILURE() << "no refusal";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "a.json: the uncertainty maps of \"sensitivity.outputs\" are exact for the weighted sum only, and "
                  "\"combine\" is \"topsis\"; leave \"outputs\" out (the weights' uncertainty is still reported) or "
                  "combine by \"weighted-sum\"");
    }
    EXPECT_FALSE(fs::exists(study.folder.file("maps.tif")));
}

} // namespace
} // namespace tavimo::study

/*
 * Checks how JSON text becomes an analysis::Analysis and how a faulty file is refused with an
 * AnalysisError that names the place. Most tests take the valid document from threeCriteria,
 * change one spot and send it through parse, which fixes the file name and the folder, so messages
 * begin with "a.json" and relative paths land under /work/study. A table of faults drives one
 * parameterised test. Other cases bypass that helper where the raw text or a real file matters,
 * and scored goes on from the parsed file to computed cell values.
 */
#include "study/analysis_file.h"

#include "algebra/compiled_expression.h"
#include "algebra/expression_parser.h"
#include "analysis/criterion_scoring.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

namespace tavimo::study {
namespace {

using Json = nlohmann::json;

// The valid starting point, mixed on purpose: a raster beside the file, one in a subfolder and one
// with an absolute path, and judgements given as a whole number, a fraction in text and a decimal.
// Later tests and the fault table address its entries by index and name, so reordering or renaming
// them breaks expectations far from here.
Json threeCriteria()
{
    return Json::parse(R"({
      "criteria": [
        {"descriptor": "slope",   "raster": "slope_r.tif"},
        {"descriptor": "landuse", "raster": "rasters/land_r.tif"},
        {"descriptor": "roads",   "raster": "/data/roads_r.tif"}
      ],
      "judgements": {"pairs": [
        {"row": "slope", "col": "landuse", "value": 3},
        {"row": "roads", "col": "slope", "value": "1/5"},
        {"row": "landuse", "col": "roads", "value": 0.5}
      ]},
      "output": {"raster": "out/suitability.tif", "report": "suitability.txt", "quicklook": "suitability.png"}
    })");
}

// Goes through text again, so that the whole reader is exercised and not just the step from JSON
// values to the analysis. None of the rasters is created, so reading has to manage with their
// names alone.
analysis::Analysis parse(const Json& document)
{
    return parseAnalysis(document.dump(), "a.json", "/work/study");
}

TEST(AnalysisFile, ReadsCriteriaJudgementsAndOutputsWithPathsFromTheFilesFolder)
{
    const auto analysis = parse(threeCriteria());
    ASSERT_EQ(analysis.criteria.size(), 3u);
    EXPECT_EQ(analysis.criteria[1].descriptor, "landuse");
    // Besides the resolved path the reader keeps the JSON position and the text as written, so
    // that a later message can point back to the file.
    EXPECT_EQ(analysis.criteria[1].raster.field, "criteria[1].raster");
    EXPECT_EQ(analysis.criteria[1].raster.text, "rasters/land_r.tif");
    EXPECT_EQ(analysis.criteria[1].raster.path, "/work/study/rasters/land_r.tif");
    EXPECT_EQ(analysis.criteria[2].raster.path, "/data/roads_r.tif");

    const auto& pairs = std::get<analysis::JudgementPairs>(analysis.judgements);
    ASSERT_EQ(pairs.size(), 3u);
    // The pair is written as roads against slope, and that direction is kept: descriptors become
    // indexes 2 and 0, and "1/5" becomes 0.2 without being turned round into slope against roads.
    EXPECT_EQ(pairs[1].row, 2u);
    EXPECT_EQ(pairs[1].col, 0u);
    EXPECT_DOUBLE_EQ(pairs[1].value, 0.2);
    EXPECT_EQ(pairs[2].field, "judgements.pairs[2]");

    EXPECT_EQ(analysis.outputs.raster.path, "/work/study/out/suitability.tif");
    // Both are optional, and the next line dereferences one of them, so an absence has to end the
    // test here.
    ASSERT_TRUE(analysis.outputs.report && analysis.outputs.quicklook);
    EXPECT_EQ(analysis.outputs.quicklook->path, "/work/study/suitability.png");
}

// The scores of a criterion's "standardise" as the run computes them: through the map algebra
// expression it fuses into the weighted sum.
std::vector<float> scored(const Json& standardise, const std::vector<double>& values)
{
    // Puts the rule on the first criterion and leaves the rest valid, so a failure comes from the
    // rule itself.
    auto document = threeCriteria();
    document["criteria"][0]["standardise"] = standardise;
    const auto analysis = parse(document);
    // The text given here for the cell has to match the name given to compile below: [R0] in the
    // expression refers to the input "R0".
    const std::string expression = analysis::scoringExpression(*analysis.criteria[0].scoring, "[R0]");
    const auto program = algebra::CompiledExpression::compile(*algebra::parseExpression(expression), {"R0"});
    algebra::EvaluationScratch scratch(program);
    // Points into the caller's values without copying them, and declares -9999 as the input's
    // no-data value; that is what the -9999 cells in the test below stand for.
    const algebra::InputCells input{values.data(), algebra::CellType::Float64, algebra::BandNoData::ofReal(-9999)};
    std::vector<float> cells(values.size());
    // One input was named at compile time, so the address of a single InputCells serves as the
    // array of inputs. The output vector is already sized, since evaluate writes through a bare
    // pointer.
    program.evaluate(&input, 0, values.size(), cells.data(), scratch);
    return cells;
}

TEST(AnalysisFile, AStandardisedCriterionIsScoredAsTheFileSays)
{
    constexpr float noData = algebra::kOutputNoDataCell;
    // The range runs backwards, so a higher membership gives a lower score. -1 lies before the
    // rise: membership 0, score 5. 3 is halfway: membership 0.5, score 5 + 0.5 * (1 - 5) = 3. 6
    // completes the rise and scores 1. The no-data cell stays no-data.
    EXPECT_EQ(scored(Json::parse(R"({"fuzzy": {"shape": "sigmoidal", "rising": [0, 6]}, "range": [5, 1]})"),
                     {-1, 3, 6, -9999}),
              (std::vector<float>{5, 3, 1, noData}));
    // A J-shaped curve is at one half, not at zero, at its outer points: 2 and 12 both score 0.5,
    // while 7 lies on the plateau between 4 and 10. Without a "range" the score is the membership
    // itself.
    EXPECT_EQ(
        scored(Json::parse(R"({"fuzzy": {"shape": "j-shaped", "rising": [2, 4], "falling": [10, 12]}})"), {2, 7, 12}),
        (std::vector<float>{0.5, 1, 0.5}));
    // An exact value, an open lower end and an open upper end in one table. 1 scores 5; -1 lies
    // below 0, whose score is "nodata"; 10 is included by "from" and scores 2. 5 matches no row,
    // and without an "other" it becomes no-data.
    EXPECT_EQ(scored(Json::parse(R"({"reclass": {"table": [{"value": 1, "score": 5}, {"to": 0, "score": "nodata"},
                                                             {"from": 10, "score": 2}]}})"),
                     {1, -1, 10, 5}),
              (std::vector<float>{5, noData, 2, noData}));
    // The interval includes its "from" and excludes its "to": -1.5 scores 4, but 2 already falls
    // to "other". That fallback does not catch no-data cells, which stay no-data and do not score
    // 0.
    EXPECT_EQ(scored(Json::parse(R"({"reclass": {"table": [{"from": -1.5, "to": 2, "score": 4}], "other": 0}})"),
                     {-1.5, 2, -9999}),
              (std::vector<float>{4, 0, noData}));
    // Straight lines between the points, with the end scores held beyond them: -20 keeps 1 and
    // 2000 keeps 3. -5 is halfway from 1 to 5, giving 3, and 500 is halfway from 5 to 3, giving 4.
    EXPECT_EQ(scored(Json::parse(R"({"piecewise": [[-10, 1], [0, 5], [1e3, 3]]})"), {-20, -5, 500, 2e3}),
              (std::vector<float>{1, 3, 4, 3}));
}

// The files the schema test validates are read by tavimo too: the schema and the reader
// describe one format.
TEST(AnalysisFile, TheFilesTheSchemaAcceptsAreReadAlike)
{
    const char* sourceDir = std::getenv("TAVIMO_SOURCE_DIR");
    // Fatal because a path cannot be built from a null pointer.
    ASSERT_NE(sourceDir, nullptr) << "run through ctest, which names the source tree";
    const std::filesystem::path source(sourceDir);
    for (const auto& file : {source / "samples/analysis.json", source / "samples/scored.json",
                             source / "tests/schema/analysis_files/raw_sources.json",
                             source / "tests/schema/analysis_files/group_sensitivity.json"}) {
        SCOPED_TRACE(file.string());
        std::ifstream stream(file);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that cannot be opened gives an empty text, which is not
        // valid JSON, so a moved sample fails the test instead of being skipped.
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        EXPECT_NO_THROW(parseAnalysis(text, file.filename().string(), file.parent_path()));
    }
}

TEST(AnalysisFile, OptionalOutputsMayBeLeftOut)
{
    auto document = threeCriteria();
    // Replaces the whole object, so the report and the quicklook of the base document disappear
    // with it.
    document["output"] = {{"raster", "r.tif"}};
    const auto analysis = parse(document);
    EXPECT_FALSE(analysis.outputs.report);
    EXPECT_FALSE(analysis.outputs.quicklook);
    EXPECT_TRUE(analysis.outputs.format.creationOptions.empty());
    // Overviews are on unless the file turns them off, whereas the cloud-optimised layout has to
    // be asked for.
    EXPECT_TRUE(analysis.outputs.format.overviews);
    EXPECT_FALSE(analysis.outputs.format.cloudOptimised);
}

TEST(AnalysisFile, ReadsHowTheResultIsStored)
{
    auto document = threeCriteria();
    document["output"]["options"] = {"COMPRESS=ZSTD", "BLOCKXSIZE=512"};
    document["output"]["overviews"] = false;
    document["output"]["cog"] = false;
    const auto analysis = parse(document);
    // The order of the options is kept as the file gives it.
    EXPECT_EQ(analysis.outputs.format.creationOptions, (std::vector<std::string>{"COMPRESS=ZSTD", "BLOCKXSIZE=512"}));
    EXPECT_FALSE(analysis.outputs.format.overviews);
}

TEST(AnalysisFile, ReadsAFullMatrixKeepingTheTextsTheGridShows)
{
    auto document = threeCriteria();
    // Covers the ways a cell may be written: " 5 " loses its blanks, the text "1/3" is kept while
    // its value is computed, and the number 2.50 shows as "2.5", since a parsed JSON number no
    // longer knows its trailing zero. A null cell is not refused here; it is read as not present.
    document["judgements"] = Json::parse(R"({"matrix": [
        [1, 3, " 5 "],
        ["1/3", 1, 2.50],
        [0.2, null, 1]]})");
    const auto analysis = parse(document);
    const auto& matrix = std::get<analysis::JudgementMatrix>(analysis.judgements);
    EXPECT_EQ(matrix[0][2].text, "5");
    EXPECT_EQ(matrix[1][0].text, "1/3");
    EXPECT_DOUBLE_EQ(matrix[1][0].value, 1.0 / 3.0);
    EXPECT_EQ(matrix[1][2].text, "2.5");
    EXPECT_EQ(matrix[2][0].text, "0.2");
    EXPECT_FALSE(matrix[2][1].present); // reported by the grid, in its order
}

// Several people's judgements, each in either form, with the weight of their voice; and the
// file's version, which older files leave out.
TEST(AnalysisFile, ReadsAGroupOfPeoplesJudgementsAndTheVersion)
{
    auto document = threeCriteria();
    // The base document has no "version" and is read as version 1, the same as a file that states
    // it.
    EXPECT_EQ(parse(document).version, 1);
    document["version"] = 1;
    // Copied out before "judgements" is replaced by the group, because the second person is to use
    // these pairs.
    const Json pairs = document["judgements"]["pairs"];
    document["judgements"] = Json::parse(R"({"group": [
        {"name": "Ann", "weight": 2.5, "matrix": [[1, 3, 5], ["1/3", 1, 2], ["1/5", "1/2", 1]]}]})");
    // Added without a weight, to show that it defaults to 1, and with pairs where the first person
    // has a matrix: the two forms may be mixed within a group.
    document["judgements"]["group"].push_back({{"name", "Bo"}, {"pairs", pairs}});
    const auto analysis = parse(document);
    EXPECT_EQ(analysis.version, 1);
    const auto& group = std::get<analysis::JudgementGroup>(analysis.judgements);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].name, "Ann");
    EXPECT_EQ(group[0].weight, 2.5);
    EXPECT_EQ(std::get<analysis::JudgementMatrix>(group[0].judgements)[2][1].text, "1/2");
    EXPECT_EQ(group[1].field, "judgements.group[1]");
    EXPECT_EQ(group[1].weight, 1);
    const auto& bosPairs = std::get<analysis::JudgementPairs>(group[1].judgements);
    ASSERT_EQ(bosPairs.size(), 3u);
    // Positions inside a group carry the person's own prefix, so a message can tell whose pair is
    // meant.
    EXPECT_EQ(bosPairs[1].field, "judgements.group[1].pairs[1]");
    EXPECT_EQ(bosPairs[1].row, 2u);
}

// The function damages a fresh copy of the valid document, or replaces it altogether; the message
// is the complete text expected, not an extract.
struct FaultCase {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* message;
};

class AnalysisFileFault : public testing::TestWithParam<FaultCase> {};

// Builds its own document for each case, so one fault cannot leak into the next. Only
// AnalysisError is caught: another type of exception escapes and fails the case, which keeps
// library errors from reaching the user in their raw form.
TEST_P(AnalysisFileFault, IsRefusedNamingTheField)
{
    auto document = threeCriteria();
    GetParam().spoil(document);
    try {
        parse(document);
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Where a case breaks more than one rule, the message also fixes which check comes first. Values
// are quoted as the file has them: a text keeps its quotes and a number does not, as "three" and
// -4 show.
const FaultCase kFaults[] = {
    {"NotAnObject", [](Json& j) { j = Json::array(); },
     "a.json: the analysis must be a JSON object with the fields \"criteria\", \"judgements\" and \"output\""},
    {"MissingCriteria", [](Json& j) { j.erase("criteria"); }, "a.json: missing field \"criteria\""},
    {"MissingJudgements", [](Json& j) { j.erase("judgements"); }, "a.json: missing field \"judgements\""},
    {"MissingOutput", [](Json& j) { j.erase("output"); }, "a.json: missing field \"output\""},
    {"MissingDescriptor", [](Json& j) { j["criteria"][1].erase("descriptor"); },
     "a.json: missing field \"criteria[1].descriptor\""},
    {"MissingRaster", [](Json& j) { j["criteria"][2].erase("raster"); },
     "a.json: missing field \"criteria[2].raster\""},
    {"MissingOutputRaster", [](Json& j) { j["output"].erase("raster"); }, "a.json: missing field \"output.raster\""},
    {"MissingPairValue", [](Json& j) { j["judgements"]["pairs"][0].erase("value"); },
     "a.json: missing field \"judgements.pairs[0].value\""},
    {"NeitherPairsNorMatrix", [](Json& j) { j["judgements"] = Json::object(); },
     "a.json: missing field \"judgements.pairs\" (or \"judgements.matrix\")"},
    {"BothPairsAndMatrix", [](Json& j) { j["judgements"]["matrix"] = Json::array(); },
     "a.json: \"judgements\" holds both \"pairs\" and \"matrix\"; keep one of them"},
    {"MisspeltField", [](Json& j) { j["output"]["quicklok"] = "q.png"; },
     "a.json: unknown field \"output.quicklok\"; the fields here are \"raster\", \"report\", \"quicklook\", "
     "\"options\", \"cog\" and \"overviews\""},
    {"OptionsNotAList", [](Json& j) { j["output"]["options"] = "COMPRESS=ZSTD"; },
     "a.json: field \"output.options\" must be a list of GDAL creation options such as \"COMPRESS=ZSTD\""},
    {"OptionNotKeyValue", [](Json& j) { j["output"]["options"] = {"ZSTD"}; },
     "a.json: field \"output\": The creation option 'ZSTD' is not of the form KEY=VALUE, as in COMPRESS=DEFLATE."},
    {"OptionUnknownToGdal", [](Json& j) { j["output"]["options"] = {"COMPRESS=RAR"}; },
     "a.json: field \"output\": The creation options do not suit GDAL's GeoTIFF driver: 'RAR' is an unexpected value "
     "for COMPRESS creation option of type string-select. Check the option's name and value."},
    {"OptionLosingTheNoData", [](Json& j) { j["output"]["options"] = {"NBITS=16"}; },
     "a.json: field \"output\": The creation option NBITS=16 does not suit the result, one band of Float32 values "
     "with no-data and a georeferencing: it stores the cells with fewer bits than Float32 holds, losing values and "
     "the no-data cells. Leave it out; the result takes COMPRESS, PREDICTOR, ZLEVEL, ZSTD_LEVEL, LZMA_PRESET, "
     "MAX_Z_ERROR, NUM_THREADS, BIGTIFF, GEOTIFF_VERSION, TILED, BLOCKXSIZE and BLOCKYSIZE."},
    {"CogOptionOutOfRange",
     [](Json& j) {
         // LEVEL is an option of GDAL's COG driver, so the flag has to be set with it; otherwise
         // the option would be judged against the plain GeoTIFF driver and give another message.
         j["output"]["options"] = {"LEVEL=99"};
         j["output"]["cog"] = true;
     },
     "a.json: field \"output\": The creation option LEVEL=99 does not suit the cloud-optimised result: LEVEL takes "
     "a whole number from 1 to 12 with this compression."},
    {"CogNotAFlag", [](Json& j) { j["output"]["cog"] = "yes"; },
     "a.json: field \"output.cog\" must be true or false (write a cloud-optimised GeoTIFF)"},
    {"CriteriaNotAList", [](Json& j) { j["criteria"] = "slope"; },
     "a.json: field \"criteria\" must be a list of objects with \"descriptor\" and \"raster\""},
    {"RasterNotAText", [](Json& j) { j["criteria"][0]["raster"] = 7; },
     "a.json: field \"criteria[0].raster\" must be a text (the path of the criterion's raster)"},
    {"EmptyDescriptor", [](Json& j) { j["criteria"][0]["descriptor"] = ""; },
     "a.json: field \"criteria[0].descriptor\" is empty; give the criterion's name"},
    {"DescriptorWithTab", [](Json& j) { j["criteria"][0]["descriptor"] = "slope\tclass"; },
     "a.json: field \"criteria[0].descriptor\" holds a tab or a line break; the report cannot hold it, "
     "rename the criterion"},
    {"OneCriterion",
     [](Json& j) {
         // The second call removes what was the third criterion, which has moved up to index 1.
         // The judgements still name both removed criteria, so this also shows that the number of
         // criteria is checked before the pairs are resolved.
         j["criteria"].erase(1);
         j["criteria"].erase(1);
     },
     "a.json: \"criteria\" lists 1 criterion; an analysis needs 2 to 20"},
    {"TwentyOneCriteria",
     [](Json& j) {
         // One more than the limit of 20. The descriptors are all different, so that the count is
         // the complaint and not a duplicate.
         j["criteria"] = Json::array();
         for (int i = 0; i < 21; ++i) {
             j["criteria"].push_back({{"descriptor", "c" + std::to_string(i)}, {"raster", "c.tif"}});
         }
     },
     "a.json: \"criteria\" lists 21 criteria; an analysis needs 2 to 20"},
    {"DuplicateDescriptors", [](Json& j) { j["criteria"][2]["descriptor"] = "slope"; },
     "a.json: criteria[0] and criteria[2] have the same descriptor \"slope\"; give each criterion its own"},
    {"PairNamesNoCriterion", [](Json& j) { j["judgements"]["pairs"][0]["col"] = "Landuse"; },
     "a.json: judgements.pairs[0].col: \"Landuse\" is not the descriptor of any criterion"},
    {"PairAgainstItself", [](Json& j) { j["judgements"]["pairs"][0]["col"] = "slope"; },
     "a.json: judgements.pairs[0] judges \"slope\" against itself; a criterion always weighs 1 against "
     "itself, judge two different criteria"},
    {"PairTwice",
     [](Json& j) {
         // Names the two criteria of the first pair in reverse. A pair counts as the same in
         // either direction, although the values 3 and 2 would not even agree; the new entry is
         // number 3 because three pairs come before it.
         j["judgements"]["pairs"].push_back({{"row", "landuse"}, {"col", "slope"}, {"value", 2}});
     },
     "a.json: judgements.pairs[0] and judgements.pairs[3] both judge the pair (slope, landuse); keep one of them"},
    {"ZeroValue", [](Json& j) { j["judgements"]["pairs"][1]["value"] = 0; },
     "a.json: judgements.pairs[1].value: 0 is not a positive number; a judgement is a value of the 1 to 9 "
     "scale, its reciprocal, or a fraction such as \"1/3\""},
    {"NegativeValue", [](Json& j) { j["judgements"]["pairs"][1]["value"] = -4; },
     "a.json: judgements.pairs[1].value: -4 is not a positive number; a judgement is a value of the 1 to 9 "
     "scale, its reciprocal, or a fraction such as \"1/3\""},
    {"TextValue", [](Json& j) { j["judgements"]["pairs"][1]["value"] = "three"; },
     "a.json: judgements.pairs[1].value: \"three\" is not a positive number; a judgement is a value of the 1 "
     "to 9 scale, its reciprocal, or a fraction such as \"1/3\""},
    {"DivisionByZero", [](Json& j) { j["judgements"]["pairs"][1]["value"] = "1/0"; },
     "a.json: judgements.pairs[1].value: \"1/0\" is not a positive number; a judgement is a value of the 1 "
     "to 9 scale, its reciprocal, or a fraction such as \"1/3\""},
    {"NullValue", [](Json& j) { j["judgements"]["pairs"][1]["value"] = nullptr; },
     "a.json: judgements.pairs[1].value: null is not a positive number; a judgement is a value of the 1 to "
     "9 scale, its reciprocal, or a fraction such as \"1/3\""},
    {"MatrixTooManyRows",
     [](Json& j) {
         // The rows are too short as well, but the number of rows is reported first.
         j["judgements"] = {{"matrix", Json::parse("[[1],[1],[1],[1]]")}};
     },
     "a.json: \"judgements.matrix\" has 4 rows; it needs 3 rows, one per criterion"},
    {"MatrixRowTooLong",
     [](Json& j) {
         // A single row where three are needed, yet the excess value in it is what gets reported:
         // a matrix with missing rows does not fail on that account here. The cases below use this
         // to keep their matrices short.
         j["judgements"] = {{"matrix", Json::parse("[[1,2,3,4]]")}};
     },
     "a.json: \"judgements.matrix[0]\" has 4 values; it needs 3, one per criterion"},
    {"MatrixNegativeCell",
     [](Json& j) {
         j["judgements"] = {{"matrix", Json::parse("[[1,-2,3]]")}};
     },
     "a.json: judgements.matrix[0][1]: -2 is not a positive number; a judgement is a value of the 1 to 9 "
     "scale, its reciprocal, or a fraction such as \"1/3\""},
    {"MatrixDiagonalNotOne",
     [](Json& j) {
         // The diagonal is checked at its own position: row 1, column 1 holds 2. The first row is
         // valid, and the second may stop after the faulty cell.
         j["judgements"] = {{"matrix", Json::parse("[[1,2,3],[0.5,2]]")}};
     },
     "a.json: judgements.matrix[1][1] is 2; a criterion compared with itself is always 1"},
    {"MatrixCellAboveTheScale",
     [](Json& j) {
         // Positive, so it passes the test for sign and has to be stopped by the upper end of the
         // scale.
         j["judgements"] = {{"matrix", Json::parse("[[1,1e30,3]]")}};
     },
     "a.json: judgements.matrix[0][1]: 1e+30 is off Saaty's scale; a judgement lies from 1/9 to 9 (write a "
     "reciprocal such as \"1/9\" or 0.11)"},
    {"MatrixCellBelowTheScale",
     [](Json& j) {
         // 1/10 is 0.1, just below the lower end 1/9, about 0.111. The message repeats the
         // fraction as written, not its value.
         j["judgements"] = {{"matrix", Json::parse(R"([[1,"1/10",3]])")}};
     },
     "a.json: judgements.matrix[0][1]: \"1/10\" is off Saaty's scale; a judgement lies from 1/9 to 9 (write a "
     "reciprocal such as \"1/9\" or 0.11)"},
    {"DescriptorsDifferingOnlyByBlanks", [](Json& j) { j["criteria"][2]["descriptor"] = " slope\u00a0"; },
     "a.json: criteria[0] and criteria[2] have the same descriptor \" slope\u00a0\"; give each criterion its own"},
    {"DescriptorsDifferingOnlyByUnicodeForm",
     [](Json& j) {
         // The same word twice, once with a composed letter and once with a plain e followed by a
         // combining accent. They look alike on screen, so they count as one descriptor; the
         // message shows the later spelling unchanged.
         j["criteria"][0]["descriptor"] = "caf\u00e9";
         j["criteria"][2]["descriptor"] = "cafe\u0301";
     },
     "a.json: criteria[0] and criteria[2] have the same descriptor \"cafe\u0301\"; give each criterion its own"},
    {"DescriptorWithEscape", [](Json& j) { j["judgements"]["pairs"][0]["col"] = "\x1b[31mred"; },
     "a.json: judgements.pairs[0].col: \"\\x1b[31mred\" is not the descriptor of any criterion"},
    {"OutputNotAGeoTiff", [](Json& j) { j["output"]["raster"] = "out/suitability.png"; },
     "a.json: field \"output.raster\": 'out/suitability.png' does not end in .tif or .tiff; the result is a "
     "GeoTIFF, name it so"},
    {"OutputInAnArchive", [](Json& j) { j["output"]["report"] = "/vsizip/out.zip/r.txt"; },
     "a.json: field \"output.report\" is \"/vsizip/out.zip/r.txt\"; an output is a file in a folder, not a GDAL "
     "virtual path or a URL"},
    {"VersionNewerThanThisProgram", [](Json& j) { j["version"] = 2; },
     "a.json: the analysis file has version 2, newer than this program reads (up to 1); use a newer tavimo"},
    {"VersionNotAWholeNumber", [](Json& j) { j["version"] = "1"; },
     "a.json: field \"version\" must be a whole number from 1, the version of the analysis file"},
    {"GroupBesidePairs", [](Json& j) { j["judgements"]["group"] = Json::array(); },
     "a.json: \"judgements\" holds \"group\" beside \"pairs\" or \"matrix\"; give every person's judgements "
     "inside \"group\""},
    {"EmptyGroup",
     [](Json& j) {
         // An empty list is refused as such; it does not mean an analysis without judgements.
         j["judgements"] = {{"group", Json::array()}};
     },
     "a.json: \"judgements.group\" is empty; give one or more people, each an object with \"name\", optionally "
     "\"weight\", and \"pairs\" or \"matrix\""},
    {"PersonWithoutName",
     [](Json& j) {
         // The nested braces build a list with one object with one field: nlohmann turns a brace
         // list into an object when all its elements are pairs that begin with a text, and
         // otherwise into a list. Dropping a level would change the structure. The matrix is empty
         // too, but the missing name is reported first.
         j["judgements"] = {{"group", {{{"matrix", Json::array()}}}}};
     },
     "a.json: missing field \"judgements.group[0].name\""},
    {"PersonWithoutJudgements",
     [](Json& j) {
         // The suggested alternative is spelled with the full position as well, unlike the shorter
         // message for a single set of judgements above.
         j["judgements"] = {{"group", {{{"name", "Ann"}}}}};
     },
     "a.json: missing field \"judgements.group[0].pairs\" (or \"judgements.group[0].matrix\")"},
    {"PersonTwice",
     [](Json& j) {
         // Built before the assignment below, which replaces the pairs it copies.
         const Json ann = {{"name", "Ann"}, {"pairs", j["judgements"]["pairs"]}};
         j["judgements"] = {{"group", {ann, ann}}};
     },
     "a.json: judgements.group[0] and judgements.group[1] have the same name \"Ann\"; give each person their own"},
    {"PersonTwiceButForBlanksAndUnicodeForm",
     [](Json& j) {
         // Names of people follow the same rule as descriptors: surrounding blanks and the Unicode
         // form do not make them different.
         const Json jose = {{"name", "Jos\u00e9"}, {"pairs", j["judgements"]["pairs"]}};
         const Json joseAgain = {{"name", " Jose\u0301 "}, {"pairs", j["judgements"]["pairs"]}};
         j["judgements"] = {{"group", {jose, joseAgain}}};
     },
     "a.json: judgements.group[0] and judgements.group[1] have the same name \" Jose\u0301 \"; give each person "
     "their own"},
    {"PersonWeightZero",
     [](Json& j) {
         // Zero is refused, not read as a person whose voice does not count. The empty matrix
         // beside it is not what gets reported.
         j["judgements"] = {{"group", {{{"name", "Ann"}, {"weight", 0}, {"matrix", Json::array()}}}}};
     },
     "a.json: judgements.group[0].weight: 0 is not a positive number; a person's weight says how much their "
     "judgements count"},
    {"PersonsPairNamesNoCriterion",
     [](Json& j) {
         // Works on a copy, because the original pairs are overwritten when the group is put in
         // place. The resulting position joins both levels: person 0, pair 1.
         Json pairs = j["judgements"]["pairs"];
         pairs[1]["row"] = "soil";
         j["judgements"] = {{"group", {{{"name", "Ann"}, {"pairs", pairs}}}}};
     },
     "a.json: judgements.group[0].pairs[1].row: \"soil\" is not the descriptor of any criterion"},
    {"SensitivityNotAnObject", [](Json& j) { j["sensitivity"] = 1000; },
     "a.json: field \"sensitivity\" must be an object with optionally \"samples\", \"spread\", \"seed\", "
     "\"source\", \"threshold\" and \"outputs\""},
    {"SensitivityMisspelt",
     [](Json& j) {
         // An unknown field is an error even in an optional block; ignoring it would run the
         // analysis with the default number of samples and no hint of it.
         j["sensitivity"] = {{"sample", 10}};
     },
     "a.json: unknown field \"sensitivity.sample\"; the fields here are \"samples\", \"spread\", \"seed\", "
     "\"source\", \"threshold\" and \"outputs\""},
    {"SensitivityTooFewSamples",
     [](Json& j) {
         // One below the lower limit.
         j["sensitivity"] = {{"samples", 1}};
     },
     "a.json: field \"sensitivity.samples\" is 1; give a whole number from 2 to 100000"},
    {"SensitivityFractionalSpread",
     [](Json& j) {
         // Lies between 0 and 16, so it is refused for being a fraction; it must not be cut down
         // to 1.
         j["sensitivity"] = {{"spread", 1.5}};
     },
     "a.json: field \"sensitivity.spread\" is 1.5; give a whole number from 0 to 16"},
    {"SensitivityNegativeSeed",
     [](Json& j) {
         j["sensitivity"] = {{"seed", -3}};
     },
     "a.json: field \"sensitivity.seed\" is -3; give a whole number from 0 to 9223372036854775807"},
    // One range of seeds everywhere: QGIS's own reading once made a seed beyond 2^31 - 1 seed 0.
    {"SensitivitySeedBeyondTheRange",
     [](Json& j) {
         // 2^63, one above the largest seed. The U suffix is needed because the number does not
         // fit a signed 64-bit integer, and it lets the message show the value as written, not
         // wrapped to a negative one.
         j["sensitivity"] = {{"seed", 9223372036854775808U}};
     },
     "a.json: field \"sensitivity.seed\" is 9223372036854775808; give a whole number from 0 to 9223372036854775807"},
    {"SensitivityGroupSource",
     [](Json& j) {
         // "group" is a valid source in itself, but the base document holds plain pairs, so there
         // are no people to draw from.
         j["sensitivity"] = {{"source", "group"}};
     },
     "a.json: field \"sensitivity.source\" is \"group\", but this analysis has one set of judgements, not the "
     "judgements of a group; leave the field out or write \"judgements\""},
    {"SensitivityThresholdNotANumber",
     [](Json& j) {
         j["sensitivity"] = {{"threshold", "high"}};
     },
     "a.json: field \"sensitivity.threshold\" must be a number (the result value to exceed)"},
    {"SensitivityExceedanceWithoutThreshold",
     [](Json& j) {
         // The threshold and the exceedance map need each other. This case has the map without the
         // threshold and the next one the reverse; both are refused.
         j["sensitivity"] = {{"outputs", {{"exceedance", "p.tif"}}}};
     },
     "a.json: field \"sensitivity.outputs.exceedance\" needs a \"sensitivity.threshold\": the result value whose "
     "exceedance it maps"},
    {"SensitivityThresholdWithoutExceedance",
     [](Json& j) {
         j["sensitivity"] = {{"threshold", 3}};
     },
     "a.json: field \"sensitivity.threshold\" is given but no \"sensitivity.outputs.exceedance\" to map it in; "
     "add that output or leave the threshold out"},
    {"SensitivityUnknownMap",
     [](Json& j) {
         j["sensitivity"] = {{"outputs", {{"sd", "sd.tif"}}}};
     },
     "a.json: unknown field \"sensitivity.outputs.sd\"; the fields here are \"deviation\", \"sensitivity\" and "
     "\"exceedance\""},
};

// ValuesIn copies the table. The name of a case becomes part of the test's name, so new rows need
// a unique name of letters and digits.
INSTANTIATE_TEST_SUITE_P(Faults, AnalysisFileFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisFile, ReadsTheSensitivityBlockWithItsDefaults)
{
    auto document = threeCriteria();
    // No block means no sensitivity run, while the empty object set on the next line asks for one
    // with the defaults.
    EXPECT_FALSE(parse(document).sensitivity);
    document["sensitivity"] = Json::object();
    const analysis::Analysis defaults = parse(document);
    ASSERT_TRUE(defaults.sensitivity);
    EXPECT_EQ(defaults.sensitivity->samples, 1000);
    EXPECT_EQ(defaults.sensitivity->spread, 1);
    EXPECT_EQ(defaults.sensitivity->seed, 1u);
    EXPECT_FALSE(defaults.sensitivity->deviation);

    // All numbers differ from their defaults, so a field that is not read cannot go unnoticed. A
    // threshold comes with the exceedance output because neither is accepted alone.
    document["sensitivity"] = Json::parse(R"({"samples": 50, "spread": 2, "seed": 99, "source": "judgements",
        "threshold": 3.5, "outputs": {"deviation": "sd.tif", "sensitivity": "/maps/class.tif",
        "exceedance": "out/p.tif"}})");
    const analysis::Analysis given = parse(document);
    ASSERT_TRUE(given.sensitivity);
    EXPECT_EQ(given.sensitivity->samples, 50);
    EXPECT_EQ(given.sensitivity->spread, 2);
    EXPECT_EQ(given.sensitivity->seed, 99u);
    EXPECT_EQ(given.sensitivity->threshold, 3.5);
    EXPECT_EQ(given.sensitivity->deviation->path, "/work/study/sd.tif");
    EXPECT_EQ(given.sensitivity->deviation->field, "sensitivity.outputs.deviation");
    EXPECT_EQ(given.sensitivity->sensitivity->path, "/maps/class.tif");
    EXPECT_EQ(given.sensitivity->exceedance->path, "/work/study/out/p.tif");

    // The largest seed, as Processing and tavimo weights take it too.
    document["sensitivity"] = {{"seed", 9223372036854775807U}};
    // 2^63 - 1 is still accepted and must come back unrounded; a detour through double would turn
    // it into 2^63. The fault table refuses the next number up.
    EXPECT_EQ(parse(document).sensitivity->seed, 9223372036854775807U);
}

TEST(AnalysisFile, MalformedJsonNamesTheFileAndThePosition)
{
    try {
        // The stray brace is on the second line after two blanks, {"descriptor": "slope" and a
        // comma, which puts it at column 26. The part from "parse error" on is the JSON library's
        // wording, so another release of it may need a new expectation. The file name appears as
        // it was passed in, folder included.
        parseAnalysis("{\"criteria\": [\n  {\"descriptor\": \"slope\",}\n]}", "study/a.json", "/work");
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "study/a.json is not valid JSON: parse error at line 2, column 26: syntax error while "
                  "parsing object key - unexpected '}'; expected string literal");
    }
}

TEST(AnalysisFile, KeysGivenTwiceAreRefusedNamingTheKey)
{
    // Starts from text because a Json object cannot hold the same key twice. The first row cuts
    // off the closing brace and appends a second "output" before closing again; the second row
    // repeats a key one level down, where the message also names the enclosing object. That row
    // has no criteria or judgements either, so duplicates are reported before missing fields.
    const auto document = threeCriteria().dump();
    struct Row {
        std::string text;
        std::string message;
    };
    // The last "output" once won without a word.
    const Row rows[] = {
        {document.substr(0, document.size() - 1) + R"(,"output": {"raster": "other.tif"}})",
         "a.json: the key \"output\" is given twice; keep one of them"},
        {R"({"output": {"raster": "a.tif", "raster": "b.tif"}})",
         "a.json: the key \"raster\" is given twice in the object of \"output\"; keep one of them"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            parseAnalysis(row.text, "a.json", "/work");
            FAIL() << "accepted";
        } catch (const analysis::AnalysisError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

TEST(AnalysisFile, PairsNameCriteriaAfterTrimmingAndInComposedFormKeepingCase)
{
    auto document = threeCriteria();
    document["criteria"][0]["descriptor"] = "caf\u00e9";
    // Blanks around the name and a decomposed accent: both are evened out before the pair is
    // matched with the composed descriptor above. Letter case is not, as "Landuse" in the fault
    // table shows.
    document["judgements"]["pairs"][0]["row"] = " cafe\u0301 ";
    // This pair also names the criterion renamed above, so it has to change with it or the
    // document would be refused.
    document["judgements"]["pairs"][1]["col"] = "caf\u00e9";
    const auto analysis = parse(document);
    const auto& pairs = std::get<analysis::JudgementPairs>(analysis.judgements);
    EXPECT_EQ(pairs[0].row, 0u);
    EXPECT_EQ(pairs[1].col, 0u);
    EXPECT_EQ(analysis.criteria[0].descriptor, "caf\u00e9");
}

TEST(AnalysisFile, VirtualPathsAreKeptAsGdalSpellsThemWithARelativeArchiveResolved)
{
    struct Row {
        std::string written;
        std::string read;
    };
    // In the second row the archive crit.zip is relative, so it becomes /work/study/crit.zip and
    // is put after "/vsizip/", which gives the double slash; with ".." it becomes /work/crit.zip.
    // In the braced form the resolving happens inside the braces. Absolute archives, URLs and
    // /vsimem/ paths have nothing to resolve and stay as written.
    const Row rows[] = {
        {"/vsizip//abs/crit.zip/c_byte.tif", "/vsizip//abs/crit.zip/c_byte.tif"},
        {"/vsizip/crit.zip/c_byte.tif", "/vsizip//work/study/crit.zip/c_byte.tif"},
        {"/vsizip/../crit.zip/c_byte.tif", "/vsizip//work/crit.zip/c_byte.tif"},
        {"/vsizip/{sub/crit.zip}/c_byte.tif", "/vsizip/{/work/study/sub/crit.zip}/c_byte.tif"},
        {"/vsitar//vsicurl/https://example.invalid/c.tar/c.tif",
         "/vsitar//vsicurl/https://example.invalid/c.tar/c.tif"},
        {"/vsicurl/http://example.invalid/c.tif", "/vsicurl/http://example.invalid/c.tif"},
        {"/vsimem/c.tif", "/vsimem/c.tif"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        auto document = threeCriteria();
        document["criteria"][1]["raster"] = row.written;
        // Compared as strings because std::filesystem::path treats "//" and "/" as equal. The
        // second slash marks an absolute archive for GDAL, and a comparison of paths would not
        // notice its loss.
        EXPECT_EQ(parse(document).criteria[1].raster.path.string(), row.read);
    }
}

TEST(AnalysisFile, ReadsTheFileAndResolvesPathsFromItsFolder)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "analysis_file_test";
    // Does not fail when the folder is left over from an earlier run.
    std::filesystem::create_directories(folder);
    const auto file = folder / "study.json";
    // The temporary stream is closed when the statement ends, so the file is complete before it is
    // read.
    std::ofstream(file) << threeCriteria().dump(2);

    const auto analysis = readAnalysisFile(file.string());
    EXPECT_EQ(analysis.fileName, file.string());
    // Here the folder comes from the file's own path, where parseAnalysis has to be told it.
    EXPECT_EQ(analysis.criteria[0].raster.path, folder / "slope_r.tif");

    try {
        readAnalysisFile((folder / "missing.json").string());
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open the analysis file \"" + (folder / "missing.json").string() +
                                                 "\": No such file or directory");
    }
}

} // namespace
} // namespace tavimo::study

/*
 * Drives the `tavimo run` command in process: the tests write small GeoTIFF rasters and a JSON
 * analysis into a scratch folder, call runAnalysisCommand through run(), then compare exit status,
 * stdout, stderr and the files it produced with hand-worked or recomputed values. The RunCommand
 * fixture supplies a valid two-criteria analysis in m_analysis, which a test edits, writes out
 * with writeAnalysis() and runs. StandardisedRun builds on it with raw values that must be scored
 * first. Refusal tables go through expectRefusals(), which also needs the output folder to be
 * empty, so it has to come before a successful run in the same test. Two further tests stand
 * outside the fixture: one on the sample study from the source tree, one on the command's own
 * arguments.
 */
#include "cli/run_command.h"

#include "analysis/number_text.h"
#include "analysis/report_text.h"
#include "cli/subcommand.h"
#include "core/ahp.h"
#include "state/criterion_record.h"
#include "tests/gis/test_data.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <ogr_spatialref.h>
#include <sys/stat.h>
#include <optional>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace tavimo::cli {
namespace {

namespace fs = std::filesystem;
using gis::testing::Grid;
using Json = nlohmann::json;

// Opened in binary so that the report's "\r\n" line ends reach the comparison untouched. A file
// that cannot be opened yields an empty string rather than an error, so a check that some text is
// absent also passes when the file is missing.
std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns band 1 row by row from the top left, so in the 3 x 2 test grid index 4 is the middle of
// the bottom row. Cells are converted to double whatever type the file stores, and no-data cells
// come back as their stored value, which the callers have to recognise themselves.
std::vector<double> cellsOf(const fs::path& path)
{
    GDALAllRegister();
    // GDAL's own deleter for GDALDataset closes the file when the pointer goes out of scope,
    // including when one of the exceptions below is thrown.
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + path.string());
    }
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    std::vector<double> cells(static_cast<std::size_t>(width) * height);
    // The two zero spacings tell GDAL that the buffer is tightly packed, which matches a vector of
    // width * height doubles.
    if (dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height, GDT_Float64, 0,
                                            0, nullptr) != CE_None) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return cells;
}

// File names without their folder. Comparing the whole set, rather than testing for expected files
// one at a time, also catches leftovers such as temporary files or GDAL side files.
std::set<std::string> entriesOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct RunOutcome {
    // Holds -1 until run() stores the command's return value.
    int status = -1;
    std::string out;
    std::string err;
};

// Takes the arguments that follow `tavimo run`, without the program or subcommand name. The
// command writes to string streams instead of the terminal, so stdout and stderr can be compared
// separately and byte for byte, embedded NUL characters included.
RunOutcome run(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    RunOutcome result;
    result.status = runAnalysisCommand(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// What "Compute" makes of 3 entered for (slope, landuse) in step 2.
core::Vector twoCriteriaResult()
{
    // The reciprocal is 0.3333, the four-decimal text of the grid, not an exact 1/3. That shows in
    // the results: the principal eigenvalue is 1 + sqrt(3 * 0.3333) = 1.99995 less a trace, which
    // prints as 1.9999, the λmax the summary test expects. With an exact third it would be 2.
    core::Matrix matrix(2, 2);
    matrix(0, 0) = 1;
    matrix(0, 1) = 3;
    matrix(1, 0) = 0.3333;
    matrix(1, 1) = 1;
    core::Vector ahpResult;
    core::CalcAhpWeights(matrix, ahpResult);
    return ahpResult;
}

// Two integer criteria on a 3 x 2 grid, as step 1 would offer them, and the analysis file
// of the two-criteria example beside them.
class RunCommand : public testing::Test {
protected:
    // Lays out slope as 1 2 3 / 4 5 no-data and landuse as 5 4 3 / 2 1 1. At the last cell landuse
    // has a value and slope has none, so a no-data result there comes from slope alone. The two
    // rasters differ in cell type and no-data value, so a single shared no-data value would not
    // serve both.
    void SetUp() override
    {
        Grid slope;
        slope.type = GDT_Byte;
        slope.width = 3;
        slope.height = 2;
        slope.noData = 0;
        slope.cells = {1, 2, 3, 4, 5, 0};
        gis::testing::writeGeoTiff(file("slope_r.tif"), slope);
        Grid land = slope;
        land.type = GDT_Int16;
        land.noData = -9999;
        land.cells = {5, 4, 3, 2, 1, 1};
        gis::testing::writeGeoTiff(file("land_r.tif"), land);
        // Kept so that tests can derive further rasters with the same size, origin and cell size.
        // A raster on another grid is refused, as the "misaligned rasters" row shows.
        m_grid = slope;

        // The paths are relative and are resolved from the folder of the analysis file, which is
        // the scratch folder. Landuse against slope is not given; its value is derived as the
        // reciprocal of 3.
        m_analysis = Json::parse(R"({
          "criteria": [
            {"descriptor": "slope",   "raster": "slope_r.tif"},
            {"descriptor": "landuse", "raster": "land_r.tif"}
          ],
          "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
          "output": {"raster": "out/suitability.tif", "report": "out/suitability.txt",
                     "quicklook": "out/suitability.png"}
        })");
        // The command does not create missing output folders but refuses the run, so this one has
        // to exist beforehand.
        fs::create_directories(m_folder.path() / "out");
    }

    struct Refusal {
        const char* name;
        // Receives a copy of the valid analysis and makes one thing wrong in it, so the message
        // can be traced to that change.
        std::function<void(Json&)> spoil;
        std::string message; // after "tavimo run: <analysis file>: "
    };

    // Each spoilt analysis is refused with its message and status, and writes nothing.
    void expectRefusals(const std::vector<Refusal>& rows)
    {
        // Every row starts again from the unspoilt m_analysis and overwrites the same
        // analysis.json, so rows do not influence one another and may be reordered.
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            Json analysis = m_analysis;
            row.spoil(analysis);
            const auto analysisFile = writeAnalysis(analysis);
            const RunOutcome result = run({analysisFile});
            EXPECT_EQ(result.status, kExitUsageError);
            EXPECT_EQ(result.out, "");
            // The whole of stderr is compared, so a refusal must consist of one message without
            // extra warnings or notes.
            EXPECT_EQ(result.err, "tavimo run: " + analysisFile + ": " + row.message + "\n");
            // Looks at the output folder alone; input rasters and the analysis file lie beside it.
            // The check would fail if an earlier run in the same test had succeeded.
            EXPECT_TRUE(fs::is_empty(m_folder.path() / "out"));
        }
    }

    // An input path directly in the scratch folder. Like out(), it only builds the path and
    // creates nothing.
    std::string file(const std::string& name) const { return m_folder.file(name); }
    fs::path out(const std::string& name) const { return m_folder.path() / "out" / name; }

    // Replaces an existing file of that name and returns its path, ready to be passed to run().
    // Tests that run several analyses in turn therefore reuse one path, and the text of the
    // previous analysis is gone.
    std::string writeAnalysis(const Json& analysis, const std::string& name = "analysis.json") const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the command can open the file.
        std::ofstream(file(name)) << analysis.dump(2);
        return file(name);
    }

    // GoogleTest constructs a new fixture object for each test, so edits to m_analysis or m_grid
    // and files left in the folder do not carry over to the next test.
    gis::testing::ScratchFolder m_folder;
    Grid m_grid;
    Json m_analysis;
};

TEST_F(RunCommand, TwoCriteriaGiveTheWizardsReportAndTheWeightedSum)
{
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "");

    // What step 2 holds after 3 is entered for (slope, landuse), and what "Compute" makes of it.
    const analysis::GridTexts grid{{"", "slope", "landuse"}, {"slope", "1", "3"}, {"landuse", "0.3333", "1"}};
    // The expected report comes from the same formatter the command is compared with, fed with
    // independently prepared weights and grid texts. The literal text checked further down keeps
    // the test from resting on that formatter alone.
    const core::Vector ahpResult = twoCriteriaResult();
    const std::string expectedReport = analysis::formatReport(
        {{0, "slope", "slope_r"}, {1, "landuse", "land_r"}}, grid, ahpResult,
        [](double value) { return analysis::numberText(value, QLocale::c()).toStdString(); });
    const std::string report = contents(out("suitability.txt"));
    EXPECT_EQ(report, expectedReport);
    // Spells out the report up to its first row of asterisks, so a change of headings, tabs or
    // line ends fails here even if formatReport changes along with the command.
    EXPECT_EQ(report.substr(0, report.find("[*****")),
              "[Criteria & LayerSource (clsfd.)]\r\nslope\tslope_r\r\nlanduse\tland_r\r\n\r\n"
              "[Preference Matrix]\r\n\tslope\tlanduse\r\nslope\t1\t3\r\nlanduse\t0.3333\t1\r\n\r\n");

    // With weights 0.75 and 0.25 the five valid cells are 2, 2.5, 3, 3.5 and 4: the first is 0.75
    // * 1 + 0.25 * 5 = 2 and the fifth 0.75 * 5 + 0.25 * 1 = 4. These are the minimum and maximum
    // printed here.
    EXPECT_EQ(result.out, "slope: 0.7500\nlanduse: 0.2500\n\u03bbmax: 1.9999\nCR: 0.0000\n"
                          "Wrote " +
                              out("suitability.tif").string() +
                              " (minimum 2, maximum 4)\n"
                              "Wrote " +
                              out("suitability.txt").string() +
                              "\n"
                              "Wrote " +
                              out("suitability.png").string() + "\n");

    // The result is w0 * slope + w1 * landuse cell by cell; no-data where slope has none.
    const double w0 = ahpResult(core::weightIndex(2, 0));
    // Weights share the result vector with other values, so they are looked up through
    // weightIndex(number of criteria, criterion) rather than by a plain index.
    const double w1 = ahpResult(core::weightIndex(2, 1));
    const auto cells = cellsOf(out("suitability.tif"));
    const std::vector<double> slope = m_grid.cells;
    const std::vector<double> land = {5, 4, 3, 2, 1, 1};
    ASSERT_EQ(cells.size(), 6u);
    // Stops before the sixth cell, which is no-data and is checked on its own. The comparison
    // allows for float rounding because the raster holds Float32 values while the expected sum is
    // computed in double.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(cells[i], w0 * slope[i] + w1 * land[i]) << "cell " << i;
    }
    // A bound is enough to recognise the no-data value, which lies near the lowest Float32 value,
    // about -3.4e38, whereas the results here lie between 2 and 4.
    EXPECT_LT(cells[5], -3e38); // the output's no-data

    // 3 x 2 cells enlarged 86 times: red at the minimum (top left), green at the maximum
    // (the middle of the bottom row), white where the result is no-data (bottom right).
    QImage quicklook(QString::fromStdString(out("suitability.png").string()), "PNG");
    // 3 * 86 = 258 columns and 2 * 86 = 172 rows, so y = 171 is the last pixel row. Pixel x = 128
    // falls into column 128 / 86 = 1 and x = 257 into column 2, which makes the sampled pixels
    // cells 4 and 5 of the grid.
    ASSERT_EQ(quicklook.width(), 258);
    EXPECT_EQ(QColor(quicklook.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(quicklook.pixel(128, 171)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(quicklook.pixel(257, 171)), QColor(255, 255, 255));
}

// Runs the study twice into the same folder: first without the block to obtain a baseline report
// and quicklook, then with it. The baseline has to be read into memory before the second run,
// because --overwrite replaces both files.
TEST_F(RunCommand, ASensitivityBlockAddsTheMapsAndAReportSectionAfterTheOthers)
{
    ASSERT_EQ(run({"--quiet", writeAnalysis(m_analysis)}).status, kExitSuccess);
    const std::string reportWithout = contents(out("suitability.txt"));
    const QImage quicklookWithout(QString::fromStdString(out("suitability.png").string()), "PNG");

    // A given seed makes the sampled judgements repeatable, so the bounds below do not change from
    // one run to the next. The threshold of 3.4 is chosen so that the fourth cell lies above it in
    // some samples and below it in others.
    m_analysis["sensitivity"] = Json::parse(R"({"samples": 200, "seed": 5, "threshold": 3.4,
        "outputs": {"deviation": "out/sd.tif", "sensitivity": "out/class.tif", "exceedance": "out/p.tif"}})");
    const RunOutcome result = run({"--overwrite", writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "");
    // Ends in the middle of a number: the sampled mean is pinned to its first decimal only, since
    // the digits after it depend on the random draws.
    const std::string heading =
        "CR: 0.0000\n\nWeight uncertainty (200 samples, judgements moved up to 1 step along Saaty's scale, seed 5):\n"
        "slope: mean 0.7";
    EXPECT_NE(result.out.find(heading), std::string::npos) << result.out;
    for (const char* name : {"sd.tif", "class.tif", "p.tif"}) {
        EXPECT_NE(result.out.find("Wrote " + out(name).string() + "\n"), std::string::npos) << name;
    }

    // The report is today's, then the section.
    const std::string report = contents(out("suitability.txt"));
    // The baseline report must be an exact prefix of the new one. This is asserted first because
    // the section is then cut out by the baseline's length.
    ASSERT_EQ(report.substr(0, reportWithout.size()), reportWithout);
    const std::string section = report.substr(reportWithout.size());
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with". The same idiom appears in later tests where the end of a message is left
    // open.
    EXPECT_EQ(section.rfind("\r\n[weight uncertainty]\r\n200 samples, judgements moved up to 1 step along Saaty's "
                            "scale, seed 5\r\n\r\n[weight intervals: mean, 5 %, 95 %, share of samples with another "
                            "rank]\r\n0.7",
                            0),
              0u)
        << section;
    EXPECT_NE(section.find("\r\n[uncertainty maps]\r\nstandard deviation\tsd.tif\r\nmost sensitive criterion\t"
                           "class.tif\r\nshare above 3.4\tp.tif\r\n"),
              std::string::npos)
        << section;

    // Slope and landuse differ by 4, 2, 0, 2 and 4 in the first five cells, and the result
    // moves with that difference times the slope's weight.
    const auto deviation = cellsOf(out("sd.tif"));
    // A cell equals landuse + w * (slope - landuse), so its deviation is the deviation of w times
    // the absolute difference: 4 at the first cell, 2 at the second, 0 at the third. The lower
    // bound matters because a map of zeros would satisfy the proportions that follow.
    EXPECT_GT(deviation[0], 0.05);
    EXPECT_NEAR(deviation[0], 2 * deviation[1], 1e-6);
    EXPECT_NEAR(deviation[4], deviation[0], 1e-6);
    EXPECT_NEAR(deviation[2], 0, 1e-9);
    EXPECT_LT(deviation[5], -3e38);
    // Two criteria are always equally sensitive: the first is named, none where they agree.
    EXPECT_EQ(cellsOf(out("class.tif")), (std::vector<double>{1, 1, 0, 1, 1, 255}));
    // 4 and 2 give 2 + 2 w: above 3.4 only for samples whose slope weight is above 0.7.
    const auto exceedance = cellsOf(out("p.tif"));
    // If the judgement 3 moves no further than 2 or 4, the slope weight w stays between 2/3 and
    // 4/5. The first cell is 5 - 4w, at most 2.33, and the second 4 - 2w, at most 2.67, so neither
    // passes 3.4. The fifth is 1 + 4w, at least 3.67, so it passes in every sample. The fourth
    // runs from 3.33 to 3.6 and gives a share strictly between 0 and 1.
    EXPECT_EQ(exceedance[0], 0);
    EXPECT_EQ(exceedance[1], 0);
    EXPECT_GT(exceedance[3], 0.2);
    EXPECT_LT(exceedance[3], 0.9);
    EXPECT_EQ(exceedance[4], 1);

    // The quicklook draws the deviation beside the result; the class raster keeps its names.
    const QImage quicklook(QString::fromStdString(out("suitability.png").string()), "PNG");
    // More than twice the width leaves room for a second map and something beside it, while the
    // equal height shows that the maps stand next to each other and not one below the other.
    EXPECT_GT(quicklook.width(), 2 * quicklookWithout.width());
    EXPECT_EQ(quicklook.height(), quicklookWithout.height());
    // The side file class.tif.aux.xml belongs to the expected set: it carries the class names, as
    // the next check shows. The Float32 maps leave no such file.
    EXPECT_EQ(entriesOf(m_folder.path() / "out"),
              (std::set<std::string>{"suitability.tif", "suitability.txt", "suitability.png", "sd.tif", "class.tif",
                                     "class.tif.aux.xml", "p.tif"}));
    EXPECT_NE(contents(out("class.tif.aux.xml")).find("landuse"), std::string::npos);
}

// Slope and landuse both hold 3 at the third cell: a threshold of 3 is never exceeded
// there, whatever the samples' weights and their rounding.
TEST_F(RunCommand, AResultThatEqualsTheThresholdIsNeverAboveIt)
{
    // Only the exceedance map is requested, so the outputs of the block can be chosen singly. A
    // spread of 2 lets the judgement move up to two steps, which gives more varied weights than
    // the default of 1.
    m_analysis["sensitivity"] = Json::parse(R"({"samples": 300, "seed": 9, "spread": 2, "threshold": 3,
        "outputs": {"exceedance": "out/p.tif"}})");
    const RunOutcome result = run({"--quiet", writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    const auto exceedance = cellsOf(out("p.tif"));
    // The third cell is 3 * w + 3 * (1 - w), mathematically 3 for whatever w. Computed in floating
    // point the sum can land a hair above 3, and a plain comparison would then count that sample,
    // so the share must be exactly 0 and not merely small.
    EXPECT_EQ(exceedance[2], 0);
    EXPECT_GT(exceedance[4], 0.5); // 5 and 1: 1 + 4 w_slope, above 3 wherever slope weighs more
}

// The uncertainty maps and the class raster are stored as the result is: output.options reach
// them too, where they once went to the result alone (a 145 MB uncompressed class map beside a
// 1.9 MB result; a class raster always DEFLATE with overviews). The class maps keep their
// classes whole: a lossy codec becomes DEFLATE there.
TEST_F(RunCommand, TheUncertaintyMapsAndTheClassesAreStoredAsTheResultIs)
{
    // In the second row the value rasters are stored with LERC and an allowed error of 0.01, which
    // suits measured values but not class numbers. The two class maps are therefore expected as
    // DEFLATE there, while LZW, being lossless, is kept for them in the first row.
    const struct {
        std::vector<std::string> options;
        const char* maps;     // the result's, the deviation's and the exceedance's codec
        const char* classMap; // the most sensitive criterion's
    } rows[] = {
        {{"COMPRESS=LZW"}, "LZW", "LZW"},
        {{"COMPRESS=LERC", "MAX_Z_ERROR=0.01"}, "LERC", "DEFLATE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.maps);
        m_analysis["output"]["options"] = row.options;
        m_analysis["sensitivity"] = Json::parse(R"({"samples": 50, "threshold": 3,
            "outputs": {"deviation": "out/sd.tif", "sensitivity": "out/class.tif", "exceedance": "out/p.tif"}})");
        m_analysis["classes"] = Json::parse(R"({"method": "equal-interval", "count": 2, "labels": ["low", "high"],
            "raster": "out/classes.tif"})");
        // The second row writes to the paths the first row has already filled, so --overwrite is
        // required here.
        const RunOutcome result = run({"--quiet", "--overwrite", writeAnalysis(m_analysis)});
        ASSERT_EQ(result.status, kExitSuccess) << result.err;
        for (const auto& [name, codec] :
             {std::pair{"suitability.tif", row.maps}, std::pair{"sd.tif", row.maps}, std::pair{"p.tif", row.maps},
              std::pair{"class.tif", row.classMap}, std::pair{"classes.tif", row.classMap}}) {
            SCOPED_TRACE(name);
            GDALDatasetH map = GDALOpen(out(name).c_str(), GA_ReadOnly);
            ASSERT_NE(map, nullptr);
            // GDAL returns null when the file reports no compression. It is turned into an empty
            // string for the comparison, so an uncompressed raster shows up as a readable
            // mismatch.
            const char* compression = GDALGetMetadataItem(map, "COMPRESSION", "IMAGE_STRUCTURE");
            EXPECT_STREQ(compression ? compression : "", codec);
            GDALClose(map);
        }
    }
}

struct ExcludingCase {
    const char* name;
    const char* constraints;
    // Indices into the vector cellsOf() returns. They include the last cell when a constraint hits
    // it, although that cell has no slope and would have no result anyway.
    std::set<std::size_t> excluded; // cells, row by row from the top left
};

// The uncertainty maps leave out the cells the study excludes, as the result does: a deviation
// map valid where the result was not (98 % of the cells against 73 %) made excluded land look
// studied. The studied cells keep the plain study's values bit for bit, and so does a study
// whose exclusions leave nothing out; the most sensitive criterion tells excluded cells (254,
// as the class raster does) apart from those without a result (255). The sites' mean deviation
// is that of their own cells.
TEST_F(RunCommand, TheUncertaintyMapsLeaveOutTheExcludedCellsAsTheResultDoes)
{
    // Derived from the slope grid so that it lies on the same cells. The no-data value is removed
    // because 0 means "no water" here: with slope's no-data of 0 kept, the dry cells would count
    // as missing.
    Grid water = m_grid;
    water.noData.reset();
    water.cells = {0, 1, 0, 0, 0, 1}; // the last cell also has no slope
    gis::testing::writeGeoTiff(file("water.tif"), water);
    m_analysis["output"].erase("quicklook");
    m_analysis["sensitivity"] = Json::parse(R"({"samples": 200, "seed": 5, "threshold": 2.9,
        "outputs": {"deviation": "out/sd.tif", "sensitivity": "out/class.tif", "exceedance": "out/p.tif"}})");
    // With a lower bound of 0 and no minimum size, no studied cell is dropped from the sites,
    // since the results lie between 2 and 4. The sum over the sites at the end of the test relies
    // on this.
    m_analysis["sites"] = Json::parse(R"({"file": "out/sites.gpkg", "above": 0, "minimum_hectares": 0})");
    const char* const maps[] = {"sd.tif", "class.tif", "p.tif"};
    // Runs one analysis and returns its JSON summary. The status is checked with EXPECT because
    // ASSERT macros can only be used in functions returning void; a failed run therefore returns a
    // null value instead of trying to parse its output.
    const auto runStudy = [&](const Json& analysis) {
        const RunOutcome result = run({"--overwrite", "--format", "json", writeAnalysis(analysis)});
        EXPECT_EQ(result.status, kExitSuccess) << result.err;
        return result.status == kExitSuccess ? Json::parse(result.out) : Json();
    };
    // The run without constraints is the reference. Its maps are copied into memory because the
    // runs in the loop write to the same file names.
    runStudy(m_analysis);
    std::map<std::string, std::vector<double>> plain;
    for (const char* map : maps) {
        plain[map] = cellsOf(out(map));
    }
    EXPECT_EQ(contents(out("class.tif.aux.xml")).find("excluded"), std::string::npos);

    // Water holds only 0 and 1, so excluding the value 7 removes nothing. Slope above 3 hits the
    // cells with 4 and 5, indices 3 and 4. Slope has no value at index 5, so that constraint does
    // not exclude it there, whereas the water constraint does.
    const std::vector<ExcludingCase> cases = {
        {"nothing excluded", R"([{"raster": "water.tif", "values": [7]}])", {}},
        // Excluded wins over no-data at the last cell, as in the class raster.
        {"the water", R"([{"raster": "water.tif", "values": [1]}])", {1, 5}},
        {"steep slopes", R"([{"criterion": "slope", "above": 3}])", {3, 4}},
        {"both", R"([{"raster": "water.tif", "values": [1]}, {"criterion": "slope", "above": 3}])", {1, 3, 4, 5}},
    };
    for (const ExcludingCase& excluding : cases) {
        SCOPED_TRACE(excluding.name);
        Json analysis = m_analysis;
        analysis["constraints"] = Json::parse(excluding.constraints);
        const Json summary = runStudy(analysis);
        const auto result = cellsOf(out("suitability.tif"));
        const auto deviation = cellsOf(out("sd.tif"));
        const auto sensitivity = cellsOf(out("class.tif"));
        const auto exceedance = cellsOf(out("p.tif"));
        double deviationOfStudied = 0;
        for (std::size_t c = 0; c < result.size(); ++c) {
            SCOPED_TRACE("cell " + std::to_string(c));
            const bool excluded = excluding.excluded.count(c) > 0;
            // Valid results are at least 2 and no-data lies near -3.4e38, so a bound between the
            // two tells them apart without knowing the exact no-data value.
            const bool studied = result[c] > -1e38;
            EXPECT_EQ(studied, !excluded && c != 5);
            EXPECT_EQ(deviation[c] > -1e38, studied);
            EXPECT_EQ(exceedance[c] > -1e38, studied);
            // Cell 5 shows the order of precedence: it is 255 in the plain study, stays 255 when
            // only steep slopes are excluded, and becomes 254 when the water constraint covers it
            // as well.
            EXPECT_EQ(sensitivity[c], excluded ? 254 : plain["class.tif"][c]);
            if (studied) {
                // Compared exactly, not within a tolerance. Both studies use seed 5, and excluding
                // cells must not alter the draws or the arithmetic of the cells that remain.
                EXPECT_EQ(deviation[c], plain["sd.tif"][c]);
                EXPECT_EQ(exceedance[c], plain["p.tif"][c]);
                deviationOfStudied += deviation[c];
            }
        }
        // The name is expected in all four cases, including the one whose constraint matches no
        // cell: it depends on constraints being given, not on cells being excluded. The plain
        // study above has none and lacks the name.
        EXPECT_EQ(contents(out("class.tif.aux.xml")).find("excluded") != std::string::npos, true);
        // The sites cover every studied cell: their mean deviations add up to the studied cells'.
        double deviationOfSites = 0;
        for (const Json& site : summary["sites"]["found"]) {
            // A mean times its cell count restores the site's sum, so the sums can be added
            // whatever number of sites the studied cells form. The total must equal the one
            // gathered cell by cell from sd.tif.
            deviationOfSites += site["mean_deviation"].get<double>() * site["cells"].get<double>();
        }
        EXPECT_NEAR(deviationOfSites, deviationOfStudied, 1e-9);
    }
}

// An output's sidecar is part of it: a report there was lost when the class map's names were
// written beside it, though "Wrote" was printed for both; a stale one beside the result
// would lend it another reference system.
TEST_F(RunCommand, AnOutputsSidecarIsPartOfThatOutput)
{
    // Three runs in one test: an output named like another output's side file, a stale side file
    // from elsewhere, and the same stale file with --overwrite. Here the report is given the path
    // GDAL uses for the side file of cls.tif, that raster's name plus ".aux.xml".
    m_analysis["output"]["report"] = "out/cls.tif.aux.xml";
    m_analysis["output"].erase("quicklook");
    m_analysis["sensitivity"] = Json::parse(R"({"samples": 50, "outputs": {"sensitivity": "out/cls.tif"}})");
    const RunOutcome collided = run({writeAnalysis(m_analysis)});
    EXPECT_EQ(collided.status, 2);
    EXPECT_NE(collided.err.find(": sensitivity.outputs.sensitivity: has output.report as its side file, which GDAL "
                                "reads as part of this raster; give each output its own path"),
              std::string::npos)
        << collided.err;
    // The collision is found from the paths alone, before an output is created.
    EXPECT_EQ(entriesOf(m_folder.path() / "out"), std::set<std::string>{});

    m_analysis["output"]["report"] = "out/suitability.txt";
    m_analysis.erase("sensitivity");
    // Only the side file exists, not suitability.tif itself. A check for existing outputs that
    // looked at the raster path alone would let this run pass.
    std::ofstream(out("suitability.tif.aux.xml")) << "<PAMDataset><SRS>EPSG:4326</SRS></PAMDataset>\n";
    const RunOutcome refused = run({writeAnalysis(m_analysis)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("output.raster: \"" + out("suitability.tif.aux.xml").string() + "\" lies beside \"" +
                               out("suitability.tif").string() +
                               "\", and GDAL would read it as part of the new file; remove it, choose another path or "
                               "run with --overwrite to replace it"),
              std::string::npos)
        << refused.err;
    // The refused run must leave the user's file in place as well as write nothing of its own.
    EXPECT_EQ(entriesOf(m_folder.path() / "out"), std::set<std::string>{"suitability.tif.aux.xml"});

    const RunOutcome replaced = run({"--overwrite", "--quiet", writeAnalysis(m_analysis)});
    ASSERT_EQ(replaced.status, kExitSuccess) << replaced.err;
    // With --overwrite the stale side file is gone afterwards and not merely ignored, since GDAL
    // would otherwise read it together with the new raster.
    EXPECT_EQ(entriesOf(m_folder.path() / "out"), (std::set<std::string>{"suitability.tif", "suitability.txt"}));
}

TEST_F(RunCommand, AFullMatrixIsUsedAsWritten)
{
    // In a full matrix both halves come from the user. The report then shows the lower entry as
    // the text "1/3" that was written, whereas a judgement given as a pair gets a computed
    // reciprocal, shown as 0.3333.
    m_analysis["judgements"] = Json::parse(R"({"matrix": [[1, 3], ["1/3", 1]]})");
    const RunOutcome result = run({"--quiet", writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.out, "");
    const std::string report = contents(out("suitability.txt"));
    EXPECT_NE(report.find("\r\nlanduse\t1/3\t1\r\n"), std::string::npos) << report;
    // The report drops trailing zeros (0.75), while the terminal summary prints four decimals
    // (0.7500). The two formats are separate and both are pinned by tests.
    EXPECT_NE(report.find("[criteria weights]\r\n0.75\t(slope)\r\n0.25\t(landuse)\r\n"), std::string::npos) << report;
}

// Judgements that contradict each other: the summary names the pairs by their descriptors,
// as the wizard's grid does.
TEST_F(RunCommand, AnInconsistentAnalysisGetsTheChangesThatLowerItsRatio)
{
    m_analysis["criteria"].push_back(Json::parse(R"({"descriptor": "soil", "raster": "slope_r.tif"})"));
    // In a 3 x 3 matrix one judgement is consistent when it equals the product of the other two
    // along the detour. Slope to landuse over soil gives 3 * 3 = 9, which is on the scale, so CR
    // falls to 0. Landuse to soil over slope gives 5 * 3 = 15, and slope to soil over landuse
    // gives 1/5 * 1/3 = 1/15. Both are cut to the scale's ends, 9 and 1/9, which leaves a CR of
    // 0.028.
    m_analysis["judgements"] = Json::parse(R"({"matrix": [[1, "1/5", 3], [5, 1, "1/3"], ["1/3", 3, 1]]})");
    m_analysis["output"].erase("quicklook");
    const RunOutcome result = run({writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_NE(result.out.find("CR: 1.7673\n"
                              "(Revision of preference values is recommended if CR > 0.1)\n"
                              "Changes that lower CR most:\n"
                              "  slope vs landuse: 1/5 \u2192 9 (CR 1.767 \u2192 0.000)\n"
                              "  landuse vs soil: 1/3 \u2192 9 (CR 1.767 \u2192 0.028)\n"
                              "  slope vs soil: 3 \u2192 1/9 (CR 1.767 \u2192 0.028)\n"
                              "Wrote "),
              std::string::npos)
        << result.out;
    // The report stays as the wizard writes it: guidance is for the terminal.
    EXPECT_EQ(contents(out("suitability.txt")).find("\u2192"), std::string::npos);
}

// A group: 8 and 1/2, weighted 3 : 1, give 4; each is off the group's 4 : 1 by ln 2 and
// ln 8. The report is the wizard's report of the group matrix, then a section per person
// and the group's consensus; the summary names each person with their CR.
TEST_F(RunCommand, AGroupsReportAddsASectionPerPersonAfterTheWizardsSections)
{
    m_analysis["version"] = 1;
    // One person gives pairs and the other a full matrix, so both notations are combined in one
    // group. The weighted geometric mean is 8^(3/4) * (1/2)^(1/4) = 2^(9/4 - 1/4) = 4.
    m_analysis["judgements"] = Json::parse(R"({"group": [
        {"name": "Ann", "weight": 3, "pairs": [{"row": "slope", "col": "landuse", "value": 8}]},
        {"name": "Bo", "matrix": [[1, "1/2"], [2, 1]]}]})");
    const RunOutcome result = run({writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    // For two criteria the compatibility is the squared logarithm of the ratio to the group's
    // judgement: (ln 2)^2 = 0.4805 for Ann and (ln 8)^2 = 4.3241 for Bo. The consensus is their
    // weighted mean, (3 * 0.4805 + 4.3241) / 4 = 1.4414.
    EXPECT_NE(
        result.out.find("Judgements of 2 people, combined by the weighted geometric mean:\n"
                        "  Ann (weight 3): CR 0.0000, compatibility with the group 0.4805 (advised at most 0.31)\n"
                        "  Bo (weight 1): CR 0.0000, compatibility with the group 4.3241 (advised at most 0.31)\n"
                        "Group consensus (weighted mean compatibility, 0 when all agree): 1.4414\n"),
        std::string::npos)
        << result.out;

    const analysis::GridTexts grid{{"", "slope", "landuse"}, {"slope", "1", "4"}, {"landuse", "0.25", "1"}};
    // The wizard's report is rebuilt from the combined matrix of 4 and 0.25, as if one person had
    // entered it. The command's report must begin with exactly that text before the sections on
    // the people.
    core::Matrix matrix(2, 2);
    matrix(0, 0) = matrix(1, 1) = 1;
    matrix(0, 1) = 4;
    matrix(1, 0) = 0.25;
    core::Vector ahpResult;
    core::CalcAhpWeights(matrix, ahpResult);
    const std::string wizardReport = analysis::formatReport(
        {{0, "slope", "slope_r"}, {1, "landuse", "land_r"}}, grid, ahpResult,
        [](double value) { return analysis::numberText(value, QLocale::c()).toStdString(); });
    const std::string report = contents(out("suitability.txt"));
    ASSERT_EQ(report.substr(0, wizardReport.size()), wizardReport);
    // Each person's own weights follow from their own judgement: 8 : 1 gives 0.8889 and 0.1111,
    // and 1 : 2 gives 0.3333 and 0.6667. Ann's missing half is computed as 0.125, while Bo's "1/2"
    // appears as he wrote it.
    EXPECT_EQ(report.substr(wizardReport.size()),
              "\r\n[Judgements of Ann (weight 3)]\r\n\tslope\tlanduse\r\nslope\t1\t8\r\nlanduse\t0.125\t1\r\n"
              "[criteria weights]\r\n0.8889\t(slope)\r\n0.1111\t(landuse)\r\n[consistency ratio CR]\r\n0\r\n"
              "[geometric compatibility with the group]\r\n0.4805\t(advised at most 0.31)\r\n"
              "\r\n[Judgements of Bo (weight 1)]\r\n\tslope\tlanduse\r\nslope\t1\t1/2\r\nlanduse\t2\t1\r\n"
              "[criteria weights]\r\n0.3333\t(slope)\r\n0.6667\t(landuse)\r\n[consistency ratio CR]\r\n0\r\n"
              "[geometric compatibility with the group]\r\n4.3241\t(advised at most 0.31)\r\n"
              "\r\n[group consensus: weighted mean geometric compatibility]\r\n1.4414\r\n");
}

// A name is shown on the terminal escaped, as a descriptor is (ESC, NUL and U+202E would act
// on it there), and written into the report as given, as a descriptor is.
TEST_F(RunCommand, APersonsNameIsEscapedOnTheTerminalAndKeptInTheReport)
{
    m_analysis["version"] = 1;
    m_analysis["judgements"] = Json::parse(R"({"group": [
        {"name": "Ann\u001b[2J\u0000\u202etxt", "pairs": [{"row": "slope", "col": "landuse", "value": 8}]},
        {"name": "Bo", "matrix": [[1, "1/2"], [2, 1]]}]})");
    const RunOutcome result = run({writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\0'), std::string::npos) << result.out;
    // Escaping works on the UTF-8 bytes: U+202E is encoded as e2 80 ae and appears as three \x
    // groups, while the printable characters around it stay as they are.
    EXPECT_NE(result.out.find("  Ann\\x1b[2J\\x00\\xe2\\x80\\xaetxt (weight 1): CR 0.0000"), std::string::npos)
        << result.out;
    const std::string report = contents(out("suitability.txt"));
    // The length of 41 bytes has to be passed because the text contains a NUL, at which a plain C
    // string would end. If the wording changes, the count must change with it: 18 bytes up to
    // "Ann", 1 for ESC, 3 for "[2J", 1 for NUL, 3 for U+202E and 15 for the rest.
    EXPECT_NE(report.find(std::string("[Judgements of Ann\x1b[2J\0\xe2\x80\xaetxt (weight 1)]", 41)),
              std::string::npos);
}

// Only the weights' ratio counts, however large or small they are: a sum beyond the largest
// double once gave equal weights and a consensus of -nan, weights near the smallest one a
// consensus of 0.
TEST_F(RunCommand, AGroupsWeightsCountByTheirRatioAtAnyScale)
{
    m_analysis["version"] = 1;
    // All three pairs stand in the ratio 3 : 1. The first sums to 2e308, above the largest double
    // of about 1.8e308. The second consists of 3 and 1 times the smallest positive double, so
    // there is no room left for scaling down. The third is small but still has full precision.
    for (const auto& [ann, bo] : {std::pair{1.5e308, 5e307}, std::pair{1.5e-323, 5e-324}, std::pair{3e-300, 1e-300}}) {
        SCOPED_TRACE(std::to_string(ann));
        m_analysis["judgements"] = Json::parse(R"({"group": [
            {"name": "Ann", "pairs": [{"row": "slope", "col": "landuse", "value": 8}]},
            {"name": "Bo", "matrix": [[1, "1/2"], [2, 1]]}]})");
        m_analysis["judgements"]["group"][0]["weight"] = ann;
        m_analysis["judgements"]["group"][1]["weight"] = bo;
        const RunOutcome result = run({"--overwrite", writeAnalysis(m_analysis)});
        ASSERT_EQ(result.status, kExitSuccess) << result.err;
        // The figures are those of the weights 3 and 1 in the earlier group test. The printed
        // weight is left out of the comparison, as it differs from pair to pair.
        EXPECT_NE(result.out.find("CR 0.0000, compatibility with the group 0.4805 (advised at most 0.31)\n"),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("Group consensus (weighted mean compatibility, 0 when all agree): 1.4414\n"),
                  std::string::npos)
            << result.out;
        // The combined judgement is again 4, hence weights of 4/5 and 1/5. Equal weights for the
        // two people would give sqrt(8 * 1/2) = 2 and therefore 0.6667 and 0.3333.
        EXPECT_NE(contents(out("suitability.txt")).find("[criteria weights]\r\n0.8\t(slope)\r\n0.2\t(landuse)"),
                  std::string::npos);
    }
}

TEST_F(RunCommand, AJudgementAboveTheScaleCountsAsNineWithAWarning)
{
    // An off-scale pair does not stop the run. The value is replaced by 9 before the reciprocal is
    // taken, so the report shows 9 and 0.1111 and not 12 and 0.0833.
    m_analysis["judgements"]["pairs"][0]["value"] = 12;
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({"--quiet", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    // The warning is printed although --quiet is given: the option silences the summary on stdout,
    // not messages on stderr.
    EXPECT_EQ(result.err, "tavimo run: warning: " + analysisFile +
                              ": judgements.pairs[0] (slope, landuse): 12 lies above the scale's 9 and counts as 9\n");
    EXPECT_NE(contents(out("suitability.txt")).find("slope\t1\t9\r\nlanduse\t0.1111\t1\r\n"), std::string::npos);
}

TEST_F(RunCommand, ARerunIsRefusedUnlessAskedToOverwrite)
{
    const auto analysisFile = writeAnalysis(m_analysis);
    ASSERT_EQ(run({"--quiet", analysisFile}).status, kExitSuccess);
    const std::string firstReport = contents(out("suitability.txt"));
    const auto firstCells = cellsOf(out("suitability.tif"));

    // The judgement is changed so that old and new outputs can be told apart. With 5 the slope
    // weight becomes about 5/6 and the first cell drops from 2 to about 1.67.
    m_analysis["judgements"]["pairs"][0]["value"] = 5;
    // Written to the same path as before, so analysisFile stays valid for the two runs that
    // follow.
    writeAnalysis(m_analysis);
    const RunOutcome refused = run({analysisFile});
    EXPECT_EQ(refused.status, kExitUsageError);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tavimo run: " + analysisFile + ": output.raster: \"" + out("suitability.tif").string() +
                               "\" exists already; choose another path or run with --overwrite to replace it\n");
    // Report and raster must both still hold the first run's content: the refusal has to come
    // before an output is opened for writing.
    EXPECT_EQ(contents(out("suitability.txt")), firstReport);
    EXPECT_EQ(cellsOf(out("suitability.tif")), firstCells);

    const RunOutcome replaced = run({"--overwrite", "--quiet", analysisFile});
    ASSERT_EQ(replaced.status, kExitSuccess) << replaced.err;
    EXPECT_NE(contents(out("suitability.txt")), firstReport);
    EXPECT_NE(cellsOf(out("suitability.tif")), firstCells);
    // The same three names as after a first run, so replacing files leaves no backup or temporary
    // file behind.
    EXPECT_EQ(entriesOf(m_folder.path() / "out"),
              (std::set<std::string>{"suitability.tif", "suitability.txt", "suitability.png"}));
}

// A criterion from raw values: a slope in degrees (Float32) scored by a falling fuzzy
// membership onto 1..5, and land-use codes by a table, both in the pass that adds them.
class StandardisedRun : public RunCommand {
protected:
    void SetUp() override
    {
        // Must run first: it creates the land raster and fills m_grid and m_analysis, which the
        // lines below copy and edit.
        RunCommand::SetUp();
        Grid degrees = m_grid;
        degrees.type = GDT_Float32;
        degrees.noData = -9999;
        degrees.cells = {0, 7.5, 15, 22.5, 45, -9999};
        gis::testing::writeGeoTiff(file("slope_raw.tif"), degrees);
        // Only the raster and its scoring change. Descriptors and judgements stay, so the weights
        // are still those of twoCriteriaResult().
        m_analysis["criteria"][0]["raster"] = "slope_raw.tif";
        // The membership falls from 1 at 0 degrees to 0 at 30 and stays 0 beyond that. The range
        // maps it to 1 + 4 * membership: 22.5 degrees gives 7.5 / 30 = 0.25 and a score of 2, and
        // 45 degrees gives 1.
        m_analysis["criteria"][0]["standardise"] = Json::parse(
            R"({"fuzzy": {"shape": "linear", "falling": [0, 30]}, "range": [1, 5]})");
        // A row with "from" and "to" includes its lower bound and excludes its upper one, so the
        // code 4 matches no row and falls to "other", as does 5.
        m_analysis["criteria"][1]["standardise"] = Json::parse(
            R"({"reclass": {"table": [{"value": 1, "score": 5}, {"from": 2, "to": 4, "score": 3}], "other": 1}})");
    }
};

TEST_F(StandardisedRun, RawValuesAreScoredInTheSamePassAndTheReportSaysHow)
{
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({"--quiet", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "") << "both criteria end on 1..5";

    const core::Vector ahpResult = twoCriteriaResult();
    const double w0 = ahpResult(core::weightIndex(2, 0));
    const double w1 = ahpResult(core::weightIndex(2, 1));
    // Slope 0, 7.5, 15, 22.5, 45 has membership 1, 0.75, 0.5, 0.25, 0: scores 5, 4, 3, 2, 1.
    // Land use 5, 4, 3, 2, 1 scores 1 (other), 1 (4 is not below 4), 3, 3, 5.
    const std::vector<double> slopeScores = {5, 4, 3, 2, 1};
    const std::vector<double> landScores = {1, 1, 3, 3, 5};
    const auto cells = cellsOf(out("suitability.tif"));
    ASSERT_EQ(cells.size(), 6u);
    // The first cell is 0.75 * 5 + 0.25 * 1 = 4, where the raw values 0 and 5 would give 1.25, so
    // a sum taken over unscored values is caught at once.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(cells[i], w0 * slopeScores[i] + w1 * landScores[i]) << "cell " << i;
    }
    EXPECT_LT(cells[5], -3e38) << "no-data in the slope stays no-data";
    EXPECT_EQ(entriesOf(m_folder.path() / "out"),
              (std::set<std::string>{"suitability.tif", "suitability.txt", "suitability.png"}))
        << "no intermediate file";

    const std::string report = contents(out("suitability.txt"));
    const analysis::GridTexts grid{{"", "slope", "landuse"}, {"slope", "1", "3"}, {"landuse", "0.3333", "1"}};
    const std::string wizardReport = analysis::formatReport(
        {{0, "slope", "slope_raw"}, {1, "landuse", "land_r"}}, grid, ahpResult,
        [](double value) { return analysis::numberText(value, QLocale::c()).toStdString(); });
    // The full report is compared, not a part of it, so the preparation section must come last and
    // name the raster files with their extension, unlike the wizard's layer names above it.
    EXPECT_EQ(report, wizardReport + "\r\n[criteria preparation]\r\n"
                                     "slope\tslope_raw.tif\tfuzzy linear, falling 0 to 30, onto 1 to 5\r\n"
                                     "landuse\tland_r.tif\treclass: 1 -> 5; 2 to 4 -> 3; other -> 1\r\n");
}

// "round": the whole numbers a criterion layer of tavimo-map stores, computed in the pass.
TEST_F(StandardisedRun, RoundedScoresAreWholeNumbersInThePassAndTheReportSaysSo)
{
    // Widening the fall to 40 degrees produces scores that are not whole: 15 degrees gives 1 + 4 *
    // 25 / 40 = 3.5. With the fixture's 0 to 30 the scores are whole already and rounding would
    // have no visible effect.
    m_analysis["criteria"][0]["standardise"]["fuzzy"]["falling"] = Json::array({0, 40});
    m_analysis["criteria"][0]["standardise"]["round"] = true;
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({"--quiet", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;

    const core::Vector ahpResult = twoCriteriaResult();
    const double w0 = ahpResult(core::weightIndex(2, 0));
    const double w1 = ahpResult(core::weightIndex(2, 1));
    // Slope 0, 7.5, 15, 22.5, 45 scores 5, 4.25, 3.5, 2.75, 1 onto 1..5: rounded 5, 4, 4, 3, 1
    // (a half away from zero).
    const std::vector<double> slopeScores = {5, 4, 4, 3, 1};
    const std::vector<double> landScores = {1, 1, 3, 3, 5};
    const auto cells = cellsOf(out("suitability.tif"));
    ASSERT_EQ(cells.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Compared exactly, because rounded scores are small whole numbers without error of their
        // own. The result must be the double sum converted to float once; adding up in float could
        // differ in the last digit.
        EXPECT_EQ(cells[i], static_cast<float>(slopeScores[i] * w0 + landScores[i] * w1)) << "cell " << i;
    }
    EXPECT_LT(cells[5], -3e38) << "no-data in the slope stays no-data";
    EXPECT_NE(contents(out("suitability.txt"))
                  .find("slope\tslope_raw.tif\tfuzzy linear, falling 0 to 40, onto 1 to 5, rounded to whole "
                        "numbers\r\n"),
              std::string::npos);
}

TEST_F(StandardisedRun, CriteriaEndingOnDifferentScalesGetAWarning)
{
    // Without "range" a fuzzy membership keeps its own scale of 0 to 1, while landuse still ends
    // on 1 to 5. The run succeeds with a warning, since such a sum can be computed even though
    // slope hardly counts in it.
    m_analysis["criteria"][0]["standardise"].erase("range");
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({"--quiet", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "tavimo run: warning: " + analysisFile +
                              ": the standardised criteria end on different scales (slope 0..1, landuse 1..5); their "
                              "weighted sum mixes them: give each \"standardise\" the same scale, with \"range\" for "
                              "a fuzzy membership\n");
}

// The uncertainty maps of a standardised study are those of its scores, as its weighted sum is:
// the same maps as a study of the scores written out as rasters beforehand (a map made from
// the raw degrees would differ everywhere).
TEST_F(StandardisedRun, TheUncertaintyMapsAreMadeOfTheScores)
{
    Grid slopeScores = m_grid;
    slopeScores.type = GDT_Int16;
    slopeScores.noData = -9999;
    slopeScores.cells = {5, 4, 3, 2, 1, -9999};
    gis::testing::writeGeoTiff(file("slope_scores.tif"), slopeScores);
    Grid landScores = slopeScores;
    // The scores of the codes 5, 4, 3, 2, 1, 1 under the fixture's table, worked out by hand. The
    // last cell has a landuse score but no slope, so it must be no-data in both studies.
    landScores.cells = {1, 1, 3, 3, 5, 5};
    gis::testing::writeGeoTiff(file("land_scores.tif"), landScores);
    Json prescored = m_analysis;
    // Replaces the whole criterion object, so the prescored study has no "standardise" left and
    // its rasters are used as they are.
    prescored["criteria"][0] = Json::parse(R"({"descriptor": "slope", "raster": "slope_scores.tif"})");
    prescored["criteria"][1] = Json::parse(R"({"descriptor": "landuse", "raster": "land_scores.tif"})");
    // Both studies get the same number of samples and the same seed. Otherwise the maps would
    // differ by the random draws and the comparison would say nothing about the scoring.
    for (Json* analysis : {&m_analysis, &prescored}) {
        (*analysis)["sensitivity"] = Json::parse(R"({"samples": 200, "seed": 5, "threshold": 3.4,
            "outputs": {"deviation": "out/sd.tif", "sensitivity": "out/class.tif", "exceedance": "out/p.tif"}})");
    }
    // The reference run comes first and its maps are read before the second run replaces them
    // under the same names.
    ASSERT_EQ(run({"--quiet", writeAnalysis(prescored)}).status, kExitSuccess);
    std::vector<std::vector<double>> expected;
    for (const char* name : {"sd.tif", "class.tif", "p.tif"}) {
        expected.push_back(cellsOf(out(name)));
    }
    const RunOutcome result = run({"--quiet", "--overwrite", writeAnalysis(m_analysis)});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    const char* const names[] = {"sd.tif", "class.tif", "p.tif"};
    for (std::size_t map = 0; map < expected.size(); ++map) {
        SCOPED_TRACE(names[map]);
        const auto cells = cellsOf(out(names[map]));
        ASSERT_EQ(cells.size(), expected[map].size());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            EXPECT_NEAR(cells[c], expected[map][c], 1e-6) << "cell " << c;
        }
    }
    // Guards the comparison above: two studies whose maps were both zero would agree as well.
    EXPECT_GT(expected[0][0], 0.05) << "the scores differ by 4 at the first cell";
}

TEST_F(StandardisedRun, EveryFieldIsCheckedAndNamedBeforeACellIsRead)
{
    // Replaces the scoring of the second criterion, so the messages below name criteria[1]. The
    // rows hold this lambda by reference, which works because they are used before this function
    // returns.
    const auto standardise = [](Json& j, const char* text) { j["criteria"][1]["standardise"] = Json::parse(text); };
    // The messages are compared in full, so they also fix how positions are counted: field paths
    // such as table[0] start at 0, while "row 1" and "point 2" in the checks of the values start
    // at 1.
    const std::vector<Refusal> rows = {
        {"misspelt field", [](Json& j) { j["criteria"][1]["standardize"] = j["criteria"][1]["standardise"]; },
         "unknown field \"criteria[1].standardize\"; the fields here are \"descriptor\", \"raster\", \"slope\", "
         "\"distance\", \"resample\" and \"standardise\""},
        {"two methods",
         [&](Json& j) { standardise(j, R"({"piecewise": [[0, 1], [1, 2]], "reclass": {"table": []}})"); },
         "field \"criteria[1].standardise\" must hold exactly one of \"reclass\", \"fuzzy\" and \"piecewise\""},
        {"unknown shape", [&](Json& j) { standardise(j, R"({"fuzzy": {"shape": "cubic", "rising": [0, 1]}})"); },
         "field \"criteria[1].standardise.fuzzy.shape\" is \"cubic\"; write one of \"linear\", \"sigmoidal\" and "
         "\"j-shaped\""},
        {"no control points", [&](Json& j) { standardise(j, R"({"fuzzy": {"shape": "linear"}})"); },
         "missing field \"criteria[1].standardise.fuzzy.rising\" (or \"criteria[1].standardise.fuzzy.falling\")"},
        {"one control point", [&](Json& j) { standardise(j, R"({"fuzzy": {"shape": "sigmoidal", "rising": [3]}})"); },
         "field \"criteria[1].standardise.fuzzy.rising\" is [3]; give a list of two numbers (a and b, where the "
         "membership rises from 0 to 1)"},
        {"descending control points",
         [&](Json& j) { standardise(j, R"({"fuzzy": {"shape": "j-shaped", "rising": [5, 2]}})"); },
         "field \"criteria[1].standardise\": the rising control points must ascend: a = 5 is not below b = 2"},
        {"plateau reversed",
         [&](Json& j) { standardise(j, R"({"fuzzy": {"shape": "linear", "rising": [0, 5], "falling": [4, 8]}})"); },
         "field \"criteria[1].standardise\": the curve must rise before it falls: b = 5 is above c = 4"},
        {"range of a table",
         [&](Json& j) { standardise(j, R"({"reclass": {"table": [{"value": 1, "score": 2}]}, "range": [0, 1]})"); },
         "field \"criteria[1].standardise.range\" maps a fuzzy membership's 0 to 1 onto another scale; a table or "
         "a curve gives its scores as written, so leave it out"},
        {"row without score", [&](Json& j) { standardise(j, R"({"reclass": {"table": [{"value": 1}]}})"); },
         "missing field \"criteria[1].standardise.reclass.table[0].score\""},
        {"row with value and range",
         [&](Json& j) { standardise(j, R"({"reclass": {"table": [{"value": 1, "to": 3, "score": 2}]}})"); },
         "\"criteria[1].standardise.reclass.table[0]\" gives both \"value\" and a range; keep one of them"},
        {"empty range",
         [&](Json& j) { standardise(j, R"({"reclass": {"table": [{"from": 3, "to": 3, "score": 2}]}})"); },
         "field \"criteria[1].standardise\": row 1 is empty: from 3 is not below to 3"},
        {"other not a score",
         [&](Json& j) { standardise(j, R"({"reclass": {"table": [{"value": 1, "score": 2}], "other": "none"}})"); },
         "field \"criteria[1].standardise.reclass.other\" is \"none\"; give a number (a score, or \"nodata\")"},
        {"curve out of order", [&](Json& j) { standardise(j, R"({"piecewise": [[0, 1], [0, 2]]})"); },
         "field \"criteria[1].standardise\": the points must ascend in x: point 2 (x = 0) does not come after "
         "point 1 (x = 0)"},
        {"round not a flag", [&](Json& j) { standardise(j, R"({"piecewise": [[0, 1], [1, 2]], "round": "yes"})"); },
         "field \"criteria[1].standardise.round\" must be true or false (round each score to a whole number)"},
        {"point not a pair", [&](Json& j) { standardise(j, R"({"piecewise": [[0, 1], 5]})"); },
         "field \"criteria[1].standardise.piecewise[1]\" is 5; give a list of two numbers (x and its score)"},
    };
    expectRefusals(rows);
}

TEST_F(RunCommand, EveryRefusalNamesWhatIsWrongAndWritesNothing)
{
    // The slope grid with Float32 cells. Raw values of this type are accepted together with
    // "standardise", as the StandardisedRun tests show; without it a criterion must be a
    // classified integer raster.
    Grid floating = m_grid;
    floating.type = GDT_Float32;
    gis::testing::writeGeoTiff(file("float.tif"), floating);
    Grid coarse = m_grid;
    // Same origin size in cells but 20 m cells instead of 10 m, so the raster is readable and of
    // an accepted type and fails only the comparison of the grids.
    coarse.geoTransform = {100, 20, 0, 200, 0, -20};
    gis::testing::writeGeoTiff(file("coarse.tif"), coarse);
    const std::string folder = m_folder.path().string();
    // Shared parts of the messages on creation options. The second lists the options accepted for
    // an ordinary GeoTIFF, so adding an option to the command means extending this list too.
    const std::string suits =
        " does not suit the result, one band of Float32 values with no-data and a georeferencing: ";
    const std::string geoTiffTakes =
        "Leave it out; the result takes COMPRESS, PREDICTOR, ZLEVEL, ZSTD_LEVEL, LZMA_PRESET, MAX_Z_ERROR, "
        "NUM_THREADS, BIGTIFF, GEOTIFF_VERSION, TILED, BLOCKXSIZE and BLOCKYSIZE.";

    const std::vector<Refusal> rows = {
        {"missing raster", [](Json& j) { j["criteria"][1]["raster"] = "missing.tif"; },
         "criteria[1].raster: there is no raster \"" + folder +
             "/missing.tif\" (a relative path starts at the analysis file's folder)"},
        {"float raster", [](Json& j) { j["criteria"][1]["raster"] = "float.tif"; },
         "criteria[1].raster: \"" + folder +
             "/float.tif\" holds Float32 cells; a criterion must be an integer (classified) raster, reclassify it "
             "first"},
        {"misaligned rasters", [](Json& j) { j["criteria"][1]["raster"] = "coarse.tif"; },
         "the criteria rasters do not lie on one grid: landuse (coarse.tif) has 20 m cells, slope (slope_r.tif) has "
         "10 m cells."},
        {"incomplete judgements", [](Json& j) { j["judgements"]["pairs"] = Json::array(); },
         "judgements.pairs: the pair (slope, landuse) has no value; please check your preference matrix at "
         "position (1, 2)!"},
        {"judgement not positive", [](Json& j) { j["judgements"]["pairs"][0]["value"] = -3; },
         "judgements.pairs[0].value: -3 is not a positive number; a judgement is a value of the 1 to 9 scale, "
         "its reciprocal, or a fraction such as \"1/3\""},
        {"output folder missing", [](Json& j) { j["output"]["report"] = "nowhere/r.txt"; },
         "output.report: the folder \"" + folder + "/nowhere\" does not exist; create it or choose another path"},
        {"too few criteria", [](Json& j) { j["criteria"].erase(1); },
         "\"criteria\" lists 1 criterion; an analysis needs 2 to 20"},
        // Creation options that once lost the cells, the no-data or the georeferencing with exit 0,
        // failed after the work, or reached a server.
        {"a lossy codec", [](Json& j) { j["output"]["options"] = {"COMPRESS=JPEG"}; },
         "field \"output\": The creation option COMPRESS=JPEG does not suit the result: COMPRESS takes NONE, DEFLATE, "
         "LZW, ZSTD, LZMA, LERC, LERC_DEFLATE, LERC_ZSTD or PACKBITS: the result's values are kept whole, and JPEG, "
         "WEBP and the fax codecs are for 8-bit and 1-bit images."},
        {"the georeferencing in a side file", [](Json& j) { j["output"]["options"] = {"PROFILE=BASELINE"}; },
         "field \"output\": The creation option PROFILE=BASELINE" + suits +
             "it moves the georeferencing and the no-data value out of the file into a side file, which is not kept. " +
             geoTiffTakes},
        {"fewer bits than the cells hold", [](Json& j) { j["output"]["options"] = {"NBITS=16"}; },
         "field \"output\": The creation option NBITS=16" + suits +
             "it stores the cells with fewer bits than Float32 holds, losing values and the no-data cells. " +
             geoTiffTakes},
        {"a colour image's option", [](Json& j) { j["output"]["options"] = {"PHOTOMETRIC=YCBCR"}; },
         "field \"output\": The creation option PHOTOMETRIC=YCBCR" + suits +
             "it is for colour images; the result is one band of values. " + geoTiffTakes},
        {"a level off its range", [](Json& j) { j["output"]["options"] = {"ZLEVEL=99"}; },
         "field \"output\": The creation option ZLEVEL=99 does not suit the result: ZLEVEL takes a whole number from "
         "1 to 12."},
        {"a reprojection fetched from a server",
         [](Json& j) {
             // Asking for a cloud-optimised result selects a different list of accepted options,
             // which the end of this message spells out. The option must be turned down from its
             // name, before GDAL gets to see its value.
             j["output"]["options"] = {"TARGET_SRS=http://127.0.0.1:9/srs"};
             j["output"]["cog"] = true;
         },
         "field \"output\": The creation option TARGET_SRS=http://127.0.0.1:9/srs does not suit the cloud-optimised "
         "result, one band of Float32 values with no-data and a georeferencing: it reprojects the result off the "
         "criteria's grid. Leave it out; the cloud-optimised result takes COMPRESS, OVERVIEW_COMPRESS, LEVEL, "
         "PREDICTOR, OVERVIEW_PREDICTOR, MAX_Z_ERROR, NUM_THREADS, BIGTIFF, RESAMPLING, OVERVIEW_RESAMPLING, "
         "GEOTIFF_VERSION and BLOCKSIZE."},
    };
    expectRefusals(rows);
}

TEST_F(RunCommand, AFileThatIsNoJsonOrNoRasterIsRefusedWithTheReadersReason)
{
    // The text ends after 14 characters, inside the array, so the parser reports column 15. The
    // wording after "parse error" is that of the JSON library and may change when the library
    // does.
    std::ofstream(file("broken.json")) << "{\"criteria\": [";
    const RunOutcome malformed = run({file("broken.json")});
    EXPECT_EQ(malformed.status, kExitUsageError);
    EXPECT_EQ(malformed.err, "tavimo run: " + file("broken.json") +
                                 " is not valid JSON: parse error at line 1, column 15: syntax error while parsing "
                                 "value - unexpected end of input; expected '[', '{', or a literal\n");

    std::ofstream(file("text.tif")) << "not a raster";
    m_analysis["criteria"][0]["raster"] = "text.tif";
    const RunOutcome unreadable = run({writeAnalysis(m_analysis)});
    EXPECT_EQ(unreadable.status, kExitUsageError);
    // Only the start of the message is pinned. What follows the colon is the reason the raster
    // reader gives, which is not this command's wording.
    EXPECT_EQ(unreadable.err.rfind("tavimo run: " + file("analysis.json") +
                                       ": criteria[0].raster: Cannot open the raster \"" + file("text.tif") + "\": ",
                                   0),
              0u)
        << unreadable.err;
    EXPECT_TRUE(fs::is_empty(m_folder.path() / "out"));
}

TEST_F(RunCommand, AnalysisFilesThatAreNoTextFileOrComeFromAServerAreRefused)
{
    const std::string folder = m_folder.path().string();
    // Nothing writes to this pipe, so opening it for reading in the usual blocking way would wait
    // without end. The kind of file has to be found out before it is opened, or this test hangs.
    const std::string fifo = file("pipe.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte more than 4 MB of spaces before the object. Leading spaces are valid JSON, so the
    // size is what the refusal must rest on, not the syntax.
    std::ofstream(file("large.json")) << std::string(4u * 1024u * 1024u + 1u, ' ') << "{}";
    // The byte order mark ff fe followed by "{}" in UTF-16, two bytes per character. The length 6
    // is given explicitly because the zero bytes would otherwise end the string early.
    std::ofstream(file("utf16.json"), std::ios::binary) << std::string("\xff\xfe{\0}\0", 6);
    struct Row {
        std::string file;
        std::string message; // after "tavimo run: "
    };
    const std::vector<Row> rows = {
        {folder, "Cannot read the analysis file \"" + folder + "\": it is a folder, not a file"},
        {fifo, "Cannot read the analysis file \"" + fifo + "\": it is a named pipe (FIFO), not a file"},
        {"/dev/zero", "Cannot read the analysis file \"/dev/zero\": it is a device, not a file"},
        {file("large.json"), "Cannot read the analysis file \"" + file("large.json") +
                                 "\": it is larger than 4 MB, the most read from such a file; check that it is the "
                                 "right file"},
        {file("utf16.json"), "Cannot read the analysis file \"" + file("utf16.json") +
                                 "\": it is not a UTF-8 text file (it is UTF-16); save it as UTF-8"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // The path goes to the command directly and not through writeAnalysis(), since a folder, a
        // pipe or a device cannot be written as an analysis file.
        const RunOutcome result = run({row.file});
        EXPECT_EQ(result.status, kExitUsageError);
        EXPECT_EQ(result.err, "tavimo run: " + row.message + "\n");
    }

    // A raster GDAL would fetch is the user's call: refused before anything is opened.
    m_analysis["criteria"][1]["raster"] = "/vsicurl/http://127.0.0.1:9/land_r.tif";
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome remote = run({analysisFile});
    EXPECT_EQ(remote.status, kExitUsageError);
    EXPECT_EQ(remote.err, "tavimo run: " + analysisFile +
                              ": criteria[1].raster: \"/vsicurl/http://127.0.0.1:9/land_r.tif\" would be read over "
                              "the network, and network access is switched off for this run; allow it (tavimo run "
                              "--allow-network, or Processing's ALLOW_NETWORK) if you trust the analysis file and "
                              "the server\n");
    // Allowed, it is opened (and here fails as any unreachable raster does).
    const RunOutcome allowed = run({"--allow-network", analysisFile});
    EXPECT_EQ(allowed.status, kExitUsageError);
    // Only the absence of the network refusal is checked. The error that takes its place comes
    // from the failed connection and its wording may vary between systems.
    EXPECT_EQ(allowed.err.find("would be read over the network"), std::string::npos) << allowed.err;
    EXPECT_TRUE(fs::is_empty(m_folder.path() / "out"));
}

TEST_F(RunCommand, JudgementsOffTheScaleAreRefusedOrClampedLikeTheirMirror)
{
    // The two entries are exact mirrors of each other, so the matrix is reciprocal and only its
    // size is at fault. Here the value stops the run, whereas the off-scale pair further down is
    // cut to the scale with a warning.
    m_analysis["judgements"] = Json::parse(R"({"matrix": [[1, 1e30], [1e-30, 1]]})");
    auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome matrix = run({analysisFile});
    EXPECT_EQ(matrix.status, kExitUsageError);
    EXPECT_EQ(matrix.err, "tavimo run: " + analysisFile +
                              ": judgements.matrix[0][1]: 1e+30 is off Saaty's scale; a judgement lies from 1/9 to 9 "
                              "(write a reciprocal such as \"1/9\" or 0.11)\n");
    EXPECT_TRUE(fs::is_empty(m_folder.path() / "out"));

    // 1/20 for (slope, landuse) is 20 for (landuse, slope): both count as 9 the same way.
    m_analysis["judgements"] = Json::parse(R"({"pairs": [{"row": "landuse", "col": "slope", "value": "1/20"}]})");
    analysisFile = writeAnalysis(m_analysis);
    const RunOutcome pairs = run({"--quiet", analysisFile});
    ASSERT_EQ(pairs.status, kExitSuccess) << pairs.err;
    EXPECT_EQ(pairs.err, "tavimo run: warning: " + analysisFile +
                             ": judgements.pairs[0] (landuse, slope): 0.05 lies below the scale's 1/9 and counts as "
                             "1/9\n");
    // The same matrix rows as for a pair (slope, landuse) of 12: after clamping, the direction in
    // which the judgement was written makes no difference.
    EXPECT_NE(contents(out("suitability.txt")).find("slope\t1\t9\r\nlanduse\t0.1111\t1\r\n"), std::string::npos);
}

TEST_F(RunCommand, AMultiBandCriterionSaysWhichBandIsUsed)
{
    GDALAllRegister();
    {
        // The block ends before the command runs, which closes the dataset and writes it to disk.
        // Left open, the file could still be incomplete when the command reads it.
        auto* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
        std::unique_ptr<GDALDataset> bands(driver->Create(file("bands.tif").c_str(), 3, 2, 3, GDT_Byte, nullptr));
        ASSERT_TRUE(bands);
        // Size, position and reference system are taken from the slope grid, because a raster
        // without them would be refused as lying on another grid. Cell values are not set, as the
        // test looks at the note alone.
        auto geoTransform = m_grid.geoTransform;
        bands->SetGeoTransform(geoTransform.data());
        OGRSpatialReference reference;
        reference.SetFromUserInput(m_grid.spatialReference.c_str());
        bands->SetSpatialRef(&reference);
    }
    m_analysis["criteria"][1]["raster"] = "bands.tif";
    const auto analysisFile = writeAnalysis(m_analysis);
    const RunOutcome result = run({"--quiet", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    // Like a warning, the note reaches stderr despite --quiet. Field index and band number are
    // counted differently: criteria[1] is the second criterion, band 1 the first band.
    EXPECT_EQ(result.err, "tavimo run: note: " + analysisFile + ": criteria[1].raster: band 1 of 3 of \"" +
                              file("bands.tif") + "\" is used\n");
}

TEST_F(RunCommand, CellsThatCannotBeReadFailTheRunAndLeaveNothing)
{
    // A raster whose header is whole but whose cells were cut off: it passes every check
    // made before the first cell is read, and fails while the result is computed.
    Grid large = m_grid;
    // 90 000 cells rather than 6, so that the cells make up nearly the whole file and cutting it
    // to a third removes cell data while the header survives.
    large.width = 300;
    large.height = 300;
    large.cells.assign(300 * 300, 3);
    gis::testing::writeGeoTiff(file("large_slope.tif"), large);
    large.type = GDT_Int16;
    gis::testing::writeGeoTiff(file("large_land.tif"), large);
    fs::resize_file(file("large_land.tif"), fs::file_size(file("large_land.tif")) / 3);
    m_analysis["criteria"][0]["raster"] = "large_slope.tif";
    m_analysis["criteria"][1]["raster"] = "large_land.tif";

    const RunOutcome result = run({"--quiet", writeAnalysis(m_analysis)});
    // A status of its own for runs that fail during the computation, as opposed to the usage error
    // returned for what is found beforehand.
    EXPECT_EQ(result.status, kExitComputationError);
    // Which window fails depends on how the engine walks the raster; the message names it.
    EXPECT_EQ(result.err.rfind("tavimo run: Reading columns ", 0), 0u) << result.err;
    // R1 counts from 0, so it is the second criterion, the raster that was cut off.
    EXPECT_NE(result.err.find(" of R1 (large_land.tif): "), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with(" Nothing was written.\n")) << result.err;
    // The streamed part is evaluated only when the expectation fails, and then the folder has at
    // least one entry. On success begin() of the empty set is not dereferenced.
    EXPECT_TRUE(fs::is_empty(m_folder.path() / "out")) << *entriesOf(m_folder.path() / "out").begin();
}

struct Band {
    std::vector<double> cells;
    std::optional<double> noData;
};

// Reads the file twice, once for the cells and once for the no-data value. The second open is not
// checked for null because cellsOf() has already thrown if the raster cannot be opened.
Band bandOf(const fs::path& path)
{
    Band band{cellsOf(path), std::nullopt};
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    int hasNoData = 0;
    const double noData = dataset->GetRasterBand(1)->GetNoDataValue(&hasNoData);
    // GDAL returns a number even when the band has no no-data value, so the flag decides. Without
    // it, a real cell value could be taken for no-data.
    if (hasNoData) {
        band.noData = noData;
    }
    return band;
}

TEST(RunCommandSample, TheScoredSampleStudyIsTheWeightedSumOfTheSampleRasters)
{
    const char* sourceDir = std::getenv("TAVIMO_SOURCE_DIR");
    // Must stop the test here, since building a path from a null pointer is undefined.
    ASSERT_NE(sourceDir, nullptr) << "run through ctest, which names the source tree";
    const fs::path samples = fs::path(sourceDir) / "samples";
    gis::testing::ScratchFolder folder;
    // The sample study over its scored rasters, writing into the scratch folder instead of samples/.
    Json analysis = Json::parse(contents(samples / "scored.json"));
    for (auto& criterion : analysis["criteria"]) {
        // The copied analysis lies in the scratch folder, where relative raster paths would lead
        // nowhere, so they are made to start at the samples folder. The output paths stay relative
        // and thereby end up in the scratch folder.
        criterion["raster"] = (samples / criterion["raster"].get<std::string>()).string();
    }
    const auto analysisFile = folder.file("analysis.json");
    std::ofstream(analysisFile) << analysis.dump();

    // Three threads share the 400 x 300 cells, so the comparison below also covers how the pieces
    // of a parallel run are put together.
    const RunOutcome result = run({"--threads", "3", analysisFile});
    ASSERT_EQ(result.status, kExitSuccess) << result.err;
    EXPECT_EQ(result.err, "");

    // The grid step 2 holds for the sample's judgements, read as "Compute" reads it; the
    // criteria in the file's order: slope, land use, road access, flood safety, soil.
    const double grid[5][5] = {
        {1, 2, 2, 1, 3}, {0.5, 1, 0.5, 0.5, 2}, {0.5, 2, 1, 1, 2}, {1, 2, 1, 1, 3}, {0.3333, 0.5, 0.5, 0.3333333, 1}};
    core::Matrix matrix(5, 5);
    for (int i = 0; i < 5; ++i) {
        // The entries are copied as they stand, with 0.3333 in one place and 0.3333333 in another.
        // Evening them out would shift the weights the sample is compared with.
        for (int j = 0; j < 5; ++j) {
            matrix(i, j) = grid[i][j];
        }
    }
    core::Vector ahpResult;
    core::CalcAhpWeights(matrix, ahpResult);

    std::vector<Band> criteria;
    // The order must match the criteria in the analysis file, because the position k in this list
    // selects the weight.
    for (const char* name : {"slope.tif", "landuse.tif", "road_distance.tif", "river_distance.tif", "soil.tif"}) {
        criteria.push_back(bandOf(samples / name));
    }
    const auto cells = cellsOf(folder.path() / "suitability.tif");
    ASSERT_EQ(cells.size(), 400u * 300u);
    std::size_t noDataCells = 0;
    std::size_t wrongCells = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        double expected = 0;
        bool isNoData = false;
        for (int k = 0; k < 5; ++k) {
            const Band& band = criteria[static_cast<std::size_t>(k)];
            // One criterion without data makes the result no-data at that cell. The sum is still
            // accumulated but is then not used.
            isNoData = isNoData || (band.noData && band.cells[c] == *band.noData);
            expected += ahpResult(core::weightIndex(5, k)) * band.cells[c];
        }
        noDataCells += isNoData ? 1 : 0;
        // The result is stored as Float32, so the expected sum is converted the same way and a
        // relative difference of one millionth is allowed. Wrong cells are counted instead of
        // reported singly, which keeps a failure from printing up to 120 000 messages.
        const bool right = isNoData ? cells[c] < -3e38
                                    : std::fabs(cells[c] - static_cast<float>(expected)) <= 1e-6 * expected;
        wrongCells += right ? 0 : 1;
    }
    EXPECT_EQ(wrongCells, 0u);
    // Makes sure the no-data branch above was exercised at all.
    EXPECT_GT(noDataCells, 0u); // the reservoir and the gap in the soil survey
    for (const char* name : {"suitability.txt", "suitability.png"}) {
        EXPECT_TRUE(fs::exists(folder.path() / name)) << name;
    }
}

TEST(RunCommandUsage, HelpAndUsageErrors)
{
    const RunOutcome help = run({"--help"});
    EXPECT_EQ(help.status, kExitSuccess);
    // Help that was asked for goes to stdout with success, whereas the mistakes below print their
    // usage line to stderr.
    EXPECT_EQ(help.out, kRunHelp);

    const std::string usage =
        "\nUsage: tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet] [--allow-network] "
        "ANALYSIS.json (see 'tavimo run --help')\n";
    // None of the named files exists. The messages are about the arguments, so these have to be
    // checked before a file is opened. Both spellings of an option with a value, "--threads 0" and
    // "--threads=many", are covered, and the last row mixes them to show that they count as the
    // same option.
    const std::pair<std::vector<std::string>, std::string> rows[] = {
        {{}, "no analysis file given"},
        {{"a.json", "b.json"}, "one analysis file only; 'a.json' and 'b.json' were given"},
        {{"--fast", "a.json"}, "unknown option '--fast'"},
        {{"--threads", "0", "a.json"}, "--threads takes a whole number from 1 to 1024, not '0'"},
        {{"--threads=many", "a.json"}, "--threads takes a whole number from 1 to 1024, not 'many'"},
        {{"a.json", "--threads"}, "--threads needs a value"},
        {{"--format", "xml", "a.json"}, "unknown format 'xml'; use summary or json"},
        {{"a.json", "--format"}, "--format needs a value: summary or json"},
        {{"--format", "json", "--format=summary", "a.json"},
         "--format given twice ('json' and 'summary'); give it once"},
    };
    for (const auto& [args, message] : rows) {
        SCOPED_TRACE(message);
        const RunOutcome result = run(args);
        EXPECT_EQ(result.status, kExitUsageError);
        EXPECT_EQ(result.err, "tavimo run: " + message + usage);
    }
}

} // namespace
} // namespace tavimo::cli

// A study with exclusions and classes through the study runner: the reader's refusals naming
// their field, the excluded cells no-data in the result and told apart in the class raster,
// and a class raster, area table and report section that agree and add up to the grid.

#include "study/analysis_file.h"
#include "study/analysis_run.h"

#include "tests/gis/test_data.h"
#include "tests/study/study_outputs.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;

// Both tests build on one small study of two criteria, to which the fields under test are appended
// as JSON text; that text must start with a comma, as it goes in just before the closing brace.
// The refusal table goes no further than parseAnalysis, so its rasters need not exist. The other
// test writes real 3 x 3 rasters, checks the study, computes the weights, writes the outputs and
// reads them back. Its expected figures are worked out by hand from those nine cells, so changing
// a cell, a judgement or a break changes the raster counts, the table and the report together.
std::string studyWith(const std::string& extra)
{
    return R"({"criteria": [{"descriptor": "slope", "raster": "slope_r.tif"},
                            {"descriptor": "landuse", "raster": "land_r.tif"}],
               "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
               "output": {"raster": "result.tif", "report": "result.txt"})" +
           extra + "}";
}

// Only the reader runs, with "." as the folder, so a refusal has to come from the fields
// themselves and not from a file that cannot be opened. A study that parses yields "(no failure)",
// which matches no expected message.
std::string failureOf(const std::string& extra)
{
    try {
        parseAnalysis(studyWith(extra), "a.json", ".");
    } catch (const analysis::AnalysisError& error) {
        return error.what();
    }
    return "(no failure)";
}

TEST(DecisionFields, RefusesWhatCannotBeDoneNamingTheField)
{
    struct Case {
        const char* extra;
        // The whole message is compared, not just its beginning, so a change of wording in the
        // reader has to be made here too.
        const char* message;
    };
    // One break makes two classes, which is why "breaks": [2] calls for two labels and allows
    // "sites.class" up to 2. The limit of 250 classes keeps class numbers clear of 254 and 255,
    // the codes for excluded and no-data cells in the test below.
    const std::vector<Case> cases = {
        {R"(, "constraints": [{"raster": "water.tif", "criterion": "slope"}])",
         "a.json: field \"constraints[0]\" must be an object with one of \"raster\", \"criterion\" and \"features\""},
        {R"(, "constraints": [{"raster": "water.tif"}])",
         "a.json: field \"constraints[0]\" needs either \"values\" (the values to leave out) or \"range\" ([lowest, "
         "highest] to leave out)"},
        {R"(, "constraints": [{"raster": "water.tif", "range": [5, 2]}])",
         "a.json: field \"constraints[0].range\" must be [lowest, highest], the lowest first"},
        {R"(, "constraints": [{"criterion": "aspect", "above": 3}])",
         "a.json: field \"constraints[0].criterion\" names no criterion: \"aspect\""},
        {R"(, "constraints": [{"criterion": "slope", "abov": 3}])",
         "a.json: unknown field \"constraints[0].abov\"; the fields here are \"criterion\", \"above\", \"below\""},
        {R"(, "constraints": [{"features": "w.gpkg", "buffer": -5}])",
         "a.json: field \"constraints[0].buffer\" must not be negative (metres around the features)"},
        {R"(, "classes": {"method": "jenks", "count": 5, "raster": "c.tif"})",
         "a.json: field \"classes.method\" is \"jenks\"; write \"equal-interval\", \"quantile\" or \"natural-breaks\""},
        {R"(, "classes": {"method": "quantile", "count": 1, "raster": "c.tif"})",
         "a.json: field \"classes.count\" must be a whole number from 2 to 250"},
        {R"(, "classes": {"breaks": [3, 2], "raster": "c.tif"})",
         "a.json: field \"classes.breaks\" must ascend and make at most 250 classes"},
        {R"(, "classes": {"breaks": [2], "labels": ["low"], "raster": "c.tif"})",
         "a.json: field \"classes.labels\" must list 2 texts, one a class from the least suitable"},
        {R"(, "classes": {"breaks": [2]})", "a.json: missing field \"classes.raster\""},
        {R"(, "sites": {"file": "s.gpkg"})",
         "a.json: field \"sites\" finds the regions of a class, and there is no \"classes\"; add \"classes\" or "
         "give \"sites.above\", a score"},
        {R"(, "classes": {"breaks": [2], "raster": "c.tif"}, "sites": {"file": "s.gpkg", "class": 3})",
         "a.json: field \"sites.class\" must be a class from 1 to 2"},
        {R"(, "sites": {"file": "s.gpkg", "above": 3, "minimum_hectares": -1})",
         "a.json: field \"sites.minimum_hectares\" must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(failureOf(c.extra), c.message);
    }
}

TEST(DecisionStep, ExcludedCellsAreCountedApartAndTheTablesAgree)
{
    gis::testing::ScratchFolder folder;
    gis::testing::Grid slope; // 3 x 3 cells of 10 m
    slope.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // No-data is marked by value, and 5 occurs once in the slope raster, at index 4.
    slope.noData = 5; // the middle cell has no result
    gis::testing::Grid land = slope;
    // The copy took over the no-data value 5, and land use holds a 5 as well. Clearing it leaves
    // the slope as the sole source of the cell without a result; the water raster, copied next,
    // has none either.
    land.noData.reset();
    land.cells = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    gis::testing::Grid water = land;
    water.cells = {0, 0, 1, 0, 0, 1, 0, 0, 0};
    gis::testing::writeGeoTiff(folder.file("slope_r.tif"), slope);
    gis::testing::writeGeoTiff(folder.file("land_r.tif"), land);
    gis::testing::writeGeoTiff(folder.file("water.tif"), water);
    // "above" is strict: slope 9 in cell 8 is left out while slope 8 in cell 7 stays. The break at
    // 4 opens the upper class, so a score of 4 would count as "good". A cell is 100 m², or 0.01
    // ha, so a site needs at least two cells.
    const std::string extra = R"(, "constraints": [{"raster": "water.tif", "values": [1]},
                                                   {"criterion": "slope", "above": 8}],
                                  "classes": {"breaks": [4], "labels": ["poor", "good"], "raster": "classes.tif",
                                              "table": "areas.csv"},
                                  "sites": {"file": "sites.gpkg", "minimum_hectares": 0.02})";
    const CheckedAnalysis checked = checkAnalysis(parseAnalysis(studyWith(extra), folder.file("a.json"), folder.path()),
                                                  {}, false, {[](const std::string&) {}, [](const std::string&) {}});
    writeAnalysisOutputs(checked, computeWeights(checked.grid), OutputSettings{});

    // Cells 2, 5 (water) and 8 (slope 9 > 8) are excluded; cell 4 has no result.
    const std::vector<double> result = testing::rasterCells(folder.file("result.tif"));
    // In the result raster, excluded cells and the cell without data look alike, both holding a
    // huge negative no-data value. Only the class raster tells them apart.
    for (const std::size_t c : {2, 4, 5, 8}) {
        EXPECT_LT(result[c], -1e38) << c;
    }
    const std::vector<double> classes = testing::rasterCells(folder.file("classes.tif"));
    std::map<double, int> perClass;
    // Counts by cell value; a class that does not occur would read as 0 below.
    for (const double cell : classes) {
        ++perClass[cell];
    }
    EXPECT_EQ(classes[2], 254);
    EXPECT_EQ(classes[4], 255);
    EXPECT_EQ(perClass[254], 3);
    EXPECT_EQ(perClass[255], 1);
    // The weighted sum of slope (about 0.75) and land use (0.25) at cells 0, 1, 3, 6, 7: 3, 3.5,
    // 4.5, 6, 6.5: two below 4 and three from it.
    EXPECT_EQ(perClass[1], 2);
    EXPECT_EQ(perClass[2], 3);
    // Shares of the studied area leave out excluded and no-data cells, and shares of the grid do
    // not: class 1 has 2 of 5 cells, 40 %, and 2 of 9, 22.22 %. The counts 2 + 3 + 3 + 1 make up
    // the 9 cells.
    EXPECT_EQ(testing::fileText(folder.file("areas.csv")),
              "class,label,lower,upper,cells,hectares,percent_of_studied_area,percent_of_grid\n"
              "1,\"poor\",,4,2,0.0200,40.00,22.22\n"
              "2,\"good\",4,,3,0.0300,60.00,33.33\n"
              "254,excluded,,,3,0.0300,,33.33\n"
              "255,no data,,,1,0.0100,,11.11\n");
    const std::string report = testing::fileText(folder.file("result.txt"));
    // The site's mean is that of its three scores, (4.5 + 6 + 6.5) / 3 = 5.6667, and its best is
    // the 6.5 of cell 7, shown as 6.5001 because of the rounded mirror judgement.
    const std::string section = "\nSuitability classes (breaks, 2 classes; hectares of a grid in metres)\n"
                                "Class\tLabel\tFrom\tBelow\tCells\tHectares\t% of studied area\n"
                                "1\tpoor\t\t4\t2\t0.0200\t40.00\n"
                                "2\tgood\t4\t\t3\t0.0300\t60.00\n"
                                "Studied\t\t\t\t5\t0.0500\n"
                                "Excluded\t\t\t\t3\t0.0300\n"
                                "No data\t\t\t\t1\t0.0100\n"
                                "Grid\t\t\t\t9\t0.0900\n"
                                // The good cells 3, 6 and 7 join across their sides: one site.
                                "\nCandidate sites (1, class 2, at least 0.02 ha)\n"
                                "Rank\tHectares\tCells\tMean\tBest\n"
                                // (the mirror judgement 0.3333 tips the weights off 0.75 and 0.25)
                                "1\t0.0300\t3\t5.6667\t6.5001\n";
    // A report shorter than the section would make the subtraction below wrap round, so the test
    // stops here first. Comparing the tail also requires these tables to close the report.
    ASSERT_GE(report.size(), section.size());
    EXPECT_EQ(report.substr(report.size() - section.size()), section);
    EXPECT_EQ(fs::exists(folder.file("result.exclusions.tif")), false);
    EXPECT_TRUE(fs::exists(folder.file("sites.gpkg")));
}

} // namespace
} // namespace tavimo::study

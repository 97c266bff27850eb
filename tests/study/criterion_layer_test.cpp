// A criterion layer made from one raw source: its raw values by the study's own preparation,
// their histogram, the curve the preview draws, and the whole scores written as an integer
// raster on the grid exactly; a criterion read back from its fields as a file states them.

#include "analysis/criterion_fields.h"
#include "files/staged_file.h"
#include "study/criterion_layer.h"
#include "tests/gis/test_data.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;
using gis::testing::Grid;
using Scoring = analysis::CriterionScoring;

// Tests take a criterion from its fields to raw values and on to an integer score raster, checking
// each stage against an independent reading of the files. RawCriterionValues prepares the raw
// raster on a chosen grid; its histogram and writeScoreRaster then work from it, while scoresAt
// gives the scores the written cells are compared with. No-data is NaN in lists of values and a
// reserved number in rasters, so the tests convert between the two. The fixture registers GDAL's
// drivers and gives each test its own scratch folder.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A raster's first band with what identifies its grid. The values are doubles whatever the stored
// type, so Byte scores and Float32 slopes can be compared alike, while type keeps what the file
// really holds.
struct Cells {
    GDALDataType type = GDT_Unknown;
    std::optional<double> noData;
    std::array<double, 6> geoTransform{};
    std::vector<double> values;
};

// Reads through GDAL directly instead of the study's own code, so that the tests do not check the
// writer with itself. The drivers must be registered first, which the fixture's SetUp does. The
// dataset is closed on return and on a throw alike.
Cells cellsOf(const std::string& path)
{
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + path);
    }
    Cells cells;
    GDALRasterBand* band = dataset->GetRasterBand(1);
    cells.type = band->GetRasterDataType();
    // GDAL returns a number even when the band has no no-data value, so the flag decides whether
    // it is kept.
    int hasNoData = 0;
    const double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) {
        cells.noData = noData;
    }
    dataset->GetGeoTransform(cells.geoTransform.data());
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    cells.values.resize(static_cast<std::size_t>(width) * height);
    if (band->RasterIO(GF_Read, 0, 0, width, height, cells.values.data(), width, height, GDT_Float64, 0, 0, nullptr) !=
        CE_None) {
        throw std::runtime_error("cannot read " + path);
    }
    return cells;
}

// Membership rises from 0 at the interval's first value to 1 at its second, and the range maps
// that onto 1 to 5. The field is set because refusals quote it, as in 'field "standardise"'.
Scoring fuzzyOntoOneToFive(Scoring::Shape shape, Scoring::Interval rising)
{
    Scoring scoring;
    scoring.field = "standardise";
    scoring.method = Scoring::Method::Fuzzy;
    scoring.shape = shape;
    scoring.rising = rising;
    scoring.range = Scoring::Interval{1, 5};
    return scoring;
}

// Each pair is a raw value and its score, not a range, although the type is Interval. The scores
// are used as given, with no membership or range between.
Scoring piecewise(std::vector<Scoring::Interval> points)
{
    Scoring scoring;
    scoring.field = "standardise";
    scoring.method = Scoring::Method::Piecewise;
    scoring.points = std::move(points);
    return scoring;
}

// Google Test builds a new fixture for each test, so a file written by one test is not there for
// another. Registering the drivers again in each SetUp does no harm.
class CriterionLayer : public testing::Test {
protected:
    void SetUp() override { GDALAllRegister(); }

    std::string file(const std::string& name) const { return m_folder.file(name); }

    // 6 x 5 cells of 10 m, rising eastwards by 0, 1, 3, 6, 10, 15 m a column: slopes from 0 to
    // about 30°, a no-data cell in the middle.
    std::string writeDem()
    {
        // The origin has fractions of a metre, so an output grid snapped to whole metres would
        // fail the exact geotransform comparisons. Each row lies 0.5 m above the one before it,
        // which adds a slight slope along the columns.
        Grid dem;
        dem.width = 6;
        dem.height = 5;
        dem.type = GDT_Float32;
        dem.geoTransform = {500000.5, 10, 0, 6653000.25, 0, -10};
        dem.noData = -9999;
        const double heights[] = {0, 1, 3, 6, 10, 15};
        for (int j = 0; j < dem.height; ++j) {
            for (const double height : heights) {
                dem.cells.push_back(height + 0.5 * j);
            }
        }
        // Index 14 is row 2, column 2, counted from 0 in rows of six: 2 * 6 + 2. The slope test
        // looks for no-data at this same index.
        dem.cells[14] = -9999;
        return gis::testing::writeGeoTiff(file("dem.tif"), dem);
    }

    // The first string is the field the raster came from, the part that refusals name; the path
    // follows twice.
    analysis::AnalysisCriterion slopeOf(const std::string& dem) const
    {
        analysis::AnalysisCriterion criterion;
        criterion.source = analysis::CriterionSource::Slope;
        criterion.raster = {"slope.dem", dem, dem};
        return criterion;
    }

    gis::testing::ScratchFolder m_folder;
};

// The type must hold the rounded scores and still leave one number free for no-data: 255 in a
// Byte, the lowest value in Int16 and Int32. A score that lands on the reserved number therefore
// moves the raster up to the next type.
TEST_F(CriterionLayer, ScoresAreStoredInTheSmallestIntegerTypeThatHoldsThemWithNoDataBeyond)
{
    struct Row {
        const char* name;
        Scoring scoring;
        ScoreStorage::Type type;
        std::int64_t noData;
    };
    Scoring reversed = fuzzyOntoOneToFive(Scoring::Shape::Linear, {0, 1});
    // The range runs downwards, so the highest score is its first number. It rounds to 254, which
    // is the last value a Byte can hold beside its no-data.
    reversed.range = Scoring::Interval{254.4, 0};
    Scoring table;
    table.method = Scoring::Method::Reclass;
    // The NaN score stands for no-data and must not count as a score when the type is chosen. What
    // remains is 3 and the -4 of "other", and the negative one rules out Byte.
    table.table = {{1.0, std::nullopt, std::nullopt, 3}, {2.0, std::nullopt, std::nullopt, kNaN}};
    table.other = -4;
    const Row rows[] = {
        {"1 to 5", fuzzyOntoOneToFive(Scoring::Shape::Sigmoidal, {0, 10}), ScoreStorage::Type::Byte, 255},
        {"0 to 1 membership",
         [] {
             Scoring s = fuzzyOntoOneToFive(Scoring::Shape::Linear, {0, 1});
             // Without a range the scores are the membership itself, from 0 to 1.
             s.range.reset();
             return s;
         }(),
         ScoreStorage::Type::Byte, 255},
        {"a reversed range, 254.4 rounding to 254", reversed, ScoreStorage::Type::Byte, 255},
        {"254.5 rounds to 255, the Byte's no-data", piecewise({{0, 0}, {1, 254.5}}), ScoreStorage::Type::Int16, -32768},
        {"a negative score of a table", table, ScoreStorage::Type::Int16, -32768},
        {"-32767 to 32767", piecewise({{0, -32767}, {1, 32767}}), ScoreStorage::Type::Int16, -32768},
        {"beyond Int16", piecewise({{0, 0}, {1, 40000}}), ScoreStorage::Type::Int32,
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScoreStorage storage = scoreStorageOf(row.scoring, "slope");
        EXPECT_EQ(storage.type, row.type);
        EXPECT_EQ(storage.noData, row.noData);
    }
    try {
        // 3e9 is above 2147483647, the largest Int32, so no integer type is left and the scoring
        // is refused instead of being clipped.
        scoreStorageOf(piecewise({{0, 0}, {1, 3e9}}), "slope");
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "slope: field \"standardise\" gives scores from 0 to 3000000000, beyond what an integer raster "
                  "holds; choose scores between -2147483647 and 2147483647");
    }
}

TEST_F(CriterionLayer, TheCurveOfThePreviewIsThePassesRoundedWhereAsked)
{
    Scoring scoring = fuzzyOntoOneToFive(Scoring::Shape::Linear, {0, 8});
    const std::vector<double> x = {-1, 0, 1, 3, 4, 8, 9, kNaN};
    const std::vector<double> exact = scoresAt(scoring, x, "slope");
    // Between 0 and 8 the score is 1 + 4 * x / 8, so x = 3 gives 2.5, and values outside are held
    // at 1 and 5. These numbers are exact in binary, which permits EXPECT_EQ. The NaN at the end
    // of x has no entry here and is checked separately.
    const std::vector<double> expected = {1, 1, 1.5, 2.5, 3, 5, 5};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(exact[i], expected[i]) << "x = " << x[i];
    }
    EXPECT_TRUE(std::isnan(exact.back())) << "no-data stays no-data";
    scoring.round = true;
    // The unrounded scores are 1.5, 2.5 and 3. The 2.5 is the telling one: rounding halves to even
    // would give 2, not 3.
    EXPECT_EQ(std::vector<double>(scoresAt(scoring, {1, 3, 4}, "slope")), (std::vector<double>{2, 3, 3}))
        << "halves away from zero";

    // The interval now descends from 8 to 0. The preview must refuse it with the field and both
    // numbers instead of drawing a curve.
    scoring.rising = Scoring::Interval{8, 0};
    try {
        scoresAt(scoring, x, "slope");
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "slope: field \"standardise\": the rising control points must ascend: a = 8 is not below b = 0");
    }
}

// The slope of a terrain model on its own grid, scored 1..5 and rounded: the integer raster
// holds the rounded scores of GDAL's slope cell for cell, the DEM's no-data as its own, on
// the DEM's geotransform to the bit.
TEST_F(CriterionLayer, ASlopeIsScoredIntoAnIntegerRasterOnTheDemsGridExactly)
{
    const std::string dem = writeDem();
    // The DEM is both the source of the slope and the raster that sets the grid, so the cells of
    // raw values, scores and DEM correspond by index.
    const RawCriterionValues values(slopeOf(dem), dem, m_folder.path(), "dem");
    const Cells slopes = cellsOf(values.file());
    const algebra::ValueHistogram histogram = values.histogram(10);
    ASSERT_EQ(histogram.counts.size(), 10u);
    std::uint64_t counted = 0;
    for (const auto count : histogram.counts) {
        counted += count;
    }
    std::size_t valid = 0;
    double lowest = 1e300;
    for (const double slope : slopes.values) {
        // No-data is compared exactly, as both numbers come from the same file. If the raster
        // declared none, the optional would be empty and each cell would count as valid.
        if (slope != slopes.noData) {
            ++valid;
            lowest = std::min(lowest, slope);
        }
    }
    EXPECT_EQ(counted, valid) << "every slope counted once, the highest too, no-data not";
    EXPECT_NEAR(histogram.low, lowest, 1e-6);

    const Scoring scoring = fuzzyOntoOneToFive(Scoring::Shape::Sigmoidal, {0, 30});
    writeScoreRaster(values, scoring, file("slope_scores.tif"), false);
    const Cells scores = cellsOf(file("slope_scores.tif"));
    EXPECT_EQ(scores.type, GDT_Byte);
    EXPECT_EQ(scores.noData, 255);
    EXPECT_EQ(scores.geoTransform, cellsOf(dem).geoTransform);
    Scoring rounded = scoring;
    // The writer was given a scoring that does not ask for rounding, yet it stores integers. The
    // expected scores therefore need rounding switched on to match.
    rounded.round = true;
    std::vector<double> raw = slopes.values;
    for (double& slope : raw) {
        // scoresAt knows no-data as NaN, so the file's no-data number must be replaced first or it
        // would be scored as a very low slope.
        slope = slope == slopes.noData ? kNaN : slope;
    }
    const std::vector<double> expected = scoresAt(rounded, raw, "dem");
    ASSERT_EQ(scores.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scores.values[i], std::isnan(expected[i]) ? 255 : expected[i]) << "cell " << i;
    }
    EXPECT_EQ(scores.values[14], 255) << "the DEM's no-data";
}

TEST_F(CriterionLayer, AnExistingFileIsKeptUnlessReplacingIsAskedAndACancelLeavesNothing)
{
    const std::string dem = writeDem();
    const RawCriterionValues values(slopeOf(dem), dem, m_folder.path(), "dem");
    const Scoring scoring = piecewise({{0, 1}, {30, 9}});
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the writer meets the file. It is not a raster, which makes any overwriting easy to see.
    std::ofstream(file("taken.tif")) << "mine";
    EXPECT_THROW(writeScoreRaster(values, scoring, file("taken.tif"), false), files::FileError);
    std::ifstream kept(file("taken.tif"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
    writeScoreRaster(values, scoring, file("taken.tif"), true);
    EXPECT_EQ(cellsOf(file("taken.tif")).type, GDT_Byte);

    // A progress callback that returns false stops the pass, and this surfaces as EngineCancelled.
    // Afterwards nothing may exist under the output's name.
    EXPECT_THROW(writeScoreRaster(values, scoring, file("cancelled.tif"), false, [](double) { return false; }),
                 algebra::EngineCancelled);
    EXPECT_FALSE(fs::exists(file("cancelled.tif")));
}

// A distance has no grid of its own, so it takes the one of the raster passed in, here the DEM.
// The track runs at x = 500005.5, the centre of the first column (500000.5 + 5), so that column is
// at distance 0 and the sixth is 5 * 10 m = 50 away.
TEST_F(CriterionLayer, ADistanceIsPreparedOnTheGridOfTheRasterChosen)
{
    const std::string dem = writeDem();
    std::ofstream(file("roads.geojson"))
        << R"({"type": "FeatureCollection", "crs": {"type": "name", "properties": {"name": "EPSG:32633"}},
              "features": [{"type": "Feature", "properties": {"kind": "track"}, "geometry": {"type": "LineString",
              "coordinates": [[500005.5, 6653000], [500005.5, 6652950]]}}]})";
    analysis::AnalysisCriterion criterion;
    criterion.source = analysis::CriterionSource::Distance;
    criterion.raster = {"distance.features", file("roads.geojson"), file("roads.geojson")};
    criterion.where = "kind = 'track'";
    const RawCriterionValues values(criterion, dem, m_folder.path(), "roads");
    const Cells distances = cellsOf(values.file());
    EXPECT_EQ(distances.geoTransform, cellsOf(dem).geoTransform);
    EXPECT_EQ(distances.values[0], 0) << "the track's column";
    EXPECT_EQ(distances.values[5], 50) << "five cells east";

    // No feature passes this filter, so there is nothing to measure to. The constructor itself
    // must throw, with the criterion's label and the field at the start of the message.
    criterion.where = "kind = 'motorway'";
    try {
        RawCriterionValues none(criterion, dem, m_folder.path(), "roads");
        FAIL() << "prepared";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "roads: distance.features: no feature of layer \"roads\" is left to measure the distance to; "
                  "check \"where\" and the layer");
    }
}

// What a criterion layer remembers is the criterion's fields in the analysis file's words:
// written relative to a folder and read back, each kind gives the same criterion.
TEST_F(CriterionLayer, ACriterionsFieldsReadBackAsWritten)
{
    // The paths need not exist, since the fields are handled as text here. A path below this
    // folder is shortened when written relative to it, while /elsewhere/roads.gpkg lies outside
    // and stays absolute.
    const fs::path folder = "/data/study";
    struct Row {
        const char* name;
        std::string text;
        std::string relative;
    };
    // Comparison is by text, so key order and number formatting count too. Values such as
    // 0.30000000000000004 and 1e-07 show whether a double is written with enough digits to read
    // back the same, and the reversed range [5.0,1.0] must keep its order.
    const Row rows[] = {
        {"slope in percent, sigmoidal onto 1..5, rounded",
         R"({"slope":{"dem":"/data/study/dem.tif","units":"percent"},"standardise":{"fuzzy":{"shape":"sigmoidal",)"
         R"("rising":[0.0,12.5]},"range":[5.0,1.0],"round":true}})",
         R"({"slope":{"dem":"dem.tif","units":"percent"},"standardise":{"fuzzy":{"shape":"sigmoidal",)"
         R"("rising":[0.0,12.5]},"range":[5.0,1.0],"round":true}})"},
        {"distance with layer and where, j-shaped both ways",
         R"({"distance":{"features":"/elsewhere/roads.gpkg","layer":"lines","where":"kind = 'a\"b'"},)"
         R"("standardise":{"fuzzy":{"shape":"j-shaped","rising":[1.0,2.0],"falling":[3.0,0.1]}}})",
         R"({"distance":{"features":"/elsewhere/roads.gpkg","layer":"lines","where":"kind = 'a\"b'"},)"
         R"("standardise":{"fuzzy":{"shape":"j-shaped","rising":[1.0,2.0],"falling":[3.0,0.1]}}})"},
        {"raster by a table with no-data",
         R"({"raster":"/data/study/codes/land.tif","standardise":{"reclass":{"table":[{"value":1.0,"score":5.0},)"
         R"({"from":2.0,"score":"nodata"},{"to":-1.0,"score":2.0},{"from":0.0,"to":1.0,"score":0.30000000000000004}],)"
         R"("other":"nodata"}}})",
         R"({"raster":"codes/land.tif","standardise":{"reclass":{"table":[{"value":1.0,"score":5.0},)"
         R"({"from":2.0,"score":"nodata"},{"to":-1.0,"score":2.0},{"from":0.0,"to":1.0,"score":0.30000000000000004}],)"
         R"("other":"nodata"}}})"},
        {"a resampled raster by a curve",
         R"({"raster":"/data/study/h.tif","resample":"cubic","standardise":{"piecewise":[[0.0,1.0],[1e-07,2.0]]}})",
         R"({"raster":"h.tif","resample":"cubic","standardise":{"piecewise":[[0.0,1.0],[1e-07,2.0]]}})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto criterion = analysis::parseCriterionFields(row.text, "layer", "/");
        EXPECT_EQ(analysis::criterionFieldsText(criterion), row.text);
        EXPECT_EQ(analysis::criterionFieldsText(criterion, folder), row.relative);
        // Reading the relative text against the folder and writing it without one must restore the
        // absolute paths, which closes the circle from both forms.
        EXPECT_EQ(analysis::criterionFieldsText(analysis::parseCriterionFields(row.relative, "layer", folder)),
                  row.text);
    }
    try {
        // "standardise" is empty as well, but the refusal expected is the one about the units,
        // with the accepted words listed.
        analysis::parseCriterionFields(R"({"slope": {"dem": "d.tif", "units": "grad"}, "standardise": {}})", "layer",
                                       folder);
        FAIL() << "accepted";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "layer: field \"slope.units\" is \"grad\"; write one of \"degrees\" and \"percent\"");
    }
}

} // namespace
} // namespace tavimo::study

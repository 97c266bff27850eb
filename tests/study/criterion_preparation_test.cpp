// Criteria made from raw sources, each against GDAL's own command-line tools on the same
// small fixture: gdaldem slope, gdal_rasterize with gdal_proximity.py, gdalwarp; and the
// refusals of what cannot be prepared, before any cell is read.

#include "study/analysis_file.h"
#include "study/analysis_run.h"
#include "study/criterion_preparation.h"
#include "tests/gis/test_data.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ogr_spatialref.h>

#include "core/ahp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <memory>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;
using gis::testing::Grid;
using Json = nlohmann::json;

// Holds the criterion rasters that checkAnalysis prepares against what GDAL's command-line tools
// make of the same scratch-folder files. The fixture writes a land-use raster and keeps a JSON
// study; a test adds a criterion or rewrites the document, has it parsed and checked, and finds
// the prepared raster through criteria[1].raster.path. A shell command then builds the reference,
// and both files are read back and compared cell by cell. The prepared rasters go away with the
// CheckedAnalysis, so a test must keep that object until it has read them. Refusals arrive as
// AnalysisError, whose text is compared.
std::vector<double> cellsOf(const std::string& path)
{
    // The owning pointer closes the dataset on each way out, the two throws included. Opening
    // relies on the drivers that SetUp registered.
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + path);
    }
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    // The cast comes before the product so that it is computed in size_t rather than int.
    std::vector<double> cells(static_cast<std::size_t>(width) * height);
    // GDAL converts the cells to double whatever type the file stores, and the zero spacings pack
    // them without gaps. Column x of row y is therefore at y * width + x, the indexing the tests
    // use.
    if (dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height, GDT_Float64, 0,
                                            0, nullptr) != CE_None) {
        throw std::runtime_error("cannot read " + path);
    }
    return cells;
}

// Runs one of GDAL's command-line tools, quietly; fails the test when it fails.
void runTool(const std::string& command)
{
    // The command passes through a shell, so an argument with spaces, such as a filter, needs its
    // own quotes. A fatal assertion leaves only this function: the calling test carries on, and
    // cellsOf throws if the tool left no readable file.
    ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
}

// No-data gets no special treatment: its value is compared like any number, so both rasters must
// mark the same cells with the same value. The sizes are checked first because the loop indexes
// both vectors by the length of one.
void expectSameCells(const std::string& ours, const std::string& gdals, double tolerance)
{
    const auto a = cellsOf(ours);
    const auto b = cellsOf(gdals);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_NEAR(a[i], b[i], tolerance) << "cell " << i;
    }
}

// The study grid: 40 x 30 cells of 10 m in UTM zone 33N, a land-use raster, near 60° N on
// the zone's central meridian.
class CriterionPreparation : public testing::Test {
protected:
    void SetUp() override
    {
        // The drivers must be registered before the first raster is written or opened.
        GDALAllRegister();
        m_grid.width = 40;
        m_grid.height = 30;
        m_grid.type = GDT_Int16;
        // The upper left corner is (500000, 6653000) and rows run south, hence the negative cell
        // height. 40 cells of 10 m reach x = 500400 and 30 reach y = 6652700, the same extent that
        // gridOptions spells out; change the two together.
        m_grid.geoTransform = {500000, 10, 0, 6653000, 0, -10};
        m_grid.cells.assign(40 * 30, 1);
        gis::testing::writeGeoTiff(file("landuse.tif"), m_grid);
        // The judgement already names "prepared", a criterion this document does not have yet.
        // checkWith appends it, or the test replaces the lists, before anything is checked.
        m_analysis = Json::parse(R"({
          "criteria": [{"descriptor": "landuse", "raster": "landuse.tif"}],
          "judgements": {"pairs": [{"row": "landuse", "col": "prepared", "value": 1}]},
          "output": {"raster": "suitability.tif"}
        })");
    }

    // The command-line tools need the full path, while the JSON documents give bare names that
    // parseAnalysis resolves against the same folder.
    std::string file(const std::string& name) const { return m_folder.file(name); }

    // The study grid as gdalwarp's and gdal_rasterize's options.
    std::string gridOptions() const { return "-te 500000 6652700 500400 6653000 -ts 40 30"; }

    // A second criterion, checked (and so prepared) with the land-use raster.
    CheckedAnalysis checkWith(const Json& criterion)
    {
        // Works on a copy, so one test can call this several times and m_analysis still holds a
        // single criterion.
        Json document = m_analysis;
        Json second = criterion;
        // The descriptor has to match the judgement's "col", or the pair would refer to a
        // criterion that is not there.
        second["descriptor"] = "prepared";
        // The default scores are the identity from 0 to 1e6, so a distance of 250 scores 250. A
        // test that cares about scores brings its own "standardise".
        if (!second.contains("standardise")) {
            second["standardise"] = Json::parse(R"({"piecewise": [[0, 0], [1e6, 1e6]]})");
        }
        document["criteria"].push_back(second);
        return checkDocument(document);
    }

    CheckedAnalysis checkDocument(const Json& document)
    {
        // The document is turned back into text so that it passes through the real reader.
        // "a.json" is only the name that refusals begin with; no such file is written.
        const auto analysis = parseAnalysis(document.dump(), "a.json", m_folder.path());
        // Both callbacks discard their text, as these tests look at the result or the exception.
        CheckMessages messages{[](const std::string&) {}, [](const std::string&) {}};
        return checkAnalysis(analysis, {}, false, messages);
    }

    // Returns the refusal's text, or "(prepared)" when the check succeeds, so an unexpected
    // success shows up as a readable mismatch. Other kinds of exception pass through and fail the
    // test.
    std::string refusalOf(const Json& criterion)
    {
        try {
            checkWith(criterion);
        } catch (const analysis::AnalysisError& error) {
            return error.what();
        }
        return "(prepared)";
    }

    // A Float32 raster in geographic coordinates around the study grid, of 100 x 50 cells of
    // 0.0001°, its cell (i, j) holding value(i, j).
    std::string writeGeographicRaster(const std::string& name, const std::function<double(int, int)>& value,
                                      std::optional<double> noData)
    {
        Grid raster;
        raster.width = 100;
        raster.height = 50;
        raster.type = GDT_Float32;
        // 100 columns of 0.0001° run from 14.9995 to 15.0095° E and 50 rows from 60.015 down to
        // 60.010° N, which leaves a margin around the study grid for resampling kernels.
        raster.geoTransform = {14.9995, 0.0001, 0, 60.015, 0, -0.0001};
        raster.spatialReference = "EPSG:4326";
        raster.noData = noData;
        // Rows are the outer loop because the cells are stored row by row from the north; swapping
        // the loops would scramble the raster.
        for (int j = 0; j < raster.height; ++j) {
            for (int i = 0; i < raster.width; ++i) {
                raster.cells.push_back(value(i, j));
            }
        }
        return gis::testing::writeGeoTiff(file(name), raster);
    }

    // A terrain model with slopes in every direction, on its own grid.
    std::string writeDem(const std::string& name, std::array<double, 6> transform, const std::string& reference,
                         double heightScale)
    {
        Grid dem;
        dem.width = 25;
        dem.height = 20;
        dem.type = GDT_Float32;
        dem.geoTransform = transform;
        dem.spatialReference = reference;
        dem.noData = -9999;
        for (int j = 0; j < dem.height; ++j) {
            for (int i = 0; i < dem.width; ++i) {
                // A tilt to the east, a curve to the south and a wave make the slope differ from
                // cell to cell. heightScale multiplies the whole height, so a scale of 10 also
                // makes each gradient ten times as steep; cell (0, 0) is then 1000 high instead of
                // 100.
                dem.cells.push_back(heightScale * (100 + 0.3 * i + 0.02 * j * j + 5 * std::sin(i / 3.0)));
            }
        }
        // Index 7 is below the width of 25, so the hole lies in the top row, where slopes exist
        // only because edges are computed.
        dem.cells[7] = -9999;
        return gis::testing::writeGeoTiff(file(name), dem);
    }

    // GoogleTest builds a new fixture object for each test, so files, grid and document do not
    // carry over from one test to the next.
    gis::testing::ScratchFolder m_folder;
    Grid m_grid;
    Json m_analysis;
};

TEST_F(CriterionPreparation, SlopeIsGdaldemsOnTheDemsGridWarpedBilinearOntoTheStudyGrid)
{
    // 20 m cells, offset by half a cell: a grid of its own.
    const std::string dem = writeDem("dem.tif", {499905, 20, 0, 6653095, 0, -20}, "EPSG:32633", 10);
    // Each unit writes references under its own name, so the degrees run cannot stand in for the
    // percent run.
    for (const bool percent : {false, true}) {
        SCOPED_TRACE(percent ? "percent" : "degrees");
        const auto checked = checkWith({{"slope", {{"dem", "dem.tif"}, {"units", percent ? "percent" : "degrees"}}}});
        const std::string reference = file(percent ? "gdal_percent.tif" : "gdal_degrees.tif");
        // The slope is taken on the terrain model's own cells and only then warped. Warping the
        // heights first would smooth them and give other slopes, so the order of the two tools is
        // part of what is tested.
        runTool("gdaldem slope -compute_edges -alg Horn " + std::string(percent ? "-p " : "") + dem + " " + reference);
        runTool("gdalwarp -overwrite -r bilinear " + gridOptions() + " -t_srs EPSG:32633 " + reference + " " +
                reference + ".warped.tif");
        // Index 1 is the criterion checkWith appended after the land-use raster.
        expectSameCells(checked.analysis.criteria[1].raster.path.string(), reference + ".warped.tif", 1e-4);
        EXPECT_EQ(checked.layerNames[1], "dem") << "the report names the file it was made from";
    }
}

TEST_F(CriterionPreparation, ASlopeInGeographicCoordinatesGetsTheMetresOfADegree)
{
    // gdaldem's -s takes one scale for both axes, so a single figure has to serve a latitude. It
    // drops towards the poles because a degree of longitude shrinks, at 60° to about half its
    // length at the equator.
    EXPECT_NEAR(metresPerDegree(0), 110946.26, 0.01);
    EXPECT_NEAR(metresPerDegree(60), 78846.70, 0.01);
    // Heights in metres over cells of 0.0002°: without a scale, slopes near 90°.
    const std::string dem = writeDem("dem_geo.tif", {15, 0.0002, 0, 60.002, 0, -0.0002}, "EPSG:4326", 1);
    Json document = m_analysis;
    // Neither criterion is a raster read as it is, so this study has no grid of its own; the
    // "grid" entry below supplies it. The names are kept because the judgement still refers to
    // them.
    document["criteria"] = Json::parse(R"([
      {"descriptor": "landuse", "slope": {"dem": "dem_geo.tif", "units": "percent"},
       "standardise": {"piecewise": [[0, 0], [1000, 1000]]}},
      {"descriptor": "prepared", "slope": {"dem": "dem_geo.tif"}, "standardise": {"piecewise": [[0, 0], [90, 90]]}}
    ])");
    // With the terrain model itself as the study grid, the warp has nothing to move, so the result
    // can be compared with gdaldem's output directly, without a gdalwarp step.
    document["grid"] = {{"like", "dem_geo.tif"}};
    const auto checked = checkDocument(document);
    // The DEM's centre lies at 60.002 - 10 * 0.0002 = 60° N.
    runTool("gdaldem slope -compute_edges -s 78846.70408357 " + dem + " " + file("gdal_geo.tif"));
    const std::string ours = checked.analysis.criteria[1].raster.path.string();
    expectSameCells(ours, file("gdal_geo.tif"), 1e-3);
    for (const double slope : cellsOf(ours)) {
        if (slope != -9999) {
            // 0.0002° is about 15.8 m with this scale, and the ground rises at most about 2 m from
            // one cell to the next, so true slopes stay below 10°. Without the scale the same rise
            // over 0.0002 would come out at almost 90°.
            EXPECT_LT(slope, 30);
        }
    }
}

// Roads and a river in geographic coordinates, over the study grid in UTM: the river's
// cells touched are 0, every other cell its distance in metres to the nearest.
TEST_F(CriterionPreparation, DistanceIsGdalProximityToTheFeaturesTheFilterKeeps)
{
    OGRSpatialReference utm;
    utm.importFromEPSG(32633);
    OGRSpatialReference geographic;
    geographic.importFromEPSG(4326);
    // EPSG:4326 officially puts latitude first, whereas GeoJSON wants longitude first. Without
    // this the transformed pairs would come out swapped.
    geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toGeographic(OGRCreateCoordinateTransformation(&utm, &geographic));
    const auto lonLat = [&](double x, double y) {
        toGeographic->Transform(1, &x, &y);
        char text[80];
        // Ten decimals of a degree are about a hundredth of a millimetre, so writing the
        // coordinates as text does not shift which cells a line touches.
        std::snprintf(text, sizeof text, "[%.10f, %.10f]", x, y);
        return std::string(text);
    };
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before checkWith opens it.
    std::ofstream(file("lines.geojson")) << R"({"type": "FeatureCollection", "features": [
          {"type": "Feature", "properties": {"kind": "river"}, "geometry": {"type": "LineString", "coordinates": [)"
                                         << lonLat(500013, 6653000) << ", " << lonLat(500187, 6652700) << R"(]}},
          {"type": "Feature", "properties": {"kind": "road"}, "geometry": {"type": "LineString", "coordinates": [)"
                                         << lonLat(500000, 6652850) << ", " << lonLat(500400, 6652855) << "]}}]}";

    const auto checked = checkWith(
        {{"distance", {{"features", "lines.geojson"}, {"layer", "lines"}, {"where", "kind = 'river'"}}}});
    // gdal_rasterize burns the coordinates as they are: the lines go into the grid's system first.
    runTool("ogr2ogr -t_srs EPSG:32633 " + file("lines_utm.geojson") + " " + file("lines.geojson"));
    // Touched cells become 1 and the others stay 0, which is why gdal_proximity.py is told to
    // measure to the value 1. GEO units make the distances metres instead of cell counts.
    runTool("gdal_rasterize -at -burn 1 -ot Byte -where \"kind = 'river'\" " + gridOptions() + " " +
            file("lines_utm.geojson") + " " + file("gdal_burnt.tif"));
    runTool("gdal_proximity.py " + file("gdal_burnt.tif") + " " + file("gdal_distance.tif") +
            " -values 1 -distunits GEO -ot Float32");
    expectSameCells(checked.analysis.criteria[1].raster.path.string(), file("gdal_distance.tif"), 1e-4);
    const auto distances = cellsOf(checked.analysis.criteria[1].raster.path.string());
    // The river starts at x = 500013 on the top edge, and column 1 spans 500010 to 500020.
    EXPECT_EQ(distances[1], 0) << "the river's first cell";
    // The top right cell is about 330 m from the river but only 140 m from the road, in row 14. A
    // result above 200 therefore shows that the filter dropped the road.
    EXPECT_GT(distances[39], 200) << "the road is not measured";
}

TEST_F(CriterionPreparation, ARasterOnAnotherGridAndSystemIsWarpedWithTheMethodAsked)
{
    // The jumps of i % 7 and the squared term keep the surface from being a plane, on which
    // several methods would agree. The values start at 0, so the no-data value -1 does not occur
    // among them.
    const std::string raster = writeGeographicRaster(
        "other.tif", [](int i, int j) { return i * 0.5 + j * j * 0.1 + (i % 7); }, -1);
    for (const char* method : {"nearest", "bilinear", "cubic", "average", "mode"}) {
        SCOPED_TRACE(method);
        const auto checked = checkWith({{"raster", "other.tif"}, {"resample", method}});
        const std::string reference = file(std::string("gdal_") + method + ".tif");
        runTool("gdalwarp -overwrite -r " + std::string(method) + " " + gridOptions() + " -t_srs EPSG:32633 " + raster +
                " " + reference);
        expectSameCells(checked.analysis.criteria[1].raster.path.string(), reference, 1e-4);
        const auto cells = cellsOf(reference);
        // Two rasters holding nothing but no-data would also compare equal. This cell, row 15 and
        // column 20, is near the middle, and the no-data value -1 would fail the check.
        EXPECT_GT(cells[15 * 40 + 20], 0) << "the raster covers the study grid";
    }
    // Without "resample" it is refused as today, naming what differs.
    EXPECT_EQ(refusalOf({{"raster", "other.tif"}}).rfind("a.json: the criteria rasters do not lie on one grid: ", 0),
              0u);
}

// A study from raw sources on two grids and two coordinate systems: land-use scores in UTM
// (the study grid), heights in geographic coordinates, a slope from a terrain model on a
// coarser grid and the distance to a river given in geographic coordinates. Its result is
// the weighted sum of the scores computed here from GDAL's own tools' output.
TEST_F(CriterionPreparation, AStudyFromRawSourcesEqualsGdalsToolsAndTheScoresByHand)
{
    for (int k = 0; k < 40 * 30; ++k) {
        // The scores run 1 to 5 and repeat: cell 41 gets 1 + 41 % 5 = 2. Since 40 is a multiple of
        // 5, each row holds the same pattern.
        m_grid.cells[static_cast<std::size_t>(k)] = 1 + k % 5;
    }
    gis::testing::writeGeoTiff(file("landuse.tif"), m_grid);
    writeGeographicRaster(
        "heights.tif", [](int i, int j) { return i * 1.5 + j; }, std::nullopt);
    writeDem("dem.tif", {499905, 20, 0, 6653095, 0, -20}, "EPSG:32633", 10);
    gis::testing::writeGeoJson(file("river.geojson"),
                               {R"({"type": "LineString", "coordinates": [[15.001, 60.0145], [15.004, 60.0110]]})"});

    Json document = m_analysis;
    document["criteria"] = Json::parse(R"([
      {"descriptor": "landuse", "raster": "landuse.tif"},
      {"descriptor": "height", "raster": "heights.tif", "resample": "bilinear",
       "standardise": {"piecewise": [[0, 1], [100, 5]]}},
      {"descriptor": "slope", "slope": {"dem": "dem.tif"},
       "standardise": {"fuzzy": {"shape": "sigmoidal", "falling": [0, 30]}, "range": [1, 5]}},
      {"descriptor": "river", "distance": {"features": "river.geojson"},
       "standardise": {"fuzzy": {"shape": "linear", "falling": [0, 200]}, "range": [1, 5]}}
    ])");
    // Four criteria need 4 * 3 / 2 = 6 pairs. Two are written from the river's side, although the
    // river comes last in the list, so the reader has to turn them round.
    document["judgements"] = Json::parse(R"({"pairs": [
      {"row": "landuse", "col": "height", "value": 2}, {"row": "landuse", "col": "slope", "value": 3},
      {"row": "landuse", "col": "river", "value": 1}, {"row": "height", "col": "slope", "value": 2},
      {"row": "river", "col": "height", "value": 2}, {"row": "river", "col": "slope", "value": 3}]})");
    document["output"]["report"] = "suitability.txt";
    // Held in an optional so that the test can end its life on purpose. The outputs must be
    // written first, since they read the prepared rasters.
    auto checked = std::make_optional(checkDocument(document));
    const auto computed = computeWeights(checked->grid);
    writeAnalysisOutputs(*checked, computed, OutputSettings{});
    checked.reset();
    std::ifstream reportFile(file("suitability.txt"), std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(reportFile)), std::istreambuf_iterator<char>());
    // The text runs from the heading to the end of the report, so the comparison also requires
    // this section to be the last. Binary reading keeps the \r\n line ends that are expected.
    const std::string section = report.substr(report.find("\r\n[criteria preparation]"));
    EXPECT_EQ(section,
              "\r\n[criteria preparation]\r\n"
              "landuse\tlanduse.tif\tas read\r\n"
              "height\theights.tif\tbilinear onto the study grid (GDAL warp); piecewise: 0 -> 1; 100 -> 5\r\n"
              "slope\tdem.tif\tslope in degrees (GDAL DEM processing, Horn, edges computed), bilinear onto the "
              "study grid; fuzzy sigmoidal, falling 0 to 30, onto 1 to 5\r\n"
              "river\triver.geojson\tdistance in georeferenced units (GDAL rasterising all touched cells, GDAL "
              "proximity); fuzzy linear, falling 0 to 200, onto 1 to 5\r\n");
    for (const auto& entry : fs::directory_iterator(m_folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tavimo-criteria-"), std::string::npos)
            << "the prepared criteria are removed with the checked analysis";
    }

    // The same from GDAL's command-line tools.
    runTool("gdalwarp -r bilinear -t_srs EPSG:32633 " + gridOptions() + " " + file("heights.tif") + " " +
            file("gdal_heights.tif"));
    // Horn's formula and degrees are gdaldem's defaults, so neither is spelled out here.
    runTool("gdaldem slope -compute_edges " + file("dem.tif") + " " + file("gdal_slope_dem.tif"));
    runTool("gdalwarp -r bilinear -t_srs EPSG:32633 " + gridOptions() + " " + file("gdal_slope_dem.tif") + " " +
            file("gdal_slope.tif"));
    runTool("ogr2ogr -t_srs EPSG:32633 " + file("river_utm.geojson") + " " + file("river.geojson"));
    runTool("gdal_rasterize -at -burn 1 -ot Byte " + gridOptions() + " " + file("river_utm.geojson") + " " +
            file("gdal_river.tif"));
    runTool("gdal_proximity.py " + file("gdal_river.tif") + " " + file("gdal_distance.tif") +
            " -values 1 -distunits GEO -ot Float32");
    const auto land = cellsOf(file("landuse.tif"));
    const auto height = cellsOf(file("gdal_heights.tif"));
    const auto slope = cellsOf(file("gdal_slope.tif"));
    const auto distance = cellsOf(file("gdal_distance.tif"));
    const auto result = cellsOf(file("suitability.tif"));
    // Scores stay flat beyond the ends of their range, so each ratio is held between 0 and 1: a
    // height of 150 scores 5, just as 100 does.
    const auto clip = [](double t) { return std::min(1.0, std::max(0.0, t)); };
    std::vector<double> weights;
    for (int k = 0; k < 4; ++k) {
        // The weights come in the order of the criteria list: land use, height, slope, river. The
        // sum below depends on that order.
        weights.push_back(computed.result(core::weightIndex(4, k)));
    }
    std::size_t compared = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double heightScore = 1 + 4 * clip(height[i] / 100);
        // The falling sigmoid is a squared cosine: slope 0 scores 5, slope 15 gives cos²(45°) =
        // 0.5 and so 3, and 30 or steeper scores 1. The river's score falls in a straight line
        // instead, so 50 m scores 1 + 4 * 0.75 = 4.
        const double c = std::cos(std::numbers::pi / 2 * clip(slope[i] / 30));
        const double slopeScore = 1 + 4 * c * c;
        const double riverScore = 1 + 4 * (1 - clip(distance[i] / 200));
        if (slope[i] == -9999) {
            EXPECT_LT(result[i], -3e38) << "cell " << i << ": no-data in the slope";
            continue;
        }
        const double expected = weights[0] * land[i] + weights[1] * heightScore + weights[2] * slopeScore +
                                weights[3] * riverScore;
        ASSERT_NEAR(result[i], expected, 1e-4) << "cell " << i;
        ++compared;
    }
    // Guards against a loop that passes by skipping: of the 1200 cells, more than 1000 must really
    // have been compared.
    EXPECT_GT(compared, 1000u);
}

TEST_F(CriterionPreparation, WhatCannotBePreparedIsRefusedNamingTheField)
{
    writeDem("dem.tif", {499905, 20, 0, 6653095, 0, -20}, "EPSG:32633", 1);
    gis::testing::writeGeoJson(file("points.geojson"), {R"({"type": "Point", "coordinates": [15, 60]})"});
    // The same point as a GeoPackage, because a filter may reach that format's own SQL engine,
    // which GeoJSON does not have.
    runTool("ogr2ogr -f GPKG " + file("points.gpkg") + " " + file("points.geojson"));
    const std::string folder = m_folder.path().string();
    struct Row {
        const char* name;
        Json criterion;
        // Only the beginning of the refusal is given. Where it ends in a colon and a space, the
        // reason that follows is left out of the comparison.
        std::string message;
    };
    const Row rows[] = {
        {"no such layer",
         {{"distance", {{"features", "points.geojson"}, {"layer", "roads"}}}},
         "a.json: criteria[1].distance.features: \"" + folder +
             "/points.geojson\" has no layer \"roads\"; its layers: \"points\""},
        // The filter goes to OGR as written, never into SQL of ours: what OGR cannot parse
        // is refused, and nothing else runs.
        {"filter that is no filter",
         {{"distance", {{"features", "points.geojson"}, {"where", "1 = 1; DROP TABLE points"}}}},
         "a.json: criteria[1].distance.features: OGR does not take the filter \"where\" \"1 = 1; DROP TABLE "
         "points\": "},
        // GeoPackage's own attribute filter would hand this to SQLite, which runs the
        // subquery; OGR's grammar has no subqueries.
        {"filter that only a database would take",
         {{"distance", {{"features", "points.gpkg"}, {"where", "fid IN (SELECT fid FROM points)"}}}},
         "a.json: criteria[1].distance.features: OGR does not take the filter \"where\" \"fid IN (SELECT fid FROM "
         "points)\": "},
        {"filter that keeps nothing",
         {{"distance", {{"features", "points.geojson"}, {"where", "1 = 0"}}}},
         "a.json: criteria[1].distance.features: no feature of layer \"points\" is left to measure the distance to; "
         "check \"where\" and the layer"},
        {"no terrain model",
         {{"slope", {{"dem", "nothing.tif"}}}},
         "a.json: criteria[1].slope.dem: cannot open the raster \"" + folder + "/nothing.tif\": "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusalOf(row.criterion).substr(0, row.message.size()), row.message);
    }
    // One look after the loop covers the whole table, since the rows share this folder.
    for (const auto& entry : fs::directory_iterator(m_folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tavimo-criteria-"), std::string::npos)
            << "a refused preparation leaves no file behind";
    }

    // Slopes and distances alone give the study no grid.
    Json document = m_analysis;
    // Replaces the land-use raster, the one entry that gave the study a grid. Each criterion is
    // valid in itself, so the refusal can only concern the missing grid.
    document["criteria"][0] = Json::parse(
        R"({"descriptor": "landuse", "slope": {"dem": "dem.tif"}, "standardise": {"piecewise": [[0, 0], [1, 1]]}})");
    document["criteria"].push_back(Json::parse(R"({"descriptor": "prepared", "distance": {"features": "points.geojson"},
                                                   "standardise": {"piecewise": [[0, 0], [1, 1]]}})"));
    try {
        checkDocument(document);
        FAIL() << "checked";
    } catch (const analysis::AnalysisError& error) {
        EXPECT_STREQ(error.what(), "a.json: no criterion is a raster as it is, so the study has no grid to lie on; "
                                   "add \"grid\": {\"like\": \"FILE\"} with a raster on the grid the result should "
                                   "have");
    }
}

} // namespace
} // namespace tavimo::study

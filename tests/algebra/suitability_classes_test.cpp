// Exclusions and suitability classes: the mask of each kind of rule on a literal grid, features
// burned and buffered by GDAL, the class raster's cells, labels and colours, the area counts
// adding up to the grid, and the breaks of each classification against hand-worked values.

#include "algebra/excluded_tiles.h"
#include "algebra/exclusion_mask.h"
#include "algebra/suitability_classes.h"

#include "test_rasters.h"

#include <gdal_priv.h>
#include <gdal_rat.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::RasterSpec;
using testing::readRaster;
using testing::ScratchFolder;
using testing::writeRaster;

const double kNoDataCell = static_cast<double>(static_cast<float>(kOutputNoData));

OutputTarget fileOf(const std::string& path)
{
    OutputTarget target;
    target.path = path;
    return target;
}

// 4 x 3 cells of 25 m: land use codes with a no-data cell, and a slope.
struct Grid {
    ScratchFolder folder;
    std::string landuse = folder.file("landuse.tif");
    std::string slope = folder.file("slope.tif");

    Grid()
    {
        RasterSpec land;
        land.width = 4;
        land.height = 3;
        land.cells = {1, 2, 3, 4, 5, 0, 2, 3, 1, 5, 4, 2};
        land.noData = 0; // cell 5
        writeRaster(landuse, land);
        RasterSpec steep = land;
        steep.type = GDT_Float32;
        steep.noData.reset();
        steep.cells = {2.5, 10, 30.5, 12, 0, 45, 8, 15, 15.5, 3, 22, 1};
        writeRaster(slope, steep);
    }

    // The cells the rules exclude: true where excluded, as a pass applying them over a 0 on the
    // grid leaves them no-data.
    std::vector<bool> maskOf(const std::vector<ExclusionRule>& rules, const std::string& name) const
    {
        const ExecuteResult mask = executeExcluding("0", {{"E0", rules.front().raster.path}}, rules,
                                                    fileOf(folder.file(name)), ExecuteOptions{2, {}});
        std::vector<bool> excluded;
        for (const double cell : readRaster(mask.path).cells) {
            EXPECT_TRUE(cell == 0 || cell == kNoDataCell) << cell;
            excluded.push_back(cell == kNoDataCell);
        }
        std::size_t studied = 0;
        for (const bool out : excluded) {
            studied += out ? 0 : 1;
        }
        EXPECT_EQ(mask.statistics.validCells, studied);
        return excluded;
    }
};

TEST(ExclusionMask, LeavesOutTheCellsOfEachRule)
{
    const Grid grid;
    const auto rule = [](const std::string& raster) {
        ExclusionRule made;
        made.raster = {"", raster};
        return made;
    };
    ExclusionRule water = rule(grid.landuse);
    water.values = {5, 4};
    ExclusionRule steep = rule(grid.slope);
    steep.above = 30;
    ExclusionRule flat = rule(grid.slope);
    flat.below = 2.5;
    ExclusionRule band = rule(grid.slope);
    band.from = 10;
    band.to = 15;
    struct Case {
        const char* what;
        std::vector<ExclusionRule> rules;
        std::vector<bool> excluded;
    };
    const std::vector<Case> cases = {
        // The no-data cell 5 of the land use excludes nothing.
        {"values", {water}, {false, false, false, true, true, false, false, false, false, true, true, false}},
        {"above (not at) 30",
         {steep},
         {false, false, true, false, false, true, false, false, false, false, false, false}},
        {"below (not at) 2.5",
         {flat},
         {false, false, false, false, true, false, false, false, false, false, false, true}},
        {"a range, both ends in",
         {band},
         {false, true, false, true, false, false, false, true, false, false, false, false}},
        {"any rule", {water, steep}, {false, false, true, true, true, true, false, false, false, true, true, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grid.maskOf(c.rules, "mask" + std::to_string(n++) + ".tif"), c.excluded);
    }
}

// Two polygons in the grid's spatial reference: water inside cell (0, 0), forest inside cell
// (3, 2).
std::string writeFeatures(const ScratchFolder& folder)
{
    const std::string path = folder.file("features.gpkg");
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRSpatialReference srs;
    srs.importFromEPSG(25832);
    OGRLayer* layer = dataset->CreateLayer("areas", &srs, wkbPolygon, nullptr);
    OGRFieldDefn type("type", OFTString);
    layer->CreateField(&type);
    const std::vector<std::pair<std::string, std::string>> polygons = {
        {"water", "POLYGON ((480005 5569980, 480020 5569980, 480020 5569995, 480005 5569995, 480005 5569980))"},
        {"forest", "POLYGON ((480080 5569930, 480095 5569930, 480095 5569945, 480080 5569945, 480080 5569930))"},
    };
    for (const auto& [kind, wkt] : polygons) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("type", kind.c_str());
        OGRGeometry* geometry = nullptr;
        OGRGeometryFactory::createFromWkt(wkt.c_str(), &srs, &geometry);
        feature.SetGeometryDirectly(geometry);
        EXPECT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
    }
    GDALClose(dataset);
    return path;
}

TEST(ExclusionMask, LeavesOutTheCellsOfFeaturesWithinTheirBuffer)
{
    const Grid grid;
    const std::string features = writeFeatures(grid.folder);
    struct Case {
        const char* what;
        std::string where;
        double buffer;
        std::vector<bool> excluded;
    };
    const std::vector<Case> cases = {
        {"every feature's cells",
         "",
         0,
         {true, false, false, false, false, false, false, false, false, false, false, true}},
        {"the water's cells",
         "type = 'water'",
         0,
         {true, false, false, false, false, false, false, false, false, false, false, false}},
        // 25 m reaches the next cells across and down, not the one diagonally (35 m).
        {"within 25 m of the water",
         "type = 'water'",
         25,
         {true, true, false, false, true, false, false, false, false, false, false, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string distance = grid.folder.file("distance" + std::to_string(n) + ".tif");
        rasteriseFeatures({features, "areas", c.where, c.buffer}, grid.slope, distance);
        ExclusionRule near;
        near.raster = {"", distance};
        near.from = 0;
        near.to = c.buffer;
        EXPECT_EQ(grid.maskOf({near}, "features" + std::to_string(n++) + ".tif"), c.excluded);
    }
}

TEST(ExclusionMask, RefusesAConditionOgrCannotReadAndAMissingLayer)
{
    const Grid grid;
    const std::string features = writeFeatures(grid.folder);
    try {
        rasteriseFeatures({features, "areas", "type = 'water'; DROP TABLE areas", 0}, grid.slope,
                          grid.folder.file("d.tif"));
        ADD_FAILURE() << "no refusal";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.category(), ErrorCategory::Usage);
        EXPECT_NE(std::string(error.what()).find("The condition \"type = 'water'; DROP TABLE areas\" on the features"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(testing::failureOf([&] {
                  rasteriseFeatures({features, "roads", "", 0}, grid.slope, grid.folder.file("e.tif"));
              }),
              "The features " + features + " hold no layer named roads; name one of its layers.");
    // The table is still there.
    rasteriseFeatures({features, "areas", "", 0}, grid.slope, grid.folder.file("f.tif"));
}

TEST(SuitabilityClasses, ClassesTheCellsAndCountsThemApartFromTheExcludedAndTheEmpty)
{
    const Grid grid;
    RasterSpec result;
    result.width = 4;
    result.height = 3;
    result.type = GDT_Float32;
    result.noData = kOutputNoData;
    result.cells = {0.1, 0.5, 0.9, kOutputNoData, 0.3, 0.7, 0.6, 0.2, 0.95, 0.4, 0.65, kOutputNoData};
    writeRaster(grid.folder.file("result.tif"), result);
    ExclusionRule steep;
    steep.raster = {"", grid.slope};
    steep.above = 30; // cells 2 and 5

    SuitabilityClassing classing;
    classing.result = {"result", grid.folder.file("result.tif")};
    classing.exclusions = {steep};
    classing.breaks = {0.3, 0.6};
    classing.labels = {"low", "medium", "high"};
    classing.target = fileOf(grid.folder.file("classes.tif"));
    const ClassCounts counts = classifySuitability(classing, ExecuteOptions{3, {}});

    const testing::RasterContents classes = readRaster(grid.folder.file("classes.tif"));
    EXPECT_EQ(classes.type, GDT_Byte);
    EXPECT_EQ(classes.noData, std::optional<double>(kClassNoData));
    // 0.3 opens the medium class and 0.6 the high one.
    EXPECT_EQ(classes.cells, (std::vector<double>{1, 2, kClassExcluded, kClassNoData, 2, kClassExcluded, 3, 1, 3, 2, 3,
                                                  kClassNoData}));
    EXPECT_EQ(counts.classes, (std::vector<std::uint64_t>{2, 3, 3}));
    EXPECT_EQ(counts.excluded, 2u);
    EXPECT_EQ(counts.noData, 2u);
    EXPECT_EQ(std::accumulate(counts.classes.begin(), counts.classes.end(), counts.excluded + counts.noData), 12u);

    GDALDataset* dataset = GDALDataset::Open(grid.folder.file("classes.tif").c_str(), GDAL_OF_RASTER);
    ASSERT_NE(dataset, nullptr);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    const GDALRasterAttributeTable* table = band->GetDefaultRAT();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> names;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        names.push_back(table->GetValueAsString(row, 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"low", "medium", "high", "excluded"}));
    const GDALColorEntry* lowest = band->GetColorTable()->GetColorEntry(1);
    const GDALColorEntry* highest = band->GetColorTable()->GetColorEntry(3);
    EXPECT_GT(lowest->c1, lowest->c2);   // red
    EXPECT_GT(highest->c2, highest->c1); // green
    GDALClose(dataset);
}

TEST(SuitabilityClasses, PutsACellOnABreakIntoTheClassThatBreakOpens)
{
    // Values a Float32 result holds exactly, on the breaks and between them; a few breaks
    // and more than a handful, with repeated breaks (an empty class between them).
    const std::vector<double> values = {-1, 0, 0.25, 0.375, 0.5, 0.75, 1, 2, kOutputNoData};
    struct Case {
        std::vector<double> breaks;
        std::vector<double> classes; // of the values, in order
    };
    std::vector<double> manyBreaks; // 0, 0.0625, ..., 1.25: 21 breaks
    for (int k = 0; k <= 20; ++k) {
        manyBreaks.push_back(k / 16.0);
    }
    const std::vector<Case> cases = {
        {{0.25, 0.5, 0.75}, {1, 1, 2, 2, 3, 4, 4, 4, kClassNoData}},
        {{0.5}, {1, 1, 1, 1, 2, 2, 2, 2, kClassNoData}},
        {{0.25, 0.25, 1}, {1, 1, 3, 3, 3, 3, 4, 4, kClassNoData}},
        {manyBreaks, {1, 2, 6, 8, 10, 14, 18, 22, kClassNoData}},
    };
    const ScratchFolder folder;
    RasterSpec result;
    result.width = static_cast<int>(values.size());
    result.height = 1;
    result.type = GDT_Float32;
    result.noData = kOutputNoData;
    result.cells = values;
    writeRaster(folder.file("result.tif"), result);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SuitabilityClassing classing;
        classing.result = {"result", folder.file("result.tif")};
        classing.breaks = cases[i].breaks;
        for (std::size_t k = 0; k <= cases[i].breaks.size(); ++k) {
            classing.labels.push_back("class " + std::to_string(k + 1));
        }
        classing.target = fileOf(folder.file("classes" + std::to_string(i) + ".tif"));
        const ClassCounts counts = classifySuitability(classing, ExecuteOptions{2, {}});
        EXPECT_EQ(readRaster(classing.target.path).cells, cases[i].classes) << "case " << i;
        std::vector<std::uint64_t> expected(cases[i].breaks.size() + 1, 0);
        for (const double cell : cases[i].classes) {
            if (cell != kClassNoData) {
                ++expected[static_cast<std::size_t>(cell) - 1];
            }
        }
        EXPECT_EQ(counts.classes, expected) << "case " << i;
        EXPECT_EQ(counts.noData, 1u) << "case " << i;
    }
}

// A Float32 result is classed in its own cells against each break's least float at or above
// it; a result of another type through doubles: either way a cell's exact value decides.
TEST(SuitabilityClasses, ClassesAResultOfAnyCellTypeByItsExactValue)
{
    const float tenth3 = 0.3f; // 0.300000011920928955078125, above the break 0.3
    const float tenth7 = 0.7f; // 0.699999988079071044921875, below the break 0.7
    struct Case {
        GDALDataType type;
        std::vector<double> values;
        std::vector<double> breaks;
        std::vector<double> classes;
    };
    const std::vector<Case> cases = {
        {GDT_Float32, {std::nextafter(tenth3, 0.0f), tenth3, std::nextafter(tenth3, 1.0f)}, {0.3}, {1, 2, 2}},
        {GDT_Float32, {tenth7, std::nextafter(tenth7, 1.0f)}, {0.7}, {1, 2}},
        {GDT_Float32, {1e38, 3e38, -3e38}, {2e38}, {1, 2, 1}},
        {GDT_Float64, {0.3, std::nextafter(0.3, 0.0), 0.31}, {0.3, 0.31}, {2, 1, 3}},
        {GDT_Int16, {-1, 0, 1, 2}, {0.5, 1}, {1, 1, 3, 3}},
    };
    const ScratchFolder folder;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        RasterSpec result;
        result.width = static_cast<int>(cases[i].values.size());
        result.height = 1;
        result.type = cases[i].type;
        result.cells = cases[i].values;
        const std::string path = folder.file("result" + std::to_string(i) + ".tif");
        writeRaster(path, result);
        SuitabilityClassing classing;
        classing.result = {"result", path};
        classing.breaks = cases[i].breaks;
        for (std::size_t k = 0; k <= cases[i].breaks.size(); ++k) {
            classing.labels.push_back("class " + std::to_string(k + 1));
        }
        classing.target = fileOf(folder.file("classes" + std::to_string(i) + ".tif"));
        classifySuitability(classing);
        EXPECT_EQ(readRaster(classing.target.path).cells, cases[i].classes) << "case " << i;
    }
}

// The pass that applies the exclusions records where they left cells out, and the classes
// read that record instead of the rules' rasters: on a grid of many tiles and bands, with
// cells without a value scattered among the excluded ones, the class raster and its counts
// are those of the rules read again, and the counts those of the rules applied by hand.
TEST(SuitabilityClasses, ClassesFromThePassesRecordOfExclusionsAsFromTheRules)
{
    const ScratchFolder folder;
    constexpr int kWidth = 900;
    constexpr int kHeight = 700;
    RasterSpec score;
    score.width = kWidth;
    score.height = kHeight;
    score.type = GDT_Float32;
    score.noData = -1;
    RasterSpec land = score;
    land.type = GDT_Int16;
    land.noData.reset();
    land.tileSize = 256;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            score.cells.push_back((x * 7 + y * 3) % 53 == 0 ? -1 : ((x * 13 + y * 29) % 1000) / 1000.0);
            land.cells.push_back((x / 40 + y / 30) % 5);
        }
    }
    writeRaster(folder.file("score.tif"), score);
    writeRaster(folder.file("land.tif"), land);
    std::vector<ExclusionRule> rules(2);
    rules[0].raster = {"", folder.file("score.tif")};
    rules[0].above = 0.8;
    rules[1].raster = {"", folder.file("land.tif")};
    rules[1].values = {3};
    const ExecuteResult result = executeExcluding("[S] * 0.5 + [L] * 0.1",
                                                  {{"S", folder.file("score.tif")}, {"L", folder.file("land.tif")}},
                                                  rules, fileOf(folder.file("result.tif")), ExecuteOptions{3, {}});
    ASSERT_NE(result.excludedTiles, nullptr);

    const auto classesOf = [&](const std::string& name, std::shared_ptr<const ExcludedTiles> record) {
        SuitabilityClassing classing;
        classing.result = {"result", result.path};
        classing.exclusions = rules;
        classing.excludedTiles = std::move(record);
        classing.breaks = {0.2, 0.35};
        classing.labels = {"low", "medium", "high"};
        classing.target = fileOf(folder.file(name));
        const ClassCounts counts = classifySuitability(classing, ExecuteOptions{3, {}});
        return std::make_pair(counts, readRaster(classing.target.path).cells);
    };
    const auto [fromRecord, recordCells] = classesOf("recorded.tif", result.excludedTiles);
    const auto [fromRules, ruleCells] = classesOf("rules.tif", nullptr);
    EXPECT_EQ(recordCells, ruleCells);
    EXPECT_EQ(fromRecord.classes, fromRules.classes);
    std::uint64_t excluded = 0;
    std::uint64_t empty = 0;
    for (std::size_t c = 0; c < score.cells.size(); ++c) {
        // As the Float32 raster holds it: 0.8 itself is stored a little above 0.8.
        const bool out = static_cast<double>(static_cast<float>(score.cells[c])) > 0.8 || land.cells[c] == 3;
        excluded += out ? 1 : 0;
        empty += !out && score.cells[c] == -1 ? 1 : 0;
    }
    EXPECT_EQ(fromRecord.excluded, excluded);
    EXPECT_EQ(fromRecord.noData, empty);
    EXPECT_EQ(fromRules.excluded, excluded);
    EXPECT_GT(empty, 1000u);
}

// The record keeps a byte a tile where its cells without a result are all excluded or none
// is, and a bit a cell only where both kinds meet, within its bound on memory.
TEST(ExcludedTiles, TellsTheExcludedCellsOfEachKindOfTileAndGivesUpPastItsBound)
{
    // A 6 x 2 grid of tiles 3 cells a side (the second row of tiles holds no cell): one tile
    // with no excluded cell, one whose empty cells are all excluded, none where both meet.
    ExcludedTiles record(6, 2, 3, 64);
    const std::vector<std::uint8_t> none = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> emptyLeft = {1, 0, 0, 1, 0, 0, 0, 0, 0};
    record.record(0, 0, none.data(), emptyLeft.data(), 3, 3, 2);
    record.record(1, 0, emptyLeft.data(), emptyLeft.data(), 3, 3, 2);
    EXPECT_TRUE(record.complete());
    std::vector<std::uint8_t> excluded(6);
    const std::vector<std::uint8_t> rowEmpty = {1, 0, 0, 1, 0, 0};
    record.excludedCells(0, 1, 6, rowEmpty.data(), excluded.data());
    EXPECT_EQ(excluded, (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0}));

    // Both kinds in one tile: a bit a cell, within 64 bytes once, past them the second time.
    const std::vector<std::uint8_t> mixedOut = {0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<std::uint8_t> mixedEmpty = {1, 1, 0, 0, 0, 1, 0, 0, 0};
    ExcludedTiles bits(6, 3, 3, 8);
    bits.record(1, 0, mixedOut.data(), mixedEmpty.data(), 3, 3, 3);
    EXPECT_TRUE(bits.complete());
    bits.excludedCells(2, 1, 4, std::vector<std::uint8_t>{0, 0, 0, 1}.data(), excluded.data());
    EXPECT_EQ(std::vector<std::uint8_t>(excluded.begin(), excluded.begin() + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 1}));
    bits.excludedCells(3, 0, 3, std::vector<std::uint8_t>{1, 1, 0}.data(), excluded.data());
    EXPECT_EQ(std::vector<std::uint8_t>(excluded.begin(), excluded.begin() + 3), (std::vector<std::uint8_t>{0, 1, 0}));
    bits.record(0, 0, mixedOut.data(), mixedEmpty.data(), 3, 3, 3);
    EXPECT_FALSE(bits.complete());
}

// The class raster's overviews are made as its tiles are written, each cell the class GDAL's
// nearest resampling picks when it reads the raster back: on grids whose sides are not
// multiples of the tiles or of the levels' factors, the same cells as GDAL's own overviews.
TEST(SuitabilityClasses, WritesTheOverviewsGdalsNearestResamplingBuilds)
{
    const ScratchFolder folder;
    for (const auto& [width, height] : {std::pair{701, 523}, std::pair{1100, 260}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        RasterSpec result;
        result.width = width;
        result.height = height;
        result.type = GDT_Float32;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                result.cells.push_back(((x * 7 + y * 13) % 97) / 97.0);
            }
        }
        const std::string name = std::to_string(width);
        writeRaster(folder.file(name + "_result.tif"), result);
        SuitabilityClassing classing;
        classing.result = {"result", folder.file(name + "_result.tif")};
        classing.breaks = {0.2, 0.4, 0.6, 0.8};
        classing.labels = {"1", "2", "3", "4", "5"};
        classing.target = fileOf(folder.file(name + "_classes.tif"));
        classifySuitability(classing);

        GDALDatasetUniquePtr ours(GDALDataset::Open(classing.target.path.c_str(), GDAL_OF_RASTER));
        ASSERT_TRUE(ours);
        GDALRasterBand* band = ours->GetRasterBand(1);
        ASSERT_GT(band->GetOverviewCount(), 0);
        // The same classes in a plain GeoTIFF, given GDAL's own overviews.
        GDALDriver* geotiff = GetGDALDriverManager()->GetDriverByName("GTiff");
        GDALDatasetUniquePtr copy(
            geotiff->CreateCopy(folder.file(name + "_copy.tif").c_str(), ours.get(), FALSE, nullptr, nullptr, nullptr));
        ASSERT_TRUE(copy);
        std::vector<int> factors;
        for (int level = 1; level <= band->GetOverviewCount(); ++level) {
            factors.push_back(1 << level);
        }
        ASSERT_EQ(copy->BuildOverviews("NEAREST", static_cast<int>(factors.size()), factors.data(), 0, nullptr, nullptr,
                                       nullptr),
                  CE_None);
        const auto cellsOf = [](GDALRasterBand* level) {
            std::vector<std::uint8_t> cells(static_cast<std::size_t>(level->GetXSize()) * level->GetYSize());
            EXPECT_EQ(level->RasterIO(GF_Read, 0, 0, level->GetXSize(), level->GetYSize(), cells.data(),
                                      level->GetXSize(), level->GetYSize(), GDT_Byte, 0, 0, nullptr),
                      CE_None);
            return cells;
        };
        for (int level = 0; level < band->GetOverviewCount(); ++level) {
            EXPECT_EQ(cellsOf(band->GetOverview(level)), cellsOf(copy->GetRasterBand(1)->GetOverview(level)))
                << "level " << level + 1;
        }
    }
}

TEST(SuitabilityClasses, RefusesLabelsThatDoNotMatchTheBreaks)
{
    const Grid grid;
    SuitabilityClassing classing;
    classing.result = {"result", grid.slope};
    classing.breaks = {10, 20};
    classing.labels = {"low", "high"};
    classing.target = fileOf(grid.folder.file("classes.tif"));
    EXPECT_EQ(testing::failureOf([&] { classifySuitability(classing); }),
              "2 breaks make 3 classes, but 2 labels are given; give one label a class.");
    classing.breaks = {20, 10};
    classing.labels = {"low", "medium", "high"};
    EXPECT_EQ(testing::failureOf([&] { classifySuitability(classing); }),
              "The breaks between the classes must ascend.");
}

// Statistics of cells 0..99 in a histogram of 100 buckets of width 1.
ResultStatistics statisticsOf(const std::vector<std::uint64_t>& counts)
{
    ResultStatistics statistics;
    statistics.minimum = 0;
    statistics.maximum = 100;
    statistics.histogram.low = 0;
    statistics.histogram.high = 100;
    statistics.histogram.counts = counts;
    statistics.validCells = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    return statistics;
}

TEST(SuitabilityClasses, BreaksOfEachClassification)
{
    EXPECT_EQ(equalIntervalBreaks(statisticsOf(std::vector<std::uint64_t>(100, 1)), 4),
              (std::vector<double>{25, 50, 75}));
    // Most cells low: the quantiles crowd there.
    std::vector<std::uint64_t> skewed(100, 0);
    skewed[1] = 50;
    skewed[2] = 25;
    skewed[50] = 25;
    // Half the cells lie below 2: the first two quartiles meet there, and the second class
    // is empty.
    EXPECT_EQ(quantileBreaks(statisticsOf(skewed), 4), (std::vector<double>{2, 2, 3}));
    // Three clusters: the natural breaks fall between them, at the first bucket of each.
    std::vector<std::uint64_t> clusters(100, 0);
    for (const std::size_t b : {3, 4, 5, 40, 41, 42, 43, 90, 91}) {
        clusters[b] = 10;
    }
    EXPECT_EQ(naturalBreaks(statisticsOf(clusters), 3), (std::vector<double>{40, 90}));
    EXPECT_EQ(testing::failureOf([&] { naturalBreaks(statisticsOf(clusters), 10); }),
              "The result holds too few different values for 10 natural classes; ask for at most 9.");
    EXPECT_EQ(testing::failureOf([&] { equalIntervalBreaks(statisticsOf(clusters), 1); }),
              "A classification needs 2 to 250 classes, not 1.");
}

} // namespace
} // namespace tavimo::algebra

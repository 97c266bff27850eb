// The sample study from its raw sources, run as `tavimo run` runs it: its class raster, its
// area table (the CSV and the report's section), its candidate sites and its result must
// tell one story, each read back from the files and checked against the others and against
// the study's own rules (the reservoir and the flood zone left out, the best class, the
// minimum area).

#include "cli/run_command.h"

#include "tests/gis/test_data.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

namespace fs = std::filesystem;

// Runs the analysis command once on a scratch copy of the sample inputs and has the tests work out
// its outputs again by other means. SetUpTestSuite does the run and keeps the exit status, both
// output streams and the folder in static members, and SetUp stops a test when the status is not
// 0. Rasters, river distances and burnt sites share one flat row-major index, row * kColumns +
// column, so a cell can be compared across them directly. readSites and regionsOf both give
// ascending lists of such indices, which makes a site and a region comparable as plain vectors.
// The last test makes a second run in its own folder, because it needs the text output.
constexpr int kColumns = 400;
constexpr int kRows = 300;
// Square metres: 625 a cell, so the 120000 cells of the grid make 75000000 m2, or 7500 ha.
constexpr double kCellArea = 25.0 * 25.0;
// Codes the class raster and the area table use for cells outside the five classes. Both lie above
// kBestClass, so code <= kBestClass picks out the real classes.
constexpr std::uint8_t kExcluded = 254;
constexpr std::uint8_t kNoData = 255;
constexpr int kBestClass = 5;
// The tests multiply this by 10000 to compare in square metres: 100000 m2 is 160 cells, and a
// region of exactly 160 cells still counts.
constexpr double kMinimumHectares = 10;
constexpr double kFloodZone = 100; // metres around the river

// Binary mode keeps the line ends as written; split removes a carriage return later. A file that
// cannot be opened gives an empty string.
std::string contents(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Keeps empty fields, because an empty bound in the area table has a meaning. Empty text gives no
// parts at all.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        if (!part.empty() && part.back() == '\r') {
            part.pop_back();
        }
        parts.push_back(part);
    }
    // getline reports nothing after a final separator, so the last empty field is added here:
    // "a,b," gives "a", "b" and "". Text ending in a newline therefore gives one empty last line,
    // which readAreaTable skips.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// One raster band over the study grid, row by row from the top. Cells are doubles whatever the
// file's type; class codes up to 255 are exact in a double, so comparing them with == is sound.
struct Band {
    std::vector<double> cells;
    std::optional<double> noData;
    std::array<double, 6> geoTransform{};
};

// Reads a window of the study grid's size from the raster's first cell. A raster smaller than that
// fails the read and throws, so a caller never gets a partly filled band.
Band readBand(const fs::path& path)
{
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + path.string());
    }
    Band band;
    band.cells.resize(static_cast<std::size_t>(kColumns) * kRows);
    GDALRasterBand* raster = dataset->GetRasterBand(1);
    if (raster->RasterIO(GF_Read, 0, 0, kColumns, kRows, band.cells.data(), kColumns, kRows, GDT_Float64, 0, 0) !=
        CE_None) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // GetNoDataValue returns a number even when the band declares none; only the flag tells the
    // two cases apart.
    int has = 0;
    const double noData = raster->GetNoDataValue(&has);
    if (has) {
        band.noData = noData;
    }
    // Elements 0 and 3 are the grid's top-left corner, 1 and 5 the step per column and per row.
    // readSites and distancesToRiver place cells on the map with them.
    dataset->GetGeoTransform(band.geoTransform.data());
    return band;
}

// One row of the area table, as the CSV holds it.
struct AreaRow {
    int code = 0;
    // Still in the double quotes the CSV puts round it; the tests strip or add them when
    // comparing.
    std::string label;
    // No value means the class is open at that end.
    std::optional<double> lower;
    std::optional<double> upper;
    std::uint64_t cells = 0;
    // Kept as text, so that the four decimals themselves are compared and not just the number they
    // stand for.
    std::string hectares;
};

// Lines are cut at every comma, quoted or not, so a label must hold no comma; one that did would
// show up as more than eight fields. The expectations here record a failure in the calling test
// without ending it.
std::vector<AreaRow> readAreaTable(const fs::path& csv)
{
    std::vector<AreaRow> rows;
    const auto lines = split(contents(csv), '\n');
    EXPECT_EQ(lines.front(), "class,label,lower,upper,cells,hectares,percent_of_studied_area,percent_of_grid");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        const auto fields = split(lines[i], ',');
        EXPECT_EQ(fields.size(), 8u) << lines[i];
        AreaRow row;
        row.code = std::stoi(fields[0]);
        row.label = fields[1];
        if (!fields[2].empty()) {
            row.lower = std::stod(fields[2]);
        }
        if (!fields[3].empty()) {
            row.upper = std::stod(fields[3]);
        }
        row.cells = std::stoull(fields[4]);
        row.hectares = fields[5];
        rows.push_back(row);
    }
    return rows;
}

// Formats a cell count as the table and the report do: 160 cells give "10.0000". One cell is
// 0.0625 ha, so four decimals hold any whole number of cells without rounding.
std::string hectaresText(std::uint64_t cells)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(4);
    text << static_cast<double>(cells) * kCellArea / 10000;
    return text.str();
}

// A candidate site as its GeoPackage holds it, with the grid cells its outline covers.
struct Site {
    int rank = 0;
    double area = 0;
    // The count the layer states, kept apart from the burnt cells below so that a test can compare
    // the two.
    std::uint64_t cellsField = 0;
    double mean = 0;
    double best = 0;
    // Grid indices in ascending order.
    std::vector<std::size_t> cells;
};

// Each outline burnt on its own onto the study grid, cell centres inside: the outlines follow
// the cells' edges, so these are exactly the site's cells.
std::vector<Site> readSites(const fs::path& gpkg, const Band& grid)
{
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(gpkg.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + gpkg.string());
    }
    OGRLayer* layer = dataset->GetLayerByName("sites");
    if (!layer) {
        throw std::runtime_error("no layer \"sites\" in " + gpkg.string());
    }
    // Drivers must be registered before this lookup; SetUpTestSuite does it.
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    std::vector<Site> sites;
    // Sites keep the layer's reading order, which the tests expect to be rank 1, 2, 3 and so on.
    for (auto& feature : *layer) {
        Site site;
        site.rank = feature->GetFieldAsInteger("rank");
        site.area = feature->GetFieldAsDouble("area");
        site.cellsField = static_cast<std::uint64_t>(feature->GetFieldAsInteger64("cells"));
        site.mean = feature->GetFieldAsDouble("mean_score");
        site.best = feature->GetFieldAsDouble("best_score");
        // A new raster for each site, all zero at first, so a nonzero cell belongs to this outline
        // and to no earlier one.
        std::unique_ptr<GDALDataset> burnt(memory->Create("", kColumns, kRows, 1, GDT_Byte, nullptr));
        // No transformer is passed to the burn, so GDAL maps the outline's coordinates to cells by
        // the target's own geotransform. It has to be set before burning.
        burnt->SetGeoTransform(const_cast<double*>(grid.geoTransform.data()));
        int band = 1;
        double burn = 1;
        OGRGeometryH geometry = OGRGeometry::ToHandle(feature->GetGeometryRef());
        // Leaving the options null keeps ALL_TOUCHED off. With it on, neighbours that merely share
        // an edge with the outline could be burnt too, and the cell counts would no longer match.
        if (GDALRasterizeGeometries(GDALDataset::ToHandle(burnt.get()), 1, &band, 1, &geometry, nullptr, nullptr, &burn,
                                    nullptr, nullptr, nullptr) != CE_None) {
            throw std::runtime_error("cannot burn site " + std::to_string(site.rank));
        }
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(kColumns) * kRows);
        if (burnt->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, kColumns, kRows, cells.data(), kColumns, kRows, GDT_Byte,
                                              0, 0) != CE_None) {
            throw std::runtime_error("cannot read site " + std::to_string(site.rank));
        }
        // Walking the indices upwards leaves the list sorted, as regionsOf leaves its own, so the
        // two can be compared directly.
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c] != 0) {
                site.cells.push_back(c);
            }
        }
        sites.push_back(std::move(site));
    }
    return sites;
}

// The regions of a class, cells joined across their sides: each region's cells, found here
// by a flood fill of our own rather than by GDAL's polygoniser the run uses.
std::vector<std::vector<std::size_t>> regionsOf(const std::vector<double>& classes, double ofClass)
{
    std::vector<bool> seen(classes.size(), false);
    std::vector<std::vector<std::size_t>> regions;
    for (std::size_t start = 0; start < classes.size(); ++start) {
        if (seen[start] || classes[start] != ofClass) {
            continue;
        }
        std::vector<std::size_t> region;
        std::vector<std::size_t> todo{start};
        // A cell is marked when it is put on the list, not when it is taken off. Otherwise two
        // neighbours could both add it and the region would count it twice.
        seen[start] = true;
        while (!todo.empty()) {
            const std::size_t cell = todo.back();
            todo.pop_back();
            region.push_back(cell);
            const auto column = static_cast<int>(cell % kColumns);
            const auto row = static_cast<int>(cell / kColumns);
            // Sides only: two cells that touch at a corner stay in separate regions unless other
            // cells join them.
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int c = column + step[0];
                const int r = row + step[1];
                // The column needs its own check, because a flat index would wrap round: cell 400
                // is row 1, column 0, and a step left would land on 399, the far end of row 0.
                if (c < 0 || r < 0 || c >= kColumns || r >= kRows) {
                    continue;
                }
                const auto next = static_cast<std::size_t>(r) * kColumns + static_cast<std::size_t>(c);
                if (!seen[next] && classes[next] == ofClass) {
                    seen[next] = true;
                    todo.push_back(next);
                }
            }
        }
        // The fill visits cells in stack order, so they are sorted to match the ascending lists of
        // readSites.
        std::sort(region.begin(), region.end());
        regions.push_back(std::move(region));
    }
    return regions;
}

// Each cell centre's distance to the river's line, measured on the line itself.
std::vector<double> distancesToRiver(const fs::path& river, const Band& grid)
{
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(river.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    OGRLayer* layer = dataset->GetLayer(0);
    layer->ResetReading();
    // Only the first feature of the first layer is measured, so the river has to be a single
    // feature.
    std::unique_ptr<OGRFeature> feature(layer->GetNextFeature());
    const OGRGeometry* line = feature->GetGeometryRef();
    std::vector<double> distances(static_cast<std::size_t>(kColumns) * kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The 0.5 moves from the cell's corner to its centre. Distance is planar and nothing
            // is reprojected, so the river must be in the grid's own coordinate system.
            const OGRPoint centre(grid.geoTransform[0] + (column + 0.5) * grid.geoTransform[1],
                                  grid.geoTransform[3] + (row + 0.5) * grid.geoTransform[5]);
            distances[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)] = line->Distance(
                &centre);
        }
    }
    return distances;
}

// The sample study run once, from a copy of its raw sources, for every test below.
class SampleStudy : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come before the run and before any helper opens a dataset or looks up a driver.
        GDALAllRegister();
        const char* sourceDir = std::getenv("TAVIMO_SOURCE_DIR");
        ASSERT_NE(sourceDir, nullptr) << "run through ctest, which names the source tree";
        s_folder = std::make_unique<gis::testing::ScratchFolder>();
        // The run writes its outputs beside analysis.json, so working on copies keeps them out of
        // the source tree.
        for (const char* name :
             {"analysis.json", "elevation.tif", "landcover.tif", "soil.tif", "roads.geojson", "river.geojson"}) {
            fs::copy_file(fs::path(sourceDir) / "samples" / name, s_folder->path() / name);
        }
        std::ostringstream out;
        std::ostringstream err;
        s_status = runAnalysisCommand({"--format", "json", s_folder->file("analysis.json")}, out, err);
        s_err = err.str();
        s_summary = out.str();
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // A fatal assertion here keeps the test body from running, so a failed run is reported with
    // its own error text instead of as missing files.
    void SetUp() override { ASSERT_EQ(s_status, 0) << s_err; }

    static fs::path file(const std::string& name) { return s_folder->path() / name; }

    static std::unique_ptr<gis::testing::ScratchFolder> s_folder;
    static int s_status;
    static std::string s_err;
    static std::string s_summary; // what --format json printed
};

std::unique_ptr<gis::testing::ScratchFolder> SampleStudy::s_folder;
// Stays -1 if the set-up returns before the run, which SetUp treats as a failure.
int SampleStudy::s_status = -1;
std::string SampleStudy::s_err;
std::string SampleStudy::s_summary;

// Counts the cells of each code and compares them with the table, then checks each cell's score
// against its class's breaks, and last looks for the table's figures in the report.
TEST_F(SampleStudy, TheClassRasterTheAreaTableAndTheReportAgree)
{
    const Band result = readBand(file("suitability.tif"));
    const Band classes = readBand(file("suitability_classes.tif"));
    const std::vector<AreaRow> table = readAreaTable(file("suitability_areas.csv"));
    ASSERT_EQ(table.size(), 7u); // five classes, excluded, no data

    std::map<int, std::uint64_t> counted;
    for (const double cell : classes.cells) {
        ++counted[static_cast<int>(cell)];
    }
    std::uint64_t tableCells = 0;
    for (const AreaRow& row : table) {
        SCOPED_TRACE(row.label);
        // The map gives 0 for a code that no cell has, so an empty class must have a row saying 0.
        EXPECT_EQ(row.cells, counted[row.code]);
        EXPECT_EQ(row.hectares, hectaresText(row.cells));
        tableCells += row.cells;
    }
    // With each row already equal to its count, a full total also shows that no cell carries a
    // code the table does not list.
    EXPECT_EQ(tableCells, static_cast<std::uint64_t>(kColumns) * kRows);
    EXPECT_GT(counted[kExcluded], 0u);
    EXPECT_GT(counted[kNoData], 0u);

    // Every cell in its class by the table's breaks; excluded and no-data cells have no result.
    std::size_t misplaced = 0;
    for (std::size_t c = 0; c < classes.cells.size(); ++c) {
        const auto code = static_cast<int>(classes.cells[c]);
        const bool noResult = result.noData && result.cells[c] == *result.noData;
        if (code == kExcluded || code == kNoData) {
            misplaced += noResult ? 0 : 1;
            continue;
        }
        // Relies on the rows standing in class order from class 1, so class 3 is table[2].
        const AreaRow& row = table[static_cast<std::size_t>(code - 1)];
        // The lower break is inside the class and the upper one outside: a score equal to a break
        // belongs to the class above it.
        const bool inside = !noResult && (!row.lower || result.cells[c] >= *row.lower) &&
                            (!row.upper || result.cells[c] < *row.upper);
        misplaced += inside ? 0 : 1;
    }
    EXPECT_EQ(misplaced, 0u);

    // The report's section holds the table's cells and hectares, row for row.
    const std::string report = contents(file("suitability.txt"));
    for (const AreaRow& row : table) {
        if (row.code <= kBestClass) {
            const std::string label = row.label.substr(1, row.label.size() - 2); // quoted in the CSV
            EXPECT_NE(report.find(std::to_string(row.code) + "\t" + label + "\t"), std::string::npos) << label;
        }
        // The leading tab pins the start of the number, so a count of 50 cannot match the end of
        // 150.
        EXPECT_NE(report.find("\t" + std::to_string(row.cells) + "\t" + row.hectares), std::string::npos) << row.label;
    }
    EXPECT_NE(report.find("Grid\t\t\t\t120000\t7500.0000"), std::string::npos);
}

TEST_F(SampleStudy, TheExcludedCellsAreTheReservoirAndTheFloodZone)
{
    const Band classes = readBand(file("suitability_classes.tif"));
    const Band landcover = readBand(file("landcover.tif"));
    const std::vector<double> river = distancesToRiver(file("river.geojson"), classes);
    // The flood zone is measured on the grid (every cell the river touches, then the distance
    // between cell centres): within half a cell's diagonal of the distance to the line.
    const double slack = std::sqrt(2.0) * 25 / 2;
    std::size_t wrong = 0;
    for (std::size_t c = 0; c < classes.cells.size(); ++c) {
        const bool excluded = classes.cells[c] == kExcluded;
        const bool reservoir = landcover.cells[c] == 512;
        // Exclusion has to win over no data here: a cell coded 255 in the reservoir or this close
        // to the river counts as wrong.
        if (reservoir || river[c] <= kFloodZone - slack) {
            wrong += excluded ? 0 : 1;
        } else if (river[c] > kFloodZone + slack) {
            wrong += excluded ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0u);
}

// Builds the expected sites from the class raster with regionsOf and compares them, cell for cell,
// with the burnt outlines. Each site's fields are checked against the scores under its own cells.
TEST_F(SampleStudy, TheSitesAreTheBestClassRegionsOfTheMinimumAreaWithTheirOwnStatistics)
{
    const Band result = readBand(file("suitability.tif"));
    const Band classes = readBand(file("suitability_classes.tif"));
    const std::vector<Site> sites = readSites(file("suitability_sites.gpkg"), classes);
    // Keeps the comparison below from passing on two empty lists.
    ASSERT_GE(sites.size(), 3u);
    ASSERT_LE(sites.size(), 12u);

    std::vector<std::vector<std::size_t>> expected;
    for (auto& region : regionsOf(classes.cells, kBestClass)) {
        if (static_cast<double>(region.size()) * kCellArea >= kMinimumHectares * 10000) {
            expected.push_back(std::move(region));
        }
    }
    std::vector<std::vector<std::size_t>> found;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const Site& site = sites[i];
        SCOPED_TRACE("site " + std::to_string(site.rank));
        EXPECT_EQ(site.rank, static_cast<int>(i + 1));
        EXPECT_EQ(site.cellsField, site.cells.size());
        EXPECT_DOUBLE_EQ(site.area, static_cast<double>(site.cells.size()) * kCellArea);
        EXPECT_GE(site.area, kMinimumHectares * 10000);
        double sum = 0;
        // Below any score, so the first cell always replaces it.
        double best = -1e300;
        for (const std::size_t c : site.cells) {
            EXPECT_EQ(classes.cells[c], kBestClass);
            sum += result.cells[c];
            best = std::max(best, result.cells[c]);
        }
        // A mean depends slightly on the order in which its terms are added, hence the tolerance;
        // the best score is one cell's own value and gets the stricter check.
        EXPECT_NEAR(site.mean, sum / static_cast<double>(site.cells.size()), 1e-9);
        EXPECT_DOUBLE_EQ(site.best, best);
        if (i > 0) {
            EXPECT_GE(sites[i - 1].mean, site.mean) << "ranked best first";
        }
        found.push_back(site.cells);
    }
    // Sites come in rank order and regions in scan order, so both lists are sorted before
    // comparing. Regions share no cell, so the first index of each settles the order.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << "the best class's regions of at least " << kMinimumHectares << " ha";

    const std::string report = contents(file("suitability.txt"));
    EXPECT_NE(report.find("Candidate sites (" + std::to_string(sites.size()) + ", class 5, at least 10 ha)"),
              std::string::npos);
}

// The JSON summary tells what the files hold: the area table's rows and breaks, the sites,
// the result's range and how each criterion was made.
TEST_F(SampleStudy, TheJsonSummaryAgreesWithTheFiles)
{
    // Parsing the whole of standard output also shows that nothing but the JSON document was
    // printed there.
    const auto summary = nlohmann::json::parse(s_summary);
    const std::vector<AreaRow> table = readAreaTable(file("suitability_areas.csv"));
    const auto& classes = summary["classes"];
    // The summary's table holds the five classes only; the CSV adds excluded and no data as rows 5
    // and 6, which are checked separately below.
    ASSERT_EQ(classes["table"].size(), static_cast<std::size_t>(kBestClass));
    for (std::size_t k = 0; k < classes["table"].size(); ++k) {
        const auto& row = classes["table"][k];
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["class"], table[k].code);
        EXPECT_EQ("\"" + row["label"].get<std::string>() + "\"", table[k].label);
        EXPECT_EQ(row["cells"], table[k].cells);
        // A null break in the JSON matches an empty field in the CSV. Otherwise both texts must
        // read back as the very same double.
        EXPECT_EQ(row["lower"].is_null() ? std::optional<double>() : row["lower"].get<double>(), table[k].lower);
        EXPECT_EQ(row["upper"].is_null() ? std::optional<double>() : row["upper"].get<double>(), table[k].upper);
        EXPECT_DOUBLE_EQ(row["hectares"].get<double>(), static_cast<double>(table[k].cells) * kCellArea / 10000);
    }
    EXPECT_EQ(classes["excluded"]["cells"], table[5].cells);
    EXPECT_EQ(classes["no_data"]["cells"], table[6].cells);
    EXPECT_EQ(classes["grid"]["cells"], kColumns * kRows);
    EXPECT_EQ(classes["method"], "natural-breaks");

    const Band classRaster = readBand(file("suitability_classes.tif"));
    const std::vector<Site> sites = readSites(file("suitability_sites.gpkg"), classRaster);
    const auto& found = summary["sites"]["found"];
    ASSERT_EQ(found.size(), sites.size());
    for (std::size_t i = 0; i < sites.size(); ++i) {
        EXPECT_EQ(found[i]["rank"], sites[i].rank);
        EXPECT_EQ(found[i]["cells"], sites[i].cells.size());
        EXPECT_DOUBLE_EQ(found[i]["hectares"].get<double>() * 10000, sites[i].area);
        EXPECT_DOUBLE_EQ(found[i]["mean_score"].get<double>(), sites[i].mean);
        EXPECT_DOUBLE_EQ(found[i]["best_score"].get<double>(), sites[i].best);
    }
    EXPECT_EQ(summary["sites"]["minimum_hectares"], kMinimumHectares);

    const Band result = readBand(file("suitability.tif"));
    // Both extremes start on the wrong side, so the first valid cell sets them both.
    double lowest = 1e300;
    double highest = -1e300;
    std::uint64_t valid = 0;
    for (const double cell : result.cells) {
        if (!result.noData || cell != *result.noData) {
            lowest = std::min(lowest, cell);
            highest = std::max(highest, cell);
            ++valid;
        }
    }
    EXPECT_EQ(summary["result"]["minimum"], lowest);
    EXPECT_EQ(summary["result"]["maximum"], highest);
    EXPECT_EQ(summary["result"]["valid_cells"], valid);

    std::vector<std::string> sources;
    // Source, file and method are joined into one string per criterion, so a single comparison
    // also checks their order.
    for (const auto& criterion : summary["criteria"]) {
        sources.push_back(criterion["source"].get<std::string>() + " " + criterion["file"].get<std::string>() + " " +
                          criterion["standardise"]["method"].get<std::string>());
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"slope elevation.tif piecewise", "raster landcover.tif reclass",
                                                 "distance roads.geojson fuzzy", "distance river.geojson fuzzy",
                                                 "raster soil.tif reclass"}));
    EXPECT_EQ(summary["constraints"], 2);
    std::vector<std::string> outputs;
    for (const auto& output : summary["outputs"]) {
        outputs.push_back(output["field"]);
        EXPECT_TRUE(fs::exists(output["path"].get<std::string>())) << output;
    }
    EXPECT_EQ(outputs, (std::vector<std::string>{"output.raster", "output.report", "output.quicklook", "sites.file",
                                                 "classes.raster", "classes.table"}));
}

// Without --format json the run names every file it wrote, the decisions' too.
TEST_F(SampleStudy, TheTextRunNamesEveryFileItWrote)
{
    // A fresh folder, so none of the first run's outputs are in place when this run, given no
    // --overwrite, writes files of the same names.
    gis::testing::ScratchFolder again;
    for (const char* name :
         {"analysis.json", "elevation.tif", "landcover.tif", "soil.tif", "roads.geojson", "river.geojson"}) {
        fs::copy_file(file(name), again.path() / name);
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runAnalysisCommand({again.file("analysis.json")}, out, err), 0) << err.str();
    std::string wrote;
    for (const std::string& line : split(out.str(), '\n')) {
        if (line.rfind("Wrote ", 0) == 0) {
            // Cuts off a trailing note such as the raster's range. Where there is none, find
            // returns npos and substr keeps the whole line.
            wrote += line.substr(0, line.find(" (minimum")) + "\n";
        }
    }
    // Joined into one string, so the order of the lines counts as well as their names.
    std::string expected;
    for (const char* name : {"suitability.tif", "suitability.txt", "suitability.png", "suitability_sites.gpkg",
                             "suitability_classes.tif", "suitability_areas.csv"}) {
        expected += "Wrote " + again.file(name) + "\n";
    }
    EXPECT_EQ(wrote, expected);
}

} // namespace
} // namespace tavimo::cli

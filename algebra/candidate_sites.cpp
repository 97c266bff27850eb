/*
 * Marks the suitable cells of a grid in an in-memory raster, has GDAL polygonise the marks, and
 * burns each outline that is large enough back into a second raster as a number. A row-by-row pass
 * then uses those numbers to credit every cell's score and deviation to its region. The regions
 * are ranked by mean score, returned as sites and written to a GeoPackage. The order matters: the
 * numbers index the region list, so the area filter comes before the burning and the list stays
 * unchanged from then on.
 */
#include "algebra/candidate_sites.h"

#include "algebra/gdal_support.h"
#include "files/staged_file.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

namespace tavimo::algebra {

namespace {

// One connected region and the running sums over its cells. The outline and area come from the
// polygon, the other figures from the later pass over the rows. Cells without a score count in the
// area but not in `cells`: a region of three cells scoring 0.8, 0.9 and NaN has cells = 2 and a
// mean of 0.85.
struct Region {
    std::unique_ptr<OGRGeometry> outline;
    double area = 0;
    std::uint64_t cells = 0;
    double scoreSum = 0;
    // Below every finite score, so the first cell replaces it even when its score is negative.
    double bestScore = -std::numeric_limits<double>::infinity();
    double deviationSum = 0;
    // Counted apart from `cells`, as the uncertainty map may lack a value where the result has
    // one.
    std::uint64_t deviationCells = 0;
};

// GDAL 3.6's CreateLayer takes its spatial reference as writable, though it only copies it.
OGRSpatialReference* writableReference(GDALDataset& grid)
{
    return const_cast<OGRSpatialReference*>(grid.GetSpatialRef());
}

// An in-memory raster of one band with the grid's size, transform and spatial reference. Sharing
// the transform puts the polygoniser's outlines in the grid's coordinates and lets the rasteriser
// bring them back onto the same cells.
DatasetHandle memoryRaster(GDALDataset& grid, GDALDataType type)
{
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    DatasetHandle raster(memory->Create("", grid.GetRasterXSize(), grid.GetRasterYSize(), 1, type, nullptr));
    if (!raster) {
        throwGdalFailure("Cannot make room for the candidate sites", ErrorCategory::OutputUnwritable);
    }
    // The identity (x = column, y = row), for a grid that carries no transform of its own.
    double transform[6] = {0, 1, 0, 0, 0, 1};
    grid.GetGeoTransform(transform);
    raster->SetGeoTransform(transform);
    if (const OGRSpatialReference* reference = grid.GetSpatialRef()) {
        raster->SetSpatialRef(reference);
    }
    return raster;
}

// One row of band 1 as doubles, no-data as NaN.
void readRow(GDALDataset& dataset, int row, std::vector<double>& cells)
{
    GDALRasterBand* band = dataset.GetRasterBand(1);
    resetGdalError();
    if (band->RasterIO(GF_Read, 0, row, dataset.GetRasterXSize(), 1, cells.data(), dataset.GetRasterXSize(), 1,
                       GDT_Float64, 0, 0, nullptr) != CE_None) {
        throwGdalFailure("Cannot read row " + std::to_string(row) + " of " + dataset.GetDescription(),
                         ErrorCategory::ReadFailed, dataset.GetDescription());
    }
    // GDAL returns a number even when the band has no no-data value, so the flag decides whether
    // the comparison counts. A no-data value of NaN equals nothing, but its cells are NaN already.
    int hasNoData = FALSE;
    const double noData = band->GetNoDataValue(&hasNoData);
    for (double& cell : cells) {
        if (hasNoData && cell == noData) {
            cell = std::numeric_limits<double>::quiet_NaN();
        }
    }
}

void writeRow(GDALDataset& dataset, int row, std::vector<std::int32_t>& cells)
{
    resetGdalError();
    if (dataset.GetRasterBand(1)->RasterIO(GF_Write, 0, row, dataset.GetRasterXSize(), 1, cells.data(),
                                           dataset.GetRasterXSize(), 1, GDT_Int32, 0, 0, nullptr) != CE_None) {
        throwGdalFailure("Cannot mark the suitable cells", ErrorCategory::OutputUnwritable);
    }
}

// Reads the region numbers as plain integers, without readRow's no-data step: 0 stands for a cell
// of no kept region.
void readLabels(GDALDataset& dataset, int row, std::vector<std::int32_t>& cells)
{
    resetGdalError();
    if (dataset.GetRasterBand(1)->RasterIO(GF_Read, 0, row, dataset.GetRasterXSize(), 1, cells.data(),
                                           dataset.GetRasterXSize(), 1, GDT_Int32, 0, 0, nullptr) != CE_None) {
        throwGdalFailure("Cannot read the regions of the candidate sites", ErrorCategory::ReadFailed);
    }
}

// Writes one feature for each site. `ranked` and `sites` run in parallel: ranked[i] supplies the
// outline of sites[i]. On a failure it throws and leaves the partial file for the caller to
// remove.
void writeSites(const SiteSearch& search, GDALDataset& grid, const std::vector<const Region*>& ranked,
                const std::vector<CandidateSite>& sites)
{
    // A staged file is named as the user knows it.
    const std::string shown = files::shownPath(search.target);
    // The code after each call counts on this not returning: `file` and `layer` are dereferenced
    // right after their null checks.
    const auto cannotWrite = [&](const std::string& what) {
        throwGdalFailure(what + shown, ErrorCategory::OutputUnwritable, search.target);
    };
    GDALDriver* geopackage = GetGDALDriverManager()->GetDriverByName("GPKG");
    resetGdalError();
    DatasetHandle file(geopackage->Create(search.target.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!file) {
        cannotWrite("Cannot write the candidate sites to ");
    }
    OGRLayer* layer = file->CreateLayer("sites", writableReference(grid), wkbPolygon, nullptr);
    if (layer == nullptr) {
        cannotWrite("Cannot write the candidate sites to ");
    }
    OGRFieldDefn rank("rank", OFTInteger);
    OGRFieldDefn area("area", OFTReal);
    OGRFieldDefn cells("cells", OFTInteger64);
    OGRFieldDefn mean("mean_score", OFTReal);
    OGRFieldDefn best("best_score", OFTReal);
    OGRFieldDefn deviation("mean_deviation", OFTReal);
    for (OGRFieldDefn* field : {&rank, &area, &cells, &mean, &best}) {
        if (layer->CreateField(field) != OGRERR_NONE) {
            cannotWrite("Cannot write the candidate sites to ");
        }
    }
    // The column exists only when an uncertainty map was given; a site without a mean deviation
    // leaves its field unset.
    if (search.deviation && layer->CreateField(&deviation) != OGRERR_NONE) {
        cannotWrite("Cannot write the candidate sites to ");
    }
    // One transaction around all the features, as SQLite would otherwise commit each insert on its
    // own.
    if (layer->StartTransaction() != OGRERR_NONE) {
        cannotWrite("Cannot write the candidate sites to ");
    }
    for (std::size_t i = 0; i < sites.size(); ++i) {
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("rank", sites[i].rank);
        feature.SetField("area", sites[i].area);
        // SetField has overloads for int, GIntBig and double; an unsigned 64-bit count would be
        // ambiguous between them.
        feature.SetField("cells", static_cast<GIntBig>(sites[i].cells));
        feature.SetField("mean_score", sites[i].meanScore);
        feature.SetField("best_score", sites[i].bestScore);
        if (sites[i].meanDeviation) {
            feature.SetField("mean_deviation", *sites[i].meanDeviation);
        }
        // SetGeometry copies the outline, so the region keeps its own.
        feature.SetGeometry(ranked[i]->outline.get());
        if (layer->CreateFeature(&feature) != OGRERR_NONE) {
            cannotWrite("Cannot write site " + std::to_string(i + 1) + " to ");
        }
    }
    if (layer->CommitTransaction() != OGRERR_NONE) {
        cannotWrite("Cannot write the candidate sites to ");
    }
    // SQLite writes its last pages as the file closes.
    if (const auto failure = gdal::closeDataset(file)) {
        throw EngineError("Cannot write the candidate sites to " + shown + ": " + *failure,
                          ErrorCategory::OutputUnwritable);
    }
}

} // namespace

// The marks and the labels both stay in memory until the return, at 4 bytes a cell each: a grid of
// 10,000 x 10,000 cells takes 800 MB for the two.
std::vector<CandidateSite> findCandidateSites(const SiteSearch& search)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    // Equal flags mean both or neither were given. Past this check, `aboveScore` holds a value
    // whenever `classes` is empty, which the marking loop relies on.
    if (search.classes.has_value() == search.aboveScore.has_value()) {
        throw EngineError("Candidate sites need either a class or a score to be above.", ErrorCategory::Usage);
    }
    // The clean-up at the end removes whatever is at the target, so a file that was there
    // beforehand has to be refused here.
    if (std::filesystem::exists(search.target)) {
        throw EngineError("The candidate sites' file " + search.target + " exists already; choose another name.",
                          ErrorCategory::OutputRefused);
    }
    std::vector<BoundRaster> inputs{search.result};
    if (search.classes) {
        inputs.push_back(*search.classes);
    }
    if (search.deviation) {
        inputs.push_back(*search.deviation);
    }
    // The row loops below apply the result's width and height to the class and deviation rasters
    // too, so the inputs are checked against each other first.
    checkAlignment(inputs);
    const DatasetHandle result = openRaster(search.result.path, "Cannot read the result " + search.result.path);
    const DatasetHandle classes = search.classes ? openRaster(search.classes->path,
                                                              "Cannot read the classes " + search.classes->path)
                                                 : nullptr;
    const DatasetHandle deviation = search.deviation
                                        ? openRaster(search.deviation->path,
                                                     "Cannot read the uncertainty map " + search.deviation->path)
                                        : nullptr;
    const int width = result->GetRasterXSize();
    const int height = result->GetRasterYSize();

    // 1 where a cell is suitable, 0 elsewhere: the polygoniser draws the regions of 1.
    const DatasetHandle suitable = memoryRaster(*result, GDT_Int32);
    std::vector<double> scores(static_cast<std::size_t>(width));
    std::vector<double> classCells(static_cast<std::size_t>(width));
    std::vector<std::int32_t> marks(static_cast<std::size_t>(width));
    for (int row = 0; row < height; ++row) {
        if (classes) {
            readRow(*classes, row, classCells);
        } else {
            readRow(*result, row, scores);
        }
        for (std::size_t c = 0; c < marks.size(); ++c) {
            // NaN compares false both ways, so a no-data cell is never suitable. The score test is
            // strict: above 0.7, a cell of 0.7 gives 0 and one of 0.71 gives 1.
            marks[c] = classes ? classCells[c] == search.suitableClass : scores[c] > *search.aboveScore;
        }
        writeRow(*suitable, row, marks);
    }
    GDALDriver* memoryVectors = GetGDALDriverManager()->GetDriverByName("Memory");
    const DatasetHandle outlines(memoryVectors->Create("", 0, 0, 0, GDT_Unknown, nullptr));
    OGRLayer* polygons = outlines->CreateLayer("regions", writableReference(*result), wkbPolygon, nullptr);
    OGRFieldDefn value("suitable", OFTInteger);
    // The layer's first field, index 0, is the one GDALPolygonize is told to fill with the cells'
    // value.
    polygons->CreateField(&value);
    resetGdalError();
    // The band masks itself: only its regions of 1 become polygons.
    if (GDALPolygonize(suitable->GetRasterBand(1), suitable->GetRasterBand(1), OGRLayer::ToHandle(polygons), 0, nullptr,
                       nullptr, nullptr) != CE_None) {
        throwGdalFailure("Cannot draw the regions of the candidate sites", ErrorCategory::OutputUnwritable);
    }

    // The regions large enough, numbered from 1 in a raster of labels (GDAL's rasteriser,
    // each cell whose centre lies inside: exactly the region's cells, as the outlines follow
    // the cells' edges).
    std::vector<Region> regions;
    polygons->ResetReading();
    for (auto& feature : *polygons) {
        Region region;
        // Cloned because the feature owns its geometry and does not outlast this step of the loop.
        region.outline.reset(feature->GetGeometryRef()->clone());
        // In the grid's units squared, with holes taken off, and so comparable with minimumArea,
        // which is itself large enough.
        region.area = region.outline->toPolygon()->get_Area();
        if (region.area >= search.minimumArea) {
            regions.push_back(std::move(region));
        }
    }
    // GDAL's in-memory bands start at 0, so whatever is not burnt, regions below the minimum area
    // included, stays 0.
    const DatasetHandle labels = memoryRaster(*result, GDT_Int32);
    if (!regions.empty()) {
        std::vector<OGRGeometryH> outlinesToBurn;
        std::vector<double> numbers;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            outlinesToBurn.push_back(OGRGeometry::ToHandle(regions[i].outline.get()));
            // Numbered from 1 because 0 is the background: regions[2] is burnt as 3, and the pass
            // below subtracts the 1 again.
            numbers.push_back(static_cast<double>(i + 1));
        }
        int bands[1] = {1};
        resetGdalError();
        if (GDALRasterizeGeometries(labels.get(), 1, bands, static_cast<int>(outlinesToBurn.size()),
                                    outlinesToBurn.data(), nullptr, nullptr, numbers.data(), nullptr, nullptr,
                                    nullptr) != CE_None) {
            throwGdalFailure("Cannot number the regions of the candidate sites", ErrorCategory::OutputUnwritable);
        }
    }
    std::vector<std::int32_t> regionOf(static_cast<std::size_t>(width));
    std::vector<double> deviations(static_cast<std::size_t>(width));
    // Without regions there is nothing to sum up; the passes below then yield no sites, and a
    // GeoPackage with an empty layer is still written.
    for (int row = 0; row < height && !regions.empty(); ++row) {
        readLabels(*labels, row, regionOf);
        readRow(*result, row, scores);
        if (deviation) {
            readRow(*deviation, row, deviations);
        }
        for (std::size_t c = 0; c < regionOf.size(); ++c) {
            // Skipping NaN scores keeps one such cell from turning the whole region's sum, and its
            // place in the ranking, into NaN.
            if (regionOf[c] <= 0 || std::isnan(scores[c])) {
                continue;
            }
            Region& region = regions[static_cast<std::size_t>(regionOf[c] - 1)];
            ++region.cells;
            region.scoreSum += scores[c];
            region.bestScore = std::max(region.bestScore, scores[c]);
            if (deviation && !std::isnan(deviations[c])) {
                region.deviationSum += deviations[c];
                ++region.deviationCells;
            }
        }
    }

    // Points into `regions`, which must not grow or be reordered while these are in use.
    std::vector<const Region*> ranked;
    for (const Region& region : regions) {
        // A region picked by class may have no score at all. Leaving it out keeps the divisions by
        // `cells` below from dividing by zero.
        if (region.cells > 0) {
            ranked.push_back(&region);
        }
    }
    // Best mean first; of equal means, the larger site first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Region* left, const Region* right) {
        // Two sites of mean 0.8 with areas 500 and 900 come out with the 900 first; where the
        // areas are equal too, the stable sort keeps the polygoniser's order.
        const double leftMean = left->scoreSum / static_cast<double>(left->cells);
        const double rightMean = right->scoreSum / static_cast<double>(right->cells);
        return leftMean != rightMean ? leftMean > rightMean : left->area > right->area;
    });
    std::vector<CandidateSite> sites;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        CandidateSite site;
        site.rank = static_cast<int>(i + 1);
        site.area = ranked[i]->area;
        site.cells = ranked[i]->cells;
        site.meanScore = ranked[i]->scoreSum / static_cast<double>(ranked[i]->cells);
        site.bestScore = ranked[i]->bestScore;
        // With no deviation known for any of its cells, the site's mean stays empty rather than 0,
        // which would read as certainty.
        if (deviation && ranked[i]->deviationCells > 0) {
            site.meanDeviation = ranked[i]->deviationSum / static_cast<double>(ranked[i]->deviationCells);
        }
        sites.push_back(site);
    }
    try {
        writeSites(search, *result, ranked, sites);
    } catch (...) {
        // Removal takes an error code, so a failure to remove the partial file does not replace
        // the exception being passed on.
        std::error_code ignored;
        std::filesystem::remove(search.target, ignored);
        throw;
    }
    return sites;
}

} // namespace tavimo::algebra

// Candidate sites on a literal grid: the regions of the suitable class joined across the
// cells' sides, the small ones left out, each site's area, mean and best result and mean
// deviation, ranked by the mean, and what the GeoPackage holds.

#include "algebra/candidate_sites.h"

#include "test_rasters.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::RasterSpec;
using testing::ScratchFolder;
using testing::writeRaster;

// 6 x 4 cells of 25 m (625 m²). The regions of class 3: A (4 cells, top left), B (1 cell),
// C (2 cells, a column) and D (1 cell, at the corner of nothing).
struct SiteGrid {
    ScratchFolder folder;

    SiteGrid()
    {
        RasterSpec classes;
        classes.width = 6;
        classes.height = 4;
        classes.type = GDT_Byte;
        classes.noData = 255;
        classes.cells = {3, 3, 1, 1, 3, 1, //
                         3, 3, 1, 1, 1, 1, //
                         1, 1, 1, 3, 1, 1, //
                         1, 1, 1, 3, 1, 3};
        writeRaster(folder.file("classes.tif"), classes);
        RasterSpec result = classes;
        result.type = GDT_Float64;
        result.noData = -1;
        result.cells = {0.8, 0.9, 0.1, 0.2,  0.99, 0.1, //
                        0.7, 0.6, 0.2, 0.1,  0.1,  0.1, //
                        0.1, 0.1, 0.1, 0.95, 0.1,  0.2, //
                        0.2, 0.1, 0.1, 0.85, 0.1,  0.5};
        writeRaster(folder.file("result.tif"), result);
        RasterSpec deviation = result;
        deviation.cells = std::vector<double>(24, 0.1);
        deviation.cells[15] = 0.2;
        deviation.cells[21] = 0.4;
        writeRaster(folder.file("deviation.tif"), deviation);
    }
};

TEST(CandidateSites, RanksTheLargeEnoughRegionsOfTheClassByTheirMeanResult)
{
    const SiteGrid grid;
    SiteSearch search;
    search.result = {"result", grid.folder.file("result.tif")};
    search.classes = BoundRaster{"classes", grid.folder.file("classes.tif")};
    search.suitableClass = 3;
    search.deviation = BoundRaster{"deviation", grid.folder.file("deviation.tif")};
    search.minimumArea = 1250; // two cells: B and D are too small
    search.target = grid.folder.file("sites.gpkg");
    const std::vector<CandidateSite> sites = findCandidateSites(search);

    ASSERT_EQ(sites.size(), 2u);
    // C: mean 0.9, A: mean 0.75.
    EXPECT_EQ(sites[0].rank, 1);
    EXPECT_EQ(sites[0].cells, 2u);
    EXPECT_DOUBLE_EQ(sites[0].area, 1250);
    EXPECT_DOUBLE_EQ(sites[0].meanScore, 0.9);
    EXPECT_DOUBLE_EQ(sites[0].bestScore, 0.95);
    EXPECT_DOUBLE_EQ(*sites[0].meanDeviation, 0.3);
    EXPECT_EQ(sites[1].rank, 2);
    EXPECT_EQ(sites[1].cells, 4u);
    EXPECT_DOUBLE_EQ(sites[1].area, 2500);
    EXPECT_DOUBLE_EQ(sites[1].meanScore, 0.75);
    EXPECT_DOUBLE_EQ(sites[1].bestScore, 0.9);

    GDALDataset* file = GDALDataset::Open(search.target.c_str(), GDAL_OF_VECTOR);
    ASSERT_NE(file, nullptr);
    OGRLayer* layer = file->GetLayerByName("sites");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetFeatureCount(), 2);
    int rank = 0;
    for (auto& feature : *layer) {
        ++rank;
        EXPECT_EQ(feature->GetFieldAsInteger("rank"), rank);
        EXPECT_DOUBLE_EQ(feature->GetFieldAsDouble("mean_score"), sites[rank - 1].meanScore);
        EXPECT_DOUBLE_EQ(feature->GetGeometryRef()->toPolygon()->get_Area(), sites[rank - 1].area);
    }
    EXPECT_EQ(layer->GetSpatialRef()->GetEPSGGeogCS(), 4258); // ETRS89 of EPSG:25832
    GDALClose(file);
}

TEST(CandidateSites, FindsTheRegionsAboveAScoreAndRefusesAnExistingFile)
{
    const SiteGrid grid;
    SiteSearch search;
    search.result = {"result", grid.folder.file("result.tif")};
    search.aboveScore = 0.9; // 0.99 (B) and 0.95 (in C) only
    search.target = grid.folder.file("above.gpkg");
    const std::vector<CandidateSite> sites = findCandidateSites(search);
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_DOUBLE_EQ(sites[0].meanScore, 0.99);
    EXPECT_DOUBLE_EQ(sites[1].meanScore, 0.95);
    EXPECT_FALSE(sites[0].meanDeviation.has_value());
    EXPECT_EQ(testing::failureOf([&] { findCandidateSites(search); }),
              "The candidate sites' file " + search.target + " exists already; choose another name.");
}

} // namespace
} // namespace tavimo::algebra

#include "study/analysis_quicklook.h"

#include "tests/gis/test_data.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QColor>
#include <QImage>

#include <memory>

namespace tavimo::study {
namespace {

using gis::testing::Grid;
using gis::testing::ScratchFolder;

QColor colourAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

TEST(Quicklook, DrawsTheResultFromRedAtItsMinimumToGreenAtItsMaximumAboveALegend)
{
    ScratchFolder folder;
    Grid grid;
    grid.type = GDT_Float32;
    grid.width = 4;
    grid.height = 3;
    grid.noData = -1;
    grid.cells = {1.5, 2, 2, 2, //
                  2,   2, 2, 2, //
                  -1,  2, 2, 4.5};
    const auto raster = gis::testing::writeGeoTiff(folder.file("result.tif"), grid);
    const auto png = folder.path() / "result.png";

    writeQuicklook(raster, png);

    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
    // 4 x 3 cells enlarged by a whole 64 to reach 256 pixels, the legend below.
    ASSERT_EQ(image.width(), 256);
    ASSERT_EQ(image.height(), 192 + 44);
    EXPECT_EQ(colourAt(image, 0, 0), QColor(255, 0, 0));           // the minimum
    EXPECT_EQ(colourAt(image, 255, 191), QColor(0, 255, 0));       // the maximum
    EXPECT_EQ(colourAt(image, 0, 191), QColor(255, 255, 255));     // no-data
    EXPECT_EQ(colourAt(image, 64, 64), colourAt(image, 191, 127)); // one value, one colour
    // The legend bar runs the same ramp from its left end to its right end.
    EXPECT_EQ(colourAt(image, 8, 192 + 12), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(image, 247, 192 + 12), QColor(0, 255, 0));
}

TEST(Quicklook, ReducesALargeRasterToTheLongestSide)
{
    ScratchFolder folder;
    Grid grid;
    grid.width = 2048;
    grid.height = 100;
    const auto raster = gis::testing::writeGeoTiff(folder.file("wide.tif"), grid);
    const auto png = folder.path() / "wide.png";

    writeQuicklook(raster, png);

    QImage image(QString::fromStdString(png.string()), "PNG");
    EXPECT_EQ(image.width(), 1024);
    EXPECT_EQ(image.height(), 50 + 44);
}

TEST(Quicklook, ARasterThatCannotBeOpenedIsAFailureNamingIt)
{
    ScratchFolder folder;
    try {
        writeQuicklook(folder.path() / "missing.tif", folder.path() / "q.png");
        FAIL() << "drawn";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.tif"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "q.png"));
}

// A 4 × 3 result from 1 to 4.5, the cells of the grid of gis::testing::Grid (10 m from
// (100, 200)), and its classes: 1 and 2 in the colours of a colour table, 254 excluded.
class QuicklookOfDecisions : public testing::Test {
protected:
    void SetUp() override
    {
        Grid grid;
        grid.type = GDT_Float32;
        grid.width = 4;
        grid.height = 3;
        grid.noData = -1;
        grid.cells = {1,  4, 4, 1, //
                      1,  4, 4, 1, //
                      -1, 1, 1, 4.5};
        m_result = gis::testing::writeGeoTiff(m_folder.file("result.tif"), grid);
        grid.type = GDT_Byte;
        grid.noData = 255;
        grid.cells = {1,   2, 2, 1, //
                      1,   2, 2, 1, //
                      254, 1, 1, 2};
        m_classes = gis::testing::writeGeoTiff(m_folder.file("classes.tif"), grid);
        std::unique_ptr<GDALDataset> classes(
            GDALDataset::Open(m_classes.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE, nullptr, nullptr, nullptr));
        GDALColorTable colours;
        const GDALColorEntry poor{215, 25, 28, 255};
        const GDALColorEntry good{26, 150, 65, 255};
        const GDALColorEntry excluded{128, 128, 128, 255};
        colours.SetColorEntry(1, &poor);
        colours.SetColorEntry(2, &good);
        colours.SetColorEntry(254, &excluded);
        ASSERT_EQ(classes->GetRasterBand(1)->SetColorTable(&colours), CE_None);
    }

    // One site over the four cells of class 2 at the top, rank 1.
    std::string writeSites()
    {
        const std::string path = m_folder.file("sites.gpkg");
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
        std::unique_ptr<GDALDataset> sites(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        OGRLayer* layer = sites->CreateLayer("sites", nullptr, wkbPolygon, nullptr);
        OGRFieldDefn rank("rank", OFTInteger);
        layer->CreateField(&rank);
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("rank", 1);
        OGRGeometry* outline = nullptr;
        OGRGeometryFactory::createFromWkt("POLYGON ((110 200, 130 200, 130 180, 110 180, 110 200))", nullptr, &outline);
        feature.SetGeometryDirectly(outline);
        EXPECT_EQ(layer->CreateFeature(&feature), OGRERR_NONE);
        return path;
    }

    QImage drawn(const QuicklookDecisions& decisions)
    {
        const auto png = m_folder.path() / "q.png";
        writeQuicklook(m_result, png, std::nullopt, decisions);
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(png.string()), "PNG"));
        return image;
    }

    // Whether a black pixel lies within a pixel of (x, y): the outline's line.
    static bool blackNear(const QImage& image, int x, int y)
    {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (colourAt(image, x + dx, y + dy) == QColor(0, 0, 0)) {
                    return true;
                }
            }
        }
        return false;
    }

    ScratchFolder m_folder;
    std::string m_result;
    std::string m_classes;
};

TEST_F(QuicklookOfDecisions, TheClassesAreDrawnBesideTheResultInTheirColoursWithTheSitesOverThem)
{
    const QImage image = drawn({m_classes, {"poor", "good"}, true, writeSites()});
    // The result's 256 pixels, a margin, the classes' 256; 64 pixels a cell.
    ASSERT_EQ(image.width(), 256 + 8 + 256);
    const int classes = 256 + 8;
    EXPECT_EQ(colourAt(image, 0, 0), QColor(255, 0, 0)); // the result as without classes
    EXPECT_EQ(colourAt(image, classes + 20, 20), QColor(215, 25, 28));
    EXPECT_EQ(colourAt(image, classes + 255, 191), QColor(26, 150, 65));
    EXPECT_EQ(colourAt(image, classes + 20, 150), QColor(128, 128, 128)); // excluded
    // The site's outline runs along the cells' edges, at 64 and 192 pixels across, 128 down.
    EXPECT_TRUE(blackNear(image, classes + 64, 100));
    EXPECT_TRUE(blackNear(image, classes + 191, 60));
    EXPECT_TRUE(blackNear(image, classes + 160, 127));
    EXPECT_FALSE(blackNear(image, classes + 100, 30)); // inside, away from its rank
    EXPECT_FALSE(blackNear(image, 64, 100)) << "the result itself is left as it is";
    // The legend under the classes: a swatch a class, in its colour, from the left.
    EXPECT_EQ(colourAt(image, classes + 8 + 5, 192 + 6 + 6), QColor(215, 25, 28));
}

TEST_F(QuicklookOfDecisions, SitesWithoutClassesAreDrawnOverTheResult)
{
    QuicklookDecisions decisions;
    decisions.sites = writeSites();
    const QImage image = drawn(decisions);
    ASSERT_EQ(image.width(), 256);
    ASSERT_EQ(image.height(), 192 + 44);
    EXPECT_TRUE(blackNear(image, 64, 100));
    EXPECT_EQ(colourAt(image, 8, 192 + 12), QColor(255, 0, 0)); // the result's own legend
}

} // namespace
} // namespace tavimo::study

#include "study/analysis_quicklook.h"

#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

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

} // namespace
} // namespace tavimo::study

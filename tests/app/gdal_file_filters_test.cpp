/*
 * Checks the file-dialog filter built from GDAL's drivers: four entries in a fixed order, with
 * familiar extensions in the right ones and the combined entry covering both kinds.
 */
#include "app/gdal_file_filters.h"
#include "qt_printing.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tavimo::app {
namespace {

TEST(GdalFileFilters, AddDataOffersTheExtensionsOfGdalsRasterAndVectorDrivers)
{
    const QStringList filters = addDataFileFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 4);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Rasters and vectors (")));
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("Rasters (")));
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("Vectors (")));
    EXPECT_EQ(filters[3], "All files (*)");
    // Takes what follows the first bracket, drops the closing one and splits at spaces: "Rasters
    // (*.tif *.img)" gives "*.tif" and "*.img".
    const auto patterns = [&](int i) {
        QString inside = filters[i].section(QLatin1Char('('), 1).chopped(1);
        return inside.split(QLatin1Char(' '));
    };
    for (const char* raster : {"*.tif", "*.tiff", "*.img", "*.asc", "*.vrt"}) {
        EXPECT_TRUE(patterns(1).contains(QLatin1String(raster))) << raster;
        EXPECT_TRUE(patterns(0).contains(QLatin1String(raster))) << raster;
    }
    for (const char* vector : {"*.shp", "*.gpkg", "*.geojson", "*.kml"}) {
        EXPECT_TRUE(patterns(2).contains(QLatin1String(vector))) << vector;
        EXPECT_TRUE(patterns(0).contains(QLatin1String(vector))) << vector;
    }
    EXPECT_FALSE(patterns(1).contains(QStringLiteral("*.shp")));
    // removeDuplicates() returns how many entries it removed, so 0 means that no extension is
    // listed twice.
    EXPECT_EQ(patterns(0).removeDuplicates(), 0);
}

} // namespace
} // namespace tavimo::app

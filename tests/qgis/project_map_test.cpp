// The focus map over a QGIS project: walking its layer tree, reading raster properties,
// adding the result layer.

#include "qgis/crs_reference.h"
#include "qgis/provider_raster.h"
#include "qgis/qgis_application.h"
#include "tests/qgis/qgis_project_fixture.h"

#include <qgslayertree.h>
#include <qgsrasterlayer.h>

#include <QWidget>

#include <ogr_spatialref.h>

#include <cpl_conv.h>

#include <filesystem>

namespace tavimo::qgis::test {
namespace {

using ProjectMapTest = QgisProjectTest;

// Reaches the map by the route a tool would take: the application's document is asked for its map
// document interface, and that gives the focus map. The document pointer is dropped on return, so
// the tests below go on working with the map alone.
std::shared_ptr<host::IMap> focusMapOf(const host::IApplication& application)
{
    auto document = host::queryInterface<host::IMapDocument>(application.document(), "a map document");
    return document->focusMap();
}

// The walk is depth first: a group's layers come at the group's own position among its siblings.
// "slope" and "soil" are therefore expected before "broken link", which sits after the group in
// the tree although it was added to the project before them.
TEST_F(ProjectMapTest, WalksEveryLayerOfTheLayerTreeGroupsIncludedInDrawingOrder)
{
    addRaster("landuse");
    addRaster("elevation", Grid().typed(GDT_Float32));
    addPointLayer("roads");
    QgsLayerTreeGroup* group = addGroup("context");
    QgsRasterLayer* missing = addRaster("broken link");
    // Raster layers inside a group and inside a group within it.
    QgsRasterLayer* slope = new QgsRasterLayer(QString::fromStdString(path("landuse.tif")), "slope", "gdal");
    // The false keeps the project from placing the layer in the tree itself. Without it the layer
    // would appear at the root as well as in the group, and the expected count of 6 would no
    // longer hold.
    m_project->addMapLayer(slope, false);
    group->addLayer(slope);
    QgsRasterLayer* soil = new QgsRasterLayer(QString::fromStdString(path("landuse.tif")), "soil", "gdal");
    m_project->addMapLayer(soil, false);
    group->addGroup("ground")->addLayer(soil);
    // The file of a project layer disappears, as when data is moved away.
    missing->setDataSource(QString::fromStdString(path("moved away.tif")), "broken link", "gdal",
                           QgsDataProvider::ProviderOptions());
    // The row for "broken link" means something only if QGIS really holds the layer as invalid, so
    // this is settled before the map is read.
    ASSERT_FALSE(missing->isValid());

    QgisApplication application(m_project.get(), nullptr);
    auto map = focusMapOf(application);

    struct Entry {
        std::string name;
        bool valid;
        bool raster;
        std::string groups;
    };
    // A layer at the root has an empty group path, and nested groups are joined from the outermost
    // inwards, as in "context / ground". The broken layer still counts as a raster: losing its
    // file changes its validity, not its type or its place in the order.
    const std::vector<Entry> expected = {
        {"landuse", true, true, ""},
        {"elevation", true, true, ""},
        {"roads", true, false, ""},
        {"slope", true, true, "context"},
        {"soil", true, true, "context / ground"},
        {"broken link", false, true, ""},
    };
    // Stops the test on a wrong count, since the loop below uses the expected indexes to read the
    // map.
    ASSERT_EQ(map->layerCount(), static_cast<std::int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        auto layer = map->layer(static_cast<std::int32_t>(i));
        EXPECT_EQ(layer->name(), expected[i].name);
        EXPECT_EQ(layer->valid(), expected[i].valid);
        EXPECT_EQ(std::dynamic_pointer_cast<host::IRasterLayer>(layer) != nullptr, expected[i].raster);
        auto location = std::dynamic_pointer_cast<host::ILayerLocation>(layer);
        ASSERT_TRUE(location);
        EXPECT_EQ(location->groupPath(), expected[i].groups);
    }
    try {
        // Indexes run from 0 to 5 here, so 6 is the first one out of range. The failure on the
        // next line is reached only when no exception is thrown.
        map->layer(6);
        ADD_FAILURE() << "an index past the last layer was accepted";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "The map has no layer at index 6: it holds 6 layers");
    }
}

TEST_F(ProjectMapTest, ALayerRemovedFromTheProjectFailsItsReadsInsteadOfCrashing)
{
    QgsRasterLayer* landuse = addRaster("landuse");
    QgisApplication application(m_project.get(), nullptr);
    auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(focusMapOf(application)->layer(0));
    ASSERT_TRUE(layer);
    // Taken while the layer still exists, so that both the layer and its raster are handles that
    // outlive the QGIS object behind them.
    auto raster = layer->raster();

    // The project owns the layer and deletes it here, which leaves the landuse pointer dangling;
    // it must not be used below this line.
    m_project->removeMapLayer(landuse);

    // Validity can still be asked after the removal and answers false, whereas reads of the name
    // or the properties throw.
    EXPECT_FALSE(layer->valid());
    EXPECT_THROW(layer->name(), host::HostError);
    try {
        raster->properties();
        ADD_FAILURE() << "the raster of a removed layer was read";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "The raster layer was removed from the project");
    }
}

TEST_F(ProjectMapTest, ReadsRasterPropertiesFromTheDataProvider)
{
    // The origin is the upper left corner, so the extent grows right and down: xMax is 500000 + 4
    // * 25 = 500100 and yMin is 4600000 - 3 * 25 = 4599925.
    addRaster("landuse", Grid().sized(4, 3).at(500000, 4600000).cellsOf(25).typed(GDT_Int16).withNoData(-9999));
    addRaster("mask", Grid().typed(GDT_Byte));
    // This is the lowest finite 32-bit float written as a double. It passes through a Float32 band
    // unchanged, which is why the exact comparison further down can hold.
    addRaster("elevation", Grid().typed(GDT_Float32).withNoData(-3.4028234663852886e+38));
    addRaster("scan", Grid().inCrs(0));
    QgisApplication application(m_project.get(), nullptr);
    auto map = focusMapOf(application);
    auto propertiesOf = [&](int index) {
        return std::dynamic_pointer_cast<host::IRasterLayer>(map->layer(index))->raster()->properties();
    };

    const host::RasterProperties landuse = propertiesOf(0);
    EXPECT_EQ(landuse.pixelType, host::kPixelSigned16);
    EXPECT_EQ(landuse.extent.xMin, 500000);
    EXPECT_EQ(landuse.extent.yMin, 4600000 - 75);
    EXPECT_EQ(landuse.extent.xMax, 500100);
    EXPECT_EQ(landuse.extent.yMax, 4600000);
    EXPECT_EQ(landuse.width, 4);
    EXPECT_EQ(landuse.height, 3);
    EXPECT_EQ(landuse.meanCellSize.x, 25);
    EXPECT_EQ(landuse.meanCellSize.y, 25);
    // The no-data value of an integer band arrives as an integer, that of a float band as a
    // double, and a band without one gives the empty alternative. The check comes first because
    // std::get throws on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(landuse.noData));
    EXPECT_EQ(std::get<std::int64_t>(landuse.noData), -9999);
    ASSERT_TRUE(landuse.spatialReference);
    EXPECT_NE(landuse.spatialReference->name().find("EPSG:32633"), std::string::npos)
        << landuse.spatialReference->name();

    EXPECT_TRUE(std::holds_alternative<std::monostate>(propertiesOf(1).noData));
    const host::RasterProperties elevation = propertiesOf(2);
    ASSERT_TRUE(std::holds_alternative<double>(elevation.noData));
    EXPECT_EQ(std::get<double>(elevation.noData), -3.4028234663852886e+38);
    // A raster written without a coordinate system gives a null reference, so callers have to test
    // the pointer before using it.
    EXPECT_FALSE(propertiesOf(3).spatialReference);
}

TEST_F(ProjectMapTest, ComparesCoordinateSystemsByMeaning)
{
    addRaster("utm");
    addRaster("geographic", Grid().inCrs(4326));
    QgisApplication application(m_project.get(), nullptr);
    auto map = focusMapOf(application);
    auto referenceOf = [&](int index) {
        return std::dynamic_pointer_cast<host::IRasterLayer>(map->layer(index))->raster()->properties().spatialReference;
    };
    // The same CRS spelt as GDAL's WKT1 instead of QGIS's WKT2.
    OGRSpatialReference utm;
    utm.importFromEPSG(32633);
    char* wkt1 = nullptr;
    // GDAL allocates the string and the caller has to release it with CPLFree. The comparisons run
    // after that release, so the reference built from the text must not depend on this buffer.
    utm.exportToWkt(&wkt1);
    const CrsReference sameUtm("WGS 84 / UTM zone 33N", wkt1);
    CPLFree(wkt1);

    EXPECT_TRUE(referenceOf(0)->isSame(sameUtm));
    // Asked in both directions, because the two sides hold different spellings and the answer must
    // not depend on which one does the comparing.
    EXPECT_TRUE(sameUtm.isSame(*referenceOf(0)));
    EXPECT_FALSE(referenceOf(0)->isSame(*referenceOf(1)));
}

// One case: the type band 1 is written with, and the pixel type code the host interface must
// report for it.
struct PixelTypeRow {
    GDALDataType gdalType;
    std::int32_t code;
};

class PixelTypeTest : public QgisProjectTest, public ::testing::WithParamInterface<PixelTypeRow> {};

TEST_P(PixelTypeTest, BandOneTypeGivesTheEmbeddedGisCode)
{
    addRaster("criterion", Grid().typed(GetParam().gdalType));
    QgisApplication application(m_project.get(), nullptr);
    auto layer = std::dynamic_pointer_cast<host::IRasterLayer>(focusMapOf(application)->layer(0));
    EXPECT_EQ(layer->raster()->properties().pixelType, GetParam().code);
}

// Several GDAL types share a code: CInt16 and CFloat32 both give the 64-bit complex one, CInt32
// and CFloat64 the 128-bit one, and the 64-bit integers fall to the 32-bit codes of the same
// signedness. The lambda names each case after its GDAL type; GoogleTest needs these names to be
// unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryGdalType, PixelTypeTest,
    ::testing::Values(PixelTypeRow{GDT_Byte, host::kPixelUnsigned8}, PixelTypeRow{GDT_UInt16, host::kPixelUnsigned16},
                      PixelTypeRow{GDT_Int16, host::kPixelSigned16}, PixelTypeRow{GDT_UInt32, host::kPixelUnsigned32},
                      PixelTypeRow{GDT_Int32, host::kPixelSigned32}, PixelTypeRow{GDT_Float32, host::kPixelFloat32},
                      PixelTypeRow{GDT_Float64, host::kPixelFloat64}, PixelTypeRow{GDT_CInt16, host::kPixelComplex64},
                      PixelTypeRow{GDT_CInt32, host::kPixelComplex128},
                      PixelTypeRow{GDT_CFloat32, host::kPixelComplex64},
                      PixelTypeRow{GDT_CFloat64, host::kPixelComplex128},
                      // QGIS 3.22 cannot read these: their code comes from GDAL.
                      PixelTypeRow{GDT_Int64, host::kPixelSigned32}, PixelTypeRow{GDT_UInt64, host::kPixelUnsigned32}),
    [](const auto& info) { return std::string(GDALGetDataTypeName(info.param.gdalType)); });

TEST_F(ProjectMapTest, AddsTheNewLayerAtTheTopOfTheLayerTree)
{
    addRaster("landuse");
    addRaster("slope");
    // Only the file is written here; the project does not know it until addLayer, so the map
    // starts with two layers.
    writeGeoTiff(path("result1.tif"), Grid().typed(GDT_Float32));
    QWidget mainWindow;
    QgisApplication application(m_project.get(), &mainWindow);
    EXPECT_EQ(application.mainWindow(), &mainWindow);
    auto map = focusMapOf(application);

    auto layer = application.factory()->newRasterLayer(ProviderRaster::openFile(path("result1.tif")));
    // Set before the layer is added; the map, the project lookup and the error message below are
    // all expected to show this name.
    layer->setName("ahpResult1");
    map->addLayer(layer);

    ASSERT_EQ(map->layerCount(), 3);
    // The new layer takes index 0 and pushes "landuse" from 0 to 1.
    EXPECT_EQ(map->layer(0)->name(), "ahpResult1");
    EXPECT_EQ(map->layer(1)->name(), "landuse");
    // The layer must be registered with the project exactly once, besides having its place in the
    // tree.
    EXPECT_EQ(m_project->mapLayersByName("ahpResult1").size(), 1);
    try {
        map->addLayer(layer);
        ADD_FAILURE() << "a layer was added twice";
    } catch (const host::HostError& error) {
        EXPECT_STREQ(error.what(), "The layer \"ahpResult1\" is in the map already");
    }
}

} // namespace
} // namespace tavimo::qgis::test

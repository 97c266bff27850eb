/*
 * Builds a small QGIS project for each test and fills it with layers. Rasters are first written as
 * GeoTIFFs to the temporary folder and then opened from there, while point layers exist only in
 * memory. Each layer is handed to the project, which owns it from then on, before it is appended
 * to the layer tree.
 */
#include "tests/qgis/qgis_project_fixture.h"

#include <qgslayertree.h>
#include <qgsrasterlayer.h>
#include <qgsvectorlayer.h>

namespace tavimo::qgis::test {

QgisProjectTest::QgisProjectTest() : m_project(std::make_unique<QgsProject>()) {}

QgisProjectTest::~QgisProjectTest()
{
    // Deletes the project and its layers while the temporary folder with their files still exists.
    m_project.reset();
}

std::string QgisProjectTest::path(const std::string& fileName) const
{
    return m_folder.filePath(QString::fromStdString(fileName)).toStdString();
}

QgsRasterLayer* QgisProjectTest::addRaster(const std::string& name, const Grid& grid)
{
    const std::string file = path(name + ".tif");
    writeGeoTiff(file, grid);
    auto* layer = new QgsRasterLayer(QString::fromStdString(file), QString::fromStdString(name), "gdal");
    EXPECT_TRUE(layer->isValid()) << file;
    // With false the project does not put the layer in the tree itself, so the call below creates
    // its only entry.
    m_project->addMapLayer(layer, false);
    m_project->layerTreeRoot()->addLayer(layer);
    return layer;
}

QgsVectorLayer* QgisProjectTest::addPointLayer(const std::string& name)
{
    auto* layer = new QgsVectorLayer(QStringLiteral("Point?crs=EPSG:32633"), QString::fromStdString(name),
                                     QStringLiteral("memory"));
    EXPECT_TRUE(layer->isValid());
    m_project->addMapLayer(layer, false);
    m_project->layerTreeRoot()->addLayer(layer);
    return layer;
}

QgsLayerTreeGroup* QgisProjectTest::addGroup(const std::string& name)
{
    return m_project->layerTreeRoot()->addGroup(QString::fromStdString(name));
}

} // namespace tavimo::qgis::test

#pragma once

#include "tests/qgis/test_rasters.h"

#include <qgsproject.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QgsRasterLayer;
class QgsVectorLayer;
class QgsLayerTreeGroup;

namespace tavimo::qgis::test {

// A QGIS project of its own per test, over tiny GeoTIFFs in a folder of its own. Layers
// are appended to the layer tree, so their index is the order they were added in.
class QgisProjectTest : public ::testing::Test {
protected:
    QgisProjectTest();
    ~QgisProjectTest() override;

    std::string path(const std::string& fileName) const;
    // Writes <name>.tif and adds it as the raster layer name.
    QgsRasterLayer* addRaster(const std::string& name, const Grid& grid = {});
    QgsVectorLayer* addPointLayer(const std::string& name);
    QgsLayerTreeGroup* addGroup(const std::string& name);

    QTemporaryDir m_folder;
    std::unique_ptr<QgsProject> m_project;
};

} // namespace tavimo::qgis::test

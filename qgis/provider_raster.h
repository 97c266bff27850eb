#pragma once

#include "host/api/raster.h"

#include <QPointer>

#include <memory>
#include <string>

class QgsRasterLayer;

namespace tavimo::qgis {

// The raster behind a QGIS raster layer, read through the layer's data provider (band 1).
// It either looks at a layer that belongs to someone else (a layer of the project, which
// may be removed at any time) or owns a layer of its own that is in no project (a fresh
// map-algebra result).
class ProviderRaster : public host::IRaster {
public:
    explicit ProviderRaster(QgsRasterLayer* layer);
    explicit ProviderRaster(std::unique_ptr<QgsRasterLayer> ownLayer);
    ~ProviderRaster() override;

    // Opens a raster file through QGIS's GDAL provider; throws HostError with QGIS's
    // description when it cannot be read.
    static std::shared_ptr<ProviderRaster> openFile(const std::string& path);

    host::RasterProperties properties() const override;
    std::string dataSource() const override;

    // The layer to read from; throws HostError when it is gone or cannot be read.
    QgsRasterLayer* readableLayer() const;
    std::string providerType() const;

private:
    std::unique_ptr<QgsRasterLayer> m_ownLayer;
    QPointer<QgsRasterLayer> m_layer;
};

} // namespace tavimo::qgis

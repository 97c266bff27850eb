/*
 * Answers the host's questions about a raster (extent, grid size, cell type, no-data, spatial
 * reference) from a QGIS raster layer and its data provider. Both constructors end in the same
 * guarded m_layer pointer, so the reading methods need not know who owns the layer. properties()
 * and providerType() go through readableLayer(), which throws HostError when the layer is gone or
 * its data cannot be reached. dataSource() checks just that the layer exists, so it can still name
 * the source of a layer whose data is broken.
 */
#include "qgis/provider_raster.h"

#include "qgis/crs_reference.h"
#include "qgis/pixel_type.h"

#include <qgsrasterdataprovider.h>
#include <qgsrasterlayer.h>

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tavimo::qgis {
namespace {

// QGIS counts bands from 1, so this is the first band.
constexpr int kBand = 1;
// 2^63: the first double past the 64-bit range.
constexpr double kInt64Limit = 9223372036854775808.0;

// A type left out of this list gets its no-data value reported as a double, even a whole one.
bool isIntegerType(Qgis::DataType type)
{
    switch (type) {
    case Qgis::DataType::Byte:
    case Qgis::DataType::UInt16:
    case Qgis::DataType::Int16:
    case Qgis::DataType::UInt32:
    case Qgis::DataType::Int32:
        return true;
    default:
        return false;
    }
}

// The no-data value in the kind of the cells, as the embedded GIS reports it: whole
// numbers for integer bands, a double otherwise (also for an integer band whose declared
// no-data has a fraction, which no cell can then hold).
host::NoDataValue noDataOf(const QgsRasterDataProvider& provider)
{
    if (!provider.sourceHasNoDataValue(kBand)) {
        return std::monostate{};
    }
    const double value = provider.sourceNoDataValue(kBand);
    // The range is tested before the cast because casting a double that does not fit is undefined.
    // -2^63 fits and 2^63 does not, hence >= on one side and < on the other. In an Int16 band
    // -9999 becomes the integer -9999, while -9999.5 stays a double; in a Float32 band -9999 stays
    // a double too.
    if (isIntegerType(provider.dataType(kBand)) && std::isfinite(value) && std::trunc(value) == value &&
        value >= -kInt64Limit && value < kInt64Limit) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

} // namespace

ProviderRaster::ProviderRaster(QgsRasterLayer* layer) : m_layer(layer) {}

// m_ownLayer must stay declared before m_layer: members are initialised in that order, and m_layer
// takes its pointer from it.
ProviderRaster::ProviderRaster(std::unique_ptr<QgsRasterLayer> ownLayer)
    : m_ownLayer(std::move(ownLayer)),
      m_layer(m_ownLayer.get())
{
}

// Defined here, where QgsRasterLayer is a complete type, because destroying m_ownLayer needs its
// destructor.
ProviderRaster::~ProviderRaster() = default;

std::shared_ptr<ProviderRaster> ProviderRaster::openFile(const std::string& path)
{
    const QString source = QString::fromStdString(path);
    QgsRasterLayer::LayerOptions options;
    options.loadDefaultStyle = false;
    auto layer = std::make_unique<QgsRasterLayer>(source, QFileInfo(source).completeBaseName(), QStringLiteral("gdal"),
                                                  options);
    if (!layer->isValid()) {
        throw host::HostError("QGIS cannot read the raster " + path + ": " + layer->error().summary().toStdString());
    }
    return std::make_shared<ProviderRaster>(std::move(layer));
}

QgsRasterLayer* ProviderRaster::readableLayer() const
{
    // The QPointer turns null by itself when the project deletes the layer.
    if (!m_layer) {
        throw host::HostError("The raster layer was removed from the project");
    }
    if (!m_layer->isValid() || !m_layer->dataProvider()) {
        throw host::HostError("The data of layer \"" + m_layer->name().toStdString() + "\" cannot be reached (" +
                              m_layer->source().toStdString() + ")");
    }
    return m_layer.data();
}

std::string ProviderRaster::providerType() const
{
    return readableLayer()->providerType().toStdString();
}

host::RasterProperties ProviderRaster::properties() const
{
    const QgsRasterLayer* layer = readableLayer();
    const QgsRasterDataProvider& provider = *layer->dataProvider();
    host::RasterProperties properties;
    properties.pixelType = pixelTypeCode(*layer);
    const QgsRectangle extent = provider.extent();
    properties.extent = {extent.xMinimum(), extent.yMinimum(), extent.xMaximum(), extent.yMaximum()};
    properties.width = provider.xSize();
    properties.bandCount = provider.bandCount();
    properties.height = provider.ySize();
    // An empty grid would divide by zero, so meanCellSize then keeps its initial value. An extent
    // 3000 units wide over 100 columns gives a cell width of 30.
    if (properties.width > 0 && properties.height > 0) {
        properties.meanCellSize = {extent.width() / properties.width, extent.height() / properties.height};
    }
    properties.noData = noDataOf(provider);
    properties.spatialReference = CrsReference::of(provider.crs());
    return properties;
}

std::string ProviderRaster::dataSource() const
{
    if (!m_layer) {
        throw host::HostError("The raster layer was removed from the project");
    }
    return m_layer->source().toStdString();
}

} // namespace tavimo::qgis

#include "app/map_crs.h"

#include <QCoreApplication>
#include <QStringList>

namespace tavimo::app {

namespace {

std::shared_ptr<host::ISpatialReference> layerReference(const gis::Layer& layer)
{
    return layer.valid() ? layer.spatialReference() : nullptr;
}

// The layer's system when it is known and not the map's.
std::shared_ptr<host::ISpatialReference> otherReference(const gis::Layer& layer,
                                                        const std::shared_ptr<host::ISpatialReference>& mapReference)
{
    const auto reference = layerReference(layer);
    if (!mapReference || !reference || reference->isSame(*mapReference)) {
        return nullptr;
    }
    return reference;
}

QString nameOf(const host::ISpatialReference& reference)
{
    return QString::fromStdString(reference.name());
}

} // namespace

std::shared_ptr<host::ISpatialReference> mapSpatialReference(const gis::Map& map)
{
    const auto& layers = map.layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (auto reference = layerReference(**layer)) {
            return reference;
        }
    }
    return nullptr;
}

QString coordinateSystemWarning(const gis::Map& map, const gis::Layer& layer)
{
    const auto mapReference = mapSpatialReference(map);
    const auto reference = otherReference(layer, mapReference);
    if (!reference) {
        return {};
    }
    return QCoreApplication::translate(
               "tavimo::app::MapCrs",
               "The coordinate system of this layer, %1, differs from the map's, %2: the layer is not "
               "reprojected and may lie outside the other layers. Right-click it and choose Zoom to "
               "layer to see it.")
        .arg(nameOf(*reference), nameOf(*mapReference));
}

QString coordinateSystemStatus(const gis::Map& map, const std::vector<std::shared_ptr<gis::Layer>>& layers)
{
    QStringList names;
    // Found once, not once per layer: the search may walk every layer of the map, which
    // per layer made opening a document of thousands of layers quadratic in them.
    const auto mapReference = mapSpatialReference(map);
    for (const auto& layer : layers) {
        if (const auto reference = otherReference(*layer, mapReference)) {
            names << QStringLiteral("\"%1\" (%2)").arg(QString::fromStdString(layer->name()), nameOf(*reference));
        }
    }
    if (names.isEmpty()) {
        return {};
    }
    return QCoreApplication::translate(
               "tavimo::app::MapCrs",
               "Not in the map's coordinate system, %1, and not reprojected: %2. Right-click a layer "
               "and choose Zoom to layer to see it.")
        .arg(nameOf(*mapReference), names.join(QStringLiteral(", ")));
}

} // namespace tavimo::app

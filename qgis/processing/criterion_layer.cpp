/*
 * Turns a map layer into the source string of the raster behind it, or refuses it with a
 * translated message.
 */
#include "qgis/processing/criterion_layer.h"

#include <qgsexception.h>
#include <qgsrasterlayer.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {

std::string criterionRasterFile(const QgsMapLayer* layer)
{
    const auto* raster = qobject_cast<const QgsRasterLayer*>(layer);
    // The cast yields null for a layer that is no raster, so that test must come before the
    // provider is asked.
    if (!raster || raster->providerType() != QLatin1String("gdal")) {
        throw QgsProcessingException(
            QCoreApplication::translate(
                "tavimo::processing",
                "The criterion layer \"%1\" is not a raster file GDAL reads; save it as a GeoTIFF "
                "and use that")
                .arg(layer->name()));
    }
    return raster->source().toStdString();
}

} // namespace tavimo::qgis::processing

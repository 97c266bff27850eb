/*
 * Makes destinations absolute and clean, and lets a raster one through only when its name passes
 * the GeoTIFF check.
 */
#include "qgis/processing/output_path.h"

#include "analysis/geotiff_name.h"

#include <qgsexception.h>

#include <QDir>

namespace tavimo::qgis::processing {

QString outputPath(const QString& given)
{
    // Run in /work, "out/../map.tif" becomes "/work/map.tif".
    return given.isEmpty() ? given : QDir::cleanPath(QDir::current().absoluteFilePath(given));
}

QString rasterOutputPath(const QString& parameter, const QString& given)
{
    const QString path = outputPath(given);
    // An empty path means no output, so there is no name to check.
    if (!path.isEmpty()) {
        if (const auto problem = analysis::geoTiffNameProblem(path.toStdString())) {
            throw QgsProcessingException(parameter + QStringLiteral(": ") + QString::fromStdString(*problem));
        }
    }
    return path;
}

} // namespace tavimo::qgis::processing

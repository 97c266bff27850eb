#pragma once

#include <QString>

namespace tavimo::qgis::processing {

// A destination as the user gave it, made absolute against the working folder, as QGIS's
// own algorithms take a relative one (OUTPUT=suitability.tif in qgis_process writes
// suitability.tif in the folder it runs in). Empty stays empty: no output asked for.
QString outputPath(const QString& given);

// outputPath() of a raster destination, refused unless it names a GeoTIFF (.tif or .tiff),
// as the command line refuses it: the result is written as a GeoTIFF whatever its name says.
// Throws QgsProcessingException naming the parameter.
QString rasterOutputPath(const QString& parameter, const QString& given);

} // namespace tavimo::qgis::processing

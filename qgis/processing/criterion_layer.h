#pragma once

#include <string>

class QgsMapLayer;

namespace tavimo::qgis::processing {

// The file behind a criterion layer: only files GDAL reads go to the engine. Throws
// QgsProcessingException naming the layer and saying what to do.
std::string criterionRasterFile(const QgsMapLayer* layer);

} // namespace tavimo::qgis::processing

#pragma once

#include <QString>

class QgsProcessingContext;

namespace tavimo::qgis::processing {

// When Processing loads the result raster at `path` into the project (as it does for the
// outputs the user asked to open), it is drawn as the wizard draws its result, not in
// QGIS's grey default: see styleResultLayer.
void styleResultWhenLoaded(QgsProcessingContext& context, const QString& path);

} // namespace tavimo::qgis::processing

#pragma once

#include <QString>
#include <QStringList>

class QgsProcessingContext;

namespace tavimo::qgis::processing {

// When Processing loads the result raster at `path` into the project (as it does for the
// outputs the user asked to open), it is drawn as the wizard draws its result, not in
// QGIS's grey default: see styleResultLayer.
void styleResultWhenLoaded(QgsProcessingContext& context, const QString& path);

// When Processing loads the class raster at `path`, it is drawn by its own colour table, each
// class under its label (labels: from class 1), the excluded cells under "Excluded": QGIS
// would show the values alone, since it reads no raster attribute table.
void styleClassesWhenLoaded(QgsProcessingContext& context, const QString& path, const QStringList& labels);

// When Processing loads the candidate sites of the sink `destination`, they are drawn as
// outlines, so the classes stay in sight under them: QGIS would fill them in a random colour.
void styleSitesWhenLoaded(QgsProcessingContext& context, const QString& destination);

} // namespace tavimo::qgis::processing

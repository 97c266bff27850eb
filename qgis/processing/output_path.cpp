#include "qgis/processing/output_path.h"

#include <QDir>

namespace tavimo::qgis::processing {

QString outputPath(const QString& given)
{
    return given.isEmpty() ? given : QDir::cleanPath(QDir::current().absoluteFilePath(given));
}

} // namespace tavimo::qgis::processing

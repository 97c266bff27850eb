/*
 * Picks the translation QGIS runs with, or its locale when the application is no QgsApplication or
 * names no translation.
 */
#include "qgis/qgis_language.h"

#include <qgsapplication.h>

namespace tavimo::qgis {

QLocale qgisLanguage()
{
    const auto* application = qobject_cast<QgsApplication*>(QCoreApplication::instance());
    const QString translation = application ? application->translation() : QString();
    return translation.isEmpty() ? QLocale(QgsApplication::locale()) : QLocale(translation);
}

} // namespace tavimo::qgis

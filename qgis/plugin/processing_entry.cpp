// Two C functions through which the small Python plug-in puts the tavimo Processing
// provider into QGIS (qgis_process loads Python plug-ins only): it opens this library
// with ctypes and calls them. They never let an exception out.

#include "qgis/processing/provider_registration.h"
#include "qgis/qgis_language.h"
#include "resources/translations.h"

#include <qgsapplication.h>

#include <QLocale>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int tavimo_processing_register()
{
    try {
        tavimo::resources::installTranslation(tavimo::qgis::qgisLanguage());
        return tavimo::qgis::processing::registerProvider() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" Q_DECL_EXPORT void tavimo_processing_unregister()
{
    try {
        tavimo::qgis::processing::unregisterProvider();
    } catch (...) {
    }
}

// The C functions through which the small Python plug-in puts the tavimo Processing
// provider into QGIS (qgis_process loads Python plug-ins only) and its entry into Options >
// Processing > Providers: it opens this library with ctypes and calls them. They never let
// an exception out.

#include "qgis/processing/provider_registration.h"
#include "qgis/processing/provider_settings.h"
#include "qgis/result_folder.h"
#include "qgis/qgis_language.h"
#include "resources/translations.h"

#include <qgsapplication.h>

#include <QByteArray>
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

namespace {

// What the last call below answered, kept for the caller to copy.
QByteArray& lastAnswer()
{
    static QByteArray answer;
    return answer;
}

} // namespace

// The description of a setting of the provider's entry, in QGIS's language, as UTF-8 that
// stays valid until the next call; "" for a name the provider does not have.
extern "C" Q_DECL_EXPORT const char* tavimo_processing_setting_description(const char* name)
{
    try {
        lastAnswer() = tavimo::qgis::processing::settingDescription(QString::fromUtf8(name)).toUtf8();
    } catch (...) {
        lastAnswer().clear();
    }
    return lastAnswer().constData();
}

// The folder of the plug-in's results as set now (also where earlier versions kept it), as
// UTF-8 that stays valid until the next call: the entry's value until the user changes it.
extern "C" Q_DECL_EXPORT const char* tavimo_processing_result_folder()
{
    try {
        lastAnswer() = tavimo::qgis::configuredResultFolder().toUtf8();
    } catch (...) {
        lastAnswer().clear();
    }
    return lastAnswer().constData();
}

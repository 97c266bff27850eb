// The eight C functions QGIS looks up in a C++ plug-in library. Without classFactory,
// name, description, category or version QGIS silently skips the library; without
// type it crashes while loading it.

#include "qgis/help_page.h"
#include "qgis/qgis_language.h"
#include "qgis/plugin/plugin_identity.h"
#include "qgis/plugin/tavimo_plugin.h"
#include "resources/translations.h"

#include <qgis.h>
#include <qgisplugin.h>

#include <QCoreApplication>

namespace tavimo::qgis {

QString pluginName()
{
    return QStringLiteral("tavimo");
}

QString pluginDescription()
{
    return QCoreApplication::translate("tavimo::qgis",
                                       "AHP: weights criteria with Saaty's Analytic Hierarchy Process and combines "
                                       "the criteria rasters of the map into one weighted result map");
}

QString pluginCategory()
{
    return QStringLiteral("Plugins");
}

QString pluginVersion()
{
    return QStringLiteral("Version " TAVIMO_QGIS_VERSION);
}

QString pluginIcon()
{
    return QStringLiteral(":/tavimo/icons/tavimo.svg");
}

} // namespace tavimo::qgis

namespace {

// QGIS keeps the pointers these functions return: they must outlive every call.
const QString kName = tavimo::qgis::pluginName();
const QString kCategory = tavimo::qgis::pluginCategory();
const QString kVersion = tavimo::qgis::pluginVersion();
const QString kIcon = tavimo::qgis::pluginIcon();
// The plug-in manager's "homepage" link: the installed user guide.
const QString kHomepage = tavimo::qgis::helpPageUrl().toString();

} // namespace

QGISEXTERN QgisPlugin* classFactory(QgisInterface* iface)
{
    return new tavimo::qgis::TavimoPlugin(iface);
}

QGISEXTERN const QString* name()
{
    return &kName;
}

QGISEXTERN const QString* description()
{
    // Made on the first call, with the translation for QGIS's language installed: a text
    // made while the library loads comes before any translator, and stays English.
    static const QString text = [] {
        tavimo::resources::installTranslation(tavimo::qgis::qgisLanguage());
        return tavimo::qgis::pluginDescription();
    }();
    return &text;
}

QGISEXTERN const QString* category()
{
    return &kCategory;
}

QGISEXTERN const QString* version()
{
    return &kVersion;
}

QGISEXTERN const QString* icon()
{
    return &kIcon;
}

QGISEXTERN const QString* homepage()
{
    return &kHomepage;
}

QGISEXTERN int type()
{
    return QgisPlugin::UI;
}

QGISEXTERN void unload(QgisPlugin* plugin)
{
    delete plugin;
}

#pragma once

#include <QString>

namespace tavimo::qgis {

// How the plug-in presents itself in QGIS's plug-in manager.
QString pluginName();
QString pluginDescription();
QString pluginCategory();
QString pluginVersion();
QString pluginIcon();

} // namespace tavimo::qgis

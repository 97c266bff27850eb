#pragma once

#include <QString>

class QgsProject;

namespace tavimo::qgis {

// The QGIS setting (QgsSettings) that names a folder of the user's own for the wizard's
// results; empty when none is set. The plug-in's settings dialog and the provider's entry in
// Options > Processing > Providers edit the same setting.
QString configuredResultFolder();
void setConfiguredResultFolder(const QString& folder);

// Where the wizard's results go inside QGIS, asked afresh for every result: the folder
// the setting names; else, once the project has been saved, "tavimo_results" beside the
// project file, so that the results travel with the project; else the per-user result
// folder tavimo-map uses. The folder is created when the first result is written.
QString resultFolderFor(const QgsProject* project);

} // namespace tavimo::qgis

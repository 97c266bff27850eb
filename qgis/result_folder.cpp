#include "qgis/result_folder.h"

#include "hosting/raster_workspace.h"

#include <qgsproject.h>
#include <qgssettings.h>

#include <QDir>
#include <QFileInfo>

namespace tavimo::qgis {
namespace {

const QString kResultFolderKey = QStringLiteral("tavimo/resultFolder");
const QString kProjectResultFolder = QStringLiteral("tavimo_results");

} // namespace

QString configuredResultFolder()
{
    return QgsSettings().value(kResultFolderKey, QString()).toString().trimmed();
}

void setConfiguredResultFolder(const QString& folder)
{
    QgsSettings settings;
    if (folder.trimmed().isEmpty()) {
        settings.remove(kResultFolderKey);
    } else {
        settings.setValue(kResultFolderKey, QDir::cleanPath(folder.trimmed()));
    }
}

QString resultFolderFor(const QgsProject* project)
{
    const QString configured = configuredResultFolder();
    if (!configured.isEmpty()) {
        return configured;
    }
    if (project && !project->fileName().isEmpty()) {
        // absolutePath() also for a project stored in a zipped .qgz: its folder on disk.
        return QDir(QFileInfo(project->fileName()).absolutePath()).filePath(kProjectResultFolder);
    }
    return QString::fromStdString(hosting::defaultResultFolder());
}

} // namespace tavimo::qgis

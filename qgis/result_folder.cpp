#include "qgis/result_folder.h"

#include "hosting/raster_workspace.h"

#include <qgsproject.h>
#include <qgssettings.h>

#include <QDir>
#include <QFileInfo>

namespace tavimo::qgis {
namespace {

// Where Processing's configuration keeps its settings: the folder is also the provider's
// entry in Options > Processing > Providers, which the Python plug-in registers there.
const QString kResultFolderKey = QStringLiteral("Processing/Configuration/TAVIMO_RESULT_FOLDER");
// Where earlier versions kept it, read while the new key has never been written.
const QString kEarlierResultFolderKey = QStringLiteral("tavimo/resultFolder");
const QString kProjectResultFolder = QStringLiteral("tavimo_results");

} // namespace

QString configuredResultFolder()
{
    const QgsSettings settings;
    const QString key = settings.contains(kResultFolderKey) ? kResultFolderKey : kEarlierResultFolderKey;
    return settings.value(key, QString()).toString().trimmed();
}

void setConfiguredResultFolder(const QString& folder)
{
    QgsSettings settings;
    settings.remove(kEarlierResultFolderKey);
    // Written empty rather than removed, so that the earlier key's folder never comes back.
    settings.setValue(kResultFolderKey, folder.trimmed().isEmpty() ? QString() : QDir::cleanPath(folder.trimmed()));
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

// Where the wizard's results go inside QGIS: the folder the setting names, else beside a
// saved project, else the per-user result folder.

#include "hosting/raster_workspace.h"
#include "qgis/result_folder.h"

#include <qgsproject.h>
#include <qgssettings.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavimo::qgis {
namespace {

TEST(ResultFolder, FollowsTheSettingThenTheSavedProjectThenThePerUserFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QgsProject unsaved;
    QgsProject saved;
    ASSERT_TRUE(saved.write(folder.filePath("study.qgz")));
    const QString perUser = QString::fromStdString(hosting::defaultResultFolder());
    const QString besideProject = QDir(folder.path()).filePath("tavimo_results");
    const QString own = folder.filePath("my results");

    const struct {
        const char* title;
        QString setting;
        const QgsProject* project;
        QString expected;
    } rows[] = {
        {"unsaved project", "", &unsaved, perUser},
        {"no project", "", nullptr, perUser},
        {"saved project", "", &saved, besideProject},
        {"a folder of the user's own", own, &saved, own},
        {"a setting of blanks only", "  ", &saved, besideProject},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        setConfiguredResultFolder(row.setting);
        EXPECT_EQ(resultFolderFor(row.project), row.expected);
    }
    setConfiguredResultFolder(QString());
    EXPECT_EQ(configuredResultFolder(), QString());
}

// The folder set where earlier versions kept it counts until a folder is set (also none):
// the Processing options' entry shows it, and saving there never brings it back.
TEST(ResultFolder, AFolderSetByAnEarlierVersionCountsUntilAnotherIsSet)
{
    QgsSettings settings;
    settings.remove(QStringLiteral("Processing/Configuration/TAVIMO_RESULT_FOLDER"));
    settings.setValue(QStringLiteral("tavimo/resultFolder"), QStringLiteral("/data/earlier results"));
    EXPECT_EQ(configuredResultFolder(), QStringLiteral("/data/earlier results"));
    setConfiguredResultFolder(QString());
    EXPECT_EQ(configuredResultFolder(), QString());
    EXPECT_FALSE(settings.contains(QStringLiteral("tavimo/resultFolder")));
    settings.remove(QStringLiteral("Processing/Configuration/TAVIMO_RESULT_FOLDER"));
}

} // namespace
} // namespace tavimo::qgis

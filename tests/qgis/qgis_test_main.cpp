// Runs the tests inside a headless QGIS: QgsApplication with widgets on the offscreen
// platform, a throw-away profile and configuration, and results in a throw-away data folder.

#include <qgsapplication.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir scratch;
    // Before QGIS starts: nothing of a test run may land in the user's own folders.
    setenv("XDG_DATA_HOME", qPrintable(scratch.filePath(QStringLiteral("data"))), 1);
    // QgsSettings of a test binary live in the user's configuration, under the binary's name,
    // shared by every run of it at the same time: a setting one run writes would reach another.
    setenv("XDG_CONFIG_HOME", qPrintable(scratch.filePath(QStringLiteral("config"))), 1);
    int result = 1;
    {
        QgsApplication application(argc, argv, true, scratch.filePath(QStringLiteral("profile")));
        QgsApplication::setPrefixPath(QStringLiteral("/usr"), true);
        QgsApplication::initQgis();
        result = RUN_ALL_TESTS();
        // Every QgsRasterLayer must be gone before exitQgis(), or GDAL crashes closing it:
        // the tests own theirs in fixtures that end with each test.
        QgsApplication::exitQgis();
    }
    return result;
}

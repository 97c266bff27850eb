/*
 * Builds a file dialog's filter text by asking the registered GDAL drivers for their extensions
 * and sorting these into a raster set, a vector set and the union of both. The sets drop
 * duplicates and put the patterns in alphabetical order, whatever the order of the drivers.
 */
#include "app/gdal_file_filters.h"

#include <gdal.h>

#include <QCoreApplication>
#include <QStringList>

#include <set>

namespace tavimo::app {

namespace {

// {"tif", "vrt"} becomes "*.tif *.vrt"; an empty set gives an empty string.
QString patterns(const std::set<QString>& extensions)
{
    QStringList list;
    for (const auto& extension : extensions) {
        list << QStringLiteral("*.") + extension;
    }
    return list.join(QLatin1Char(' '));
}

} // namespace

QString addDataFileFilter()
{
    // Without registration there are no drivers to count; calling it again does no harm.
    GDALAllRegister();
    std::set<QString> rasters;
    std::set<QString> vectors;
    for (int i = 0; i < GDALGetDriverCount(); ++i) {
        GDALDriverH driver = GDALGetDriver(i);
        const char* extensions = GDALGetMetadataItem(driver, GDAL_DMD_EXTENSIONS, nullptr);
        if (!extensions) {
            continue;
        }
        const bool raster = GDALGetMetadataItem(driver, GDAL_DCAP_RASTER, nullptr) != nullptr;
        const bool vector = GDALGetMetadataItem(driver, GDAL_DCAP_VECTOR, nullptr) != nullptr;
        // One string can hold several extensions, as in "tif tiff". An empty piece would become
        // the pattern "*.", so those are skipped.
        for (const auto& extension : QString::fromUtf8(extensions).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString lower = extension.toLower();
            // Not an either-or: a driver with both capabilities puts its extensions into both
            // sets.
            if (raster) {
                rasters.insert(lower);
            }
            if (vector) {
                vectors.insert(lower);
            }
        }
    }
    std::set<QString> both = rasters;
    both.insert(vectors.begin(), vectors.end());
    return QCoreApplication::translate("tavimo::app::MainWindow",
                                       "Rasters and vectors (%1);;Rasters (%2);;Vectors (%3);;All files (*)")
        .arg(patterns(both), patterns(rasters), patterns(vectors));
}

} // namespace tavimo::app

/*
 * Writes the result raster under a temporary name and gives it its final name at the end. The
 * constructor checks the target, creates the GeoTIFF and sets its header data; writeTile then
 * stores tiles, and finish adds the statistics, closes the dataset and renames the file. Tiles
 * must all be written before finish, which gives up the dataset. The target is either an exact
 * path or a folder with a stem, and moveIntoPlace treats the two differently. GDAL failures leave
 * as EngineError, with a hint when the disk is full.
 */
#include "gis/algebra/result_file.h"

#include "gis/algebra/compiled_expression.h"
#include "gis/algebra/output_files.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>

namespace tavimo::gis::algebra {

namespace {

constexpr int kMostFreshNames = 1000000;

std::string folderOf(const OutputTarget& target)
{
    if (!target.folder.empty()) {
        return target.folder;
    }
    // A bare file name such as "out.tif" has no folder part, so the current directory stands in
    // for it.
    const std::string folder = CPLGetPath(target.path.c_str());
    return folder.empty() ? "." : folder;
}

// GDAL reports a failed write in the TIFF library's words ("Write error"), without the
// system's reason. When the folder's disk has no room left for another tile, say so.
std::string fullDiskAdvice(const std::string& folder)
{
    struct statvfs disk {};
    // The size of one uncompressed tile is the threshold. When the free space cannot be queried,
    // no advice is given, so the message never blames the disk on a guess.
    const auto tileBytes = static_cast<unsigned long long>(kOutputTileSize) * kOutputTileSize * sizeof(float);
    if (statvfs(folder.c_str(), &disk) != 0 ||
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >= tileBytes) {
        return {};
    }
    return " (the disk holding " + folder + " is full: free some space there, or choose another folder)";
}

std::string exactText(double value)
{
    // to_chars gives the shortest text that reads back as the same double, with a point as decimal
    // separator in every locale. 64 characters are ample for that form.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void checkOutputTarget(const OutputTarget& target)
{
    // The two tests are equal exactly when both fields are empty or both are filled, and either
    // case is refused.
    if (target.folder.empty() == target.path.empty()) {
        throw EngineError("The map algebra output needs either a folder or a file path, not " +
                          std::string(target.folder.empty() ? "neither" : "both") + ".");
    }
    // This catches an existing file before any computing is done; moveIntoPlace guards again at
    // the rename, since the file may appear in between.
    if (!target.path.empty() && !target.overwrite && fileExists(target.path)) {
        throw EngineError("The output file " + target.path +
                          " already exists; choose another name or allow it to be replaced.");
    }
    if (!target.folder.empty() && target.stem.empty()) {
        throw EngineError("The map algebra output needs a name to number in the folder " + target.folder + ".");
    }
}

namespace {

// Checked before any member makes a file.
const OutputTarget& checkedTarget(const OutputTarget& target)
{
    checkOutputTarget(target);
    return target;
}

} // namespace

ResultFile::ResultFile(const OutputTarget& target, const RasterGrid& grid)
    : m_target(checkedTarget(target)),
      m_folder(folderOf(target)),
      m_temporary(m_folder, target.path.empty() ? target.stem : std::string(CPLGetBasename(target.path.c_str())))
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    if (driver == nullptr) {
        throw EngineError("Creating the output file: GDAL has no GeoTIFF driver.");
    }
    const std::string tileSize = std::to_string(kOutputTileSize);
    CPLStringList options;
    options.SetNameValue("TILED", "YES");
    options.SetNameValue("BLOCKXSIZE", tileSize.c_str());
    options.SetNameValue("BLOCKYSIZE", tileSize.c_str());
    // Classic TIFF uses 32-bit offsets and ends at 4 GB; IF_SAFER lets GDAL choose BigTIFF when
    // the file might grow past that.
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    const std::string doing = "Creating the output file " + temporaryPath();
    resetGdalError();
    m_dataset.reset(driver->Create(temporaryPath().c_str(), grid.width, grid.height, 1, GDT_Float32, options.List()));
    if (!m_dataset) {
        throwGdalFailure(doing);
    }
    // Georeferencing and no-data go in before the first tile, while GDAL can still put them
    // in the file's header.
    if (grid.hasGeoTransform) {
        // Copied because the grid is const, while GDAL's setter takes a pointer to modifiable
        // doubles.
        auto geoTransform = grid.geoTransform;
        if (m_dataset->SetGeoTransform(geoTransform.data()) != CE_None) {
            throwGdalFailure(doing);
        }
    }
    if (grid.spatialReference && m_dataset->SetSpatialRef(grid.spatialReference.get()) != CE_None) {
        throwGdalFailure(doing);
    }
    // The band belongs to the dataset, so this pointer is good only until finish closes it.
    m_band = m_dataset->GetRasterBand(1);
    if (m_band->SetNoDataValue(kOutputNoData) != CE_None) {
        throwGdalFailure(doing);
    }
}

// Column and row count tiles, not cells. GDAL takes a full block from the buffer even where a tile
// hangs over the right or bottom edge of the raster.
void ResultFile::writeTile(int column, int row, const float* cells)
{
    resetGdalError();
    // WriteBlock writes straight to the file, past GDAL's block cache, so written tiles do
    // not pile up in memory.
    if (m_band->WriteBlock(column, row, const_cast<float*>(cells)) != CE_None) {
        throwGdalFailure("Writing tile " + std::to_string(column) + ", " + std::to_string(row) +
                             " of the output file " + temporaryPath(),
                         fullDiskAdvice(m_folder));
    }
}

std::string ResultFile::finish(const ResultStatistics& statistics)
{
    const std::string doing = "Finishing the output file " + temporaryPath();
    resetGdalError();
    if (statistics.validCells > 0) {
        // Stored as the STATISTICS_* metadata GDAL reads back with GetStatistics.
        if (m_band->SetStatistics(statistics.minimum, statistics.maximum, statistics.mean,
                                  statistics.standardDeviation) != CE_None) {
            throwGdalFailure(doing);
        }
        // On a grid of 200 by 100 cells with 5000 valid, the stored text is "25". The width is
        // converted to double first, so the product cannot overflow an int.
        const double cells = static_cast<double>(m_dataset->GetRasterXSize()) * m_dataset->GetRasterYSize();
        m_band->SetMetadataItem("STATISTICS_VALID_PERCENT",
                                exactText(100.0 * static_cast<double>(statistics.validCells) / cells).c_str());
    }
    // Closing flushes what is still pending but returns no status through the handle, so GDAL's
    // last error is the only sign of failure. It is cleared first, so that an older error is not
    // taken for one from closing.
    resetGdalError();
    m_dataset.reset();
    if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
        throwGdalFailure(doing, fullDiskAdvice(m_folder));
    }
    const std::string path = moveIntoPlace();
    // Only after a successful move; if moveIntoPlace throws, the temporary file is still owned and
    // gets removed.
    m_temporary.release();
    return path;
}

std::string ResultFile::moveIntoPlace()
{
    if (!m_target.path.empty()) {
        if (m_target.overwrite) {
            renameReplacing(temporaryPath(), m_target.path);
            // Statistics and overviews of the file just replaced would be taken for the new one's.
            removeSidecarFiles(m_target.path);
        } else if (!renameWithoutReplacing(temporaryPath(), m_target.path)) {
            throw EngineError("The output file " + m_target.path +
                              " appeared while the map algebra was running; it was left as it is.");
        }
        return m_target.path;
    }
    // With stem "calc" and calc1.tif and calc2.tif present, the result becomes calc3.tif. The
    // lowest free number is taken, so gaps are filled.
    for (int number = 1; number <= kMostFreshNames; ++number) {
        const std::string candidate = pathInFolder(m_folder, m_target.stem + std::to_string(number) + ".tif");
        // A name with orphaned sidecar files is skipped too, as GDAL would read them as part of
        // the new raster.
        if (fileExists(candidate) || hasSidecarFiles(candidate)) {
            continue;
        }
        // False means the name was taken since the check above, so the search moves on to the next
        // number.
        if (renameWithoutReplacing(temporaryPath(), candidate)) {
            return candidate;
        }
    }
    throw EngineError("Every name from " + m_target.stem + "1.tif to " + m_target.stem +
                      std::to_string(kMostFreshNames) + ".tif is taken in " + m_folder + ".");
}

} // namespace tavimo::gis::algebra

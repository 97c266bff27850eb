#include "algebra/result_file.h"

#include "algebra/compiled_expression.h"
#include "algebra/output_dataset.h"
#include "algebra/stored_histogram.h"
#include "files/stage_hook.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace tavimo::algebra {

namespace {

CPLStringList optionList(const CreationOptions& options)
{
    CPLStringList list;
    for (const auto& [key, value] : options) {
        list.SetNameValue(key.c_str(), value.c_str());
    }
    return list;
}

std::string folderOf(const OutputTarget& target)
{
    if (!target.folder.empty()) {
        return target.folder;
    }
    // Named in messages (a full disk): a caller's staged name stands for the user's file, whose
    // folder is the one to name, never the private staging folder inside it (the same disk).
    const std::string folder = CPLGetPath(files::shownPath(target.path).c_str());
    return folder.empty() ? "." : folder;
}

// GDAL reports a failed write in the TIFF library's words ("Write error"), without the
// system's reason. When the folder's disk has no room left for another tile, say so.
std::string fullDiskAdvice(const std::string& folder)
{
    struct statvfs disk {};
    const auto tileBytes = static_cast<unsigned long long>(kOutputTileSize) * kOutputTileSize * sizeof(float);
    if (statvfs(folder.c_str(), &disk) != 0 ||
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize >= tileBytes) {
        return {};
    }
    return " (the disk holding " + folder + " is full: free some space there, or choose another folder)";
}

// What the cloud-optimised copy may keep in GDAL's block cache.
constexpr long long kCopyCacheBytes = 64LL << 20;

std::string exactText(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void checkOutputTarget(const OutputTarget& target)
{
    if (target.folder.empty() == target.path.empty()) {
        throw EngineError("The map algebra output needs either a folder or a file path, not " +
                              std::string(target.folder.empty() ? "neither" : "both") + ".",
                          ErrorCategory::Usage);
    }
    if (!target.folder.empty() && target.stem.empty()) {
        throw EngineError("The map algebra output needs a name to number in the folder " + target.folder + ".",
                          ErrorCategory::Usage);
    }
    if (!target.path.empty()) {
        try {
            files::checkTarget(target.path, target.overwrite ? files::Existing::Replace : files::Existing::Refuse);
        } catch (const files::FileError& refusal) {
            throw EngineError(refusal.what(), ErrorCategory::OutputRefused);
        }
    }
}

std::optional<files::StagedFile> stagedOutputFile(const OutputTarget& target)
{
    checkOutputTarget(target);
    if (target.staged && !target.path.empty()) {
        return std::nullopt;
    }
    try {
        if (target.path.empty()) {
            return std::optional<files::StagedFile>(
                std::in_place, files::FreshName{target.folder, target.stem, ".tif", target.firstNumber});
        }
        return std::optional<files::StagedFile>(std::in_place, target.path,
                                                target.overwrite ? files::Existing::Replace : files::Existing::Refuse);
    } catch (const files::FileError& failure) {
        // A folder that is not there was named wrong; anything else is the system's failure.
        const int error = failure.systemError();
        const bool refused = error == 0 || error == ENOENT || error == ENOTDIR;
        throw EngineError(failure.what(), refused ? ErrorCategory::OutputRefused : ErrorCategory::OutputUnwritable);
    }
}

ResultFile::ResultFile(const OutputTarget& target, const RasterGrid& grid, const StoredFormat& format)
    : m_folder(folderOf(target)),
      m_format(format),
      m_staged(stagedOutputFile(target)),
      m_path(m_staged ? m_staged->path() : target.path),
      m_shown(files::shownPath(m_path)),
      // The COG driver copies a file of ours beside the staged one, in the private staging
      // folder, so that it goes with the folder whatever happens.
      m_written(format.cloudOptimised ? m_path + ".source.tif" : m_path)
{
    // The GeoTIFF options already hold the tiles' layout and BIGTIFF.
    m_dataset = createTiledGeoTiff(temporaryPath(), m_shown, grid, GDT_Float32, kOutputNoData, format.geotiff,
                                   format.tileSize);
    m_band = m_dataset->GetRasterBand(1);
    if (format.overviews) {
        createOverviews(grid, "Creating the output file " + m_shown);
    }
}

void ResultFile::createOverviews(const RasterGrid& grid, const std::string& doing)
{
    m_overviewLevels = algebra::overviewLevels(grid.width, grid.height, m_format.tileSize);
    if (m_overviewLevels == 0) {
        return;
    }
    // Empty overview levels, in tiles of the result's size, compressed as it is; the engine
    // fills them in the same pass as the result's own tiles.
    createEmptyOverviews(*m_dataset, m_overviewLevels, m_format.tileSize, doing);
}

void ResultFile::writeOverviewTile(int level, int column, int row, const float* cells)
{
    resetGdalError();
    if (m_band->GetOverview(level - 1)->WriteBlock(column, row, const_cast<float*>(cells)) != CE_None) {
        throwGdalFailure("Writing tile " + std::to_string(column) + ", " + std::to_string(row) + " of overview " +
                             std::to_string(level) + " of the output file " + m_shown,
                         ErrorCategory::OutputUnwritable, {}, fullDiskAdvice(m_folder));
    }
}

void ResultFile::writeTile(int column, int row, const float* cells)
{
    resetGdalError();
    // WriteBlock writes straight to the file, past GDAL's block cache, so written tiles do
    // not pile up in memory.
    if (m_band->WriteBlock(column, row, const_cast<float*>(cells)) != CE_None) {
        throwGdalFailure("Writing tile " + std::to_string(column) + ", " + std::to_string(row) +
                             " of the output file " + m_shown,
                         ErrorCategory::OutputUnwritable, {}, fullDiskAdvice(m_folder));
    }
    if (!m_tileWritten) {
        m_tileWritten = true;
        files::stageReached("first block written");
    }
}

std::string ResultFile::finish(const ResultStatistics& statistics, const ProgressCallback& progress)
{
    const std::string doing = "Finishing the output file " + m_shown;
    resetGdalError();
    if (statistics.validCells > 0) {
        // Stored as the STATISTICS_* metadata GDAL reads back with GetStatistics.
        if (m_band->SetStatistics(statistics.minimum, statistics.maximum, statistics.mean,
                                  statistics.standardDeviation) != CE_None) {
            throwGdalFailure(doing, ErrorCategory::OutputUnwritable);
        }
        const double cells = static_cast<double>(m_dataset->GetRasterXSize()) * m_dataset->GetRasterYSize();
        m_band->SetMetadataItem("STATISTICS_VALID_PERCENT",
                                exactText(100.0 * static_cast<double>(statistics.validCells) / cells).c_str());
    }
    if (!statistics.histogram.counts.empty()) {
        storeHistogram(*m_band, statistics.histogram);
    }
    resetGdalError();
    m_dataset.reset();
    if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
        throwGdalFailure(doing, ErrorCategory::OutputUnwritable, {}, fullDiskAdvice(m_folder));
    }
    if (m_format.cloudOptimised) {
        writeCloudOptimised(progress);
    }
    if (!m_staged) {
        return m_path; // the caller moves it into place
    }
    try {
        return m_staged->commit();
    } catch (const files::FileError& failure) {
        throw EngineError(failure.what(), ErrorCategory::OutputUnwritable);
    }
}

const std::vector<std::string>& ResultFile::leftoversRemoved() const
{
    static const std::vector<std::string> kNone;
    return m_staged ? m_staged->leftoversRemoved() : kNone;
}

namespace {

struct CopyProgress {
    const ProgressCallback* progress;
    bool stopped = false;
    bool underWay = false;
};

// GDAL's progress during the COG driver's copy: only the question whether to go on, as the
// bar already stands at the end of the pass. GDAL calls it often (per block copied), so a
// cancel takes effect within a fraction of a second.
int copyGoesOn(double, const char*, void* copy)
{
    auto& state = *static_cast<CopyProgress*>(copy);
    if (!state.underWay) {
        state.underWay = true;
        files::stageReached("cloud-optimised copy under way");
    }
    state.stopped = state.stopped || (*state.progress && !(*state.progress)(1.0));
    return state.stopped ? FALSE : TRUE;
}

} // namespace

// The TIFF library's words for a full disk during the copy ("_tiffWriteProc:No space left on
// device") name neither the file nor what to do: a full disk is said in words of its own.
void ResultFile::throwCopyFailure(const std::string& doing) const
{
    const std::string reason = gdal::gdalFailureText({});
    if (reason.find(std::strerror(ENOSPC)) != std::string::npos || !fullDiskAdvice(m_folder).empty()) {
        throw EngineError("The disk is full: the cloud-optimised output file " + m_shown +
                              " could not be written; free some space on the disk holding " + m_folder +
                              ", or choose another folder.",
                          ErrorCategory::OutputUnwritable);
    }
    throw EngineError(doing + ": " + reason, ErrorCategory::OutputUnwritable);
}

void ResultFile::writeCloudOptimised(const ProgressCallback& progress)
{
    const std::string doing = "Writing the cloud-optimised output file " + m_shown;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("COG");
    if (driver == nullptr) {
        throw EngineError(doing + ": GDAL has no COG driver here; write a plain GeoTIFF instead.",
                          ErrorCategory::OutputUnwritable);
    }
    {
        // GDAL's block cache would otherwise fill up to its default (5 % of the memory)
        // with the copy's blocks, which are read once: the copy goes as fast within this.
        const gdal::BlockCacheLimit cacheLimit(kCopyCacheBytes);
        resetGdalError();
        const DatasetHandle source(
            GDALDataset::Open(m_written.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
        if (!source) {
            throwGdalFailure(doing, ErrorCategory::OutputUnwritable);
        }
        const CPLStringList options = optionList(m_format.cog);
        CopyProgress copyProgress{&progress};
        DatasetHandle copy(
            driver->CreateCopy(m_path.c_str(), source.get(), FALSE, options.List(), copyGoesOn, &copyProgress));
        if (copyProgress.stopped) {
            copy.reset();
            VSIUnlink(m_path.c_str());
            throw EngineCancelled("The map algebra was cancelled; no output was written.");
        }
        if (!copy) {
            throwCopyFailure(doing);
        }
        resetGdalError();
        copy.reset();
        if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
            throwCopyFailure(doing);
        }
    }
    // Not needed any more; the staging folder would take it away anyway.
    VSIUnlink(m_written.c_str());
}

} // namespace tavimo::algebra

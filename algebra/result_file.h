#pragma once

// The output raster while it is written: a tiled Float32 GeoTIFF that GDAL creates under a
// staged name beside the target, moved into place only once complete (for a cloud-optimised
// result, the COG driver's copy of it). Used by one thread, the writer.

#include "files/staged_file.h"
#include "algebra/block_layout.h"
#include "algebra/expression_pass.h"
#include "algebra/engine.h"
#include "algebra/gdal_support.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"

#include <optional>
#include <string>
#include <vector>

class GDALRasterBand;

namespace tavimo::algebra {

// Throws EngineError when the target names no place to write, or names an existing file
// that may not be replaced.
void checkOutputTarget(const OutputTarget& target);

// The staged file an output raster is written to, once the target passed checkOutputTarget;
// none when the target is staged by the caller (OutputTarget::staged). Throws EngineError.
std::optional<files::StagedFile> stagedOutputFile(const OutputTarget& target);

class ResultFile final : public OutputTiles {
public:
    // Creates the temporary file on the grid (size, georeferencing) of `grid`, stored as
    // `format` says (its overview levels empty, to be filled in the same pass).
    ResultFile(const OutputTarget& target, const RasterGrid& grid, const StoredFormat& format);

    // Unless finished, the temporary file is closed and removed: nothing is left behind.
    ~ResultFile() override = default;

    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Writes one finished tile, straight to the file.
    void writeTile(int column, int row, const float* cells) override;
    int overviewLevels() const override { return m_overviewLevels; }
    void writeOverviewTile(int level, int column, int row, const float* cells) override;

    // Stores the statistics with the file, closes it and moves it to its final name, which
    // it returns. `progress` is asked (with 1, the pass being done) whether to go on while
    // the COG driver copies a cloud-optimised result: false throws EngineCancelled.
    std::string finish(const ResultStatistics& statistics, const ProgressCallback& progress = {});

    // Where GDAL writes the result (with a cloud-optimised result: the file the COG driver
    // copies, beside the staged one).
    const std::string& temporaryPath() const { return m_written; }
    // Staged files of dead runs removed on the way (for the caller to mention).
    const std::vector<std::string>& leftoversRemoved() const;

private:
    void createOverviews(const RasterGrid& grid, const std::string& doing);
    void writeCloudOptimised(const ProgressCallback& progress);
    [[noreturn]] void throwCopyFailure(const std::string& doing) const;

    std::string m_folder;
    StoredFormat m_format;
    int m_overviewLevels = 0;
    // Declared before the dataset: removed after it is closed. None when the caller stages.
    std::optional<files::StagedFile> m_staged;
    std::string m_path;  // the finished file's name until it is moved into place
    std::string m_shown; // the user's name of the file, for messages
    std::string m_written;
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
    bool m_tileWritten = false; // for the "first block written" stage of tests
};

} // namespace tavimo::algebra

#pragma once

// The output raster while it is written: a tiled Float32 GeoTIFF that GDAL creates under a
// staged name beside the target, moved into place only once complete. Used by one thread,
// the writer.

#include "files/staged_file.h"
#include "gis/algebra/block_layout.h"
#include "gis/algebra/block_scheduler.h"
#include "gis/algebra/engine.h"
#include "gis/algebra/gdal_support.h"
#include "gis/algebra/input_raster.h"

#include <string>
#include <vector>

class GDALRasterBand;

namespace tavimo::gis::algebra {

// Throws EngineError when the target names no place to write, or names an existing file
// that may not be replaced.
void checkOutputTarget(const OutputTarget& target);

class ResultFile final : public OutputTiles {
public:
    // Creates the temporary file on the grid (size, georeferencing) of `grid`.
    ResultFile(const OutputTarget& target, const RasterGrid& grid);

    // Unless finished, the temporary file is closed and removed: nothing is left behind.
    ~ResultFile() override = default;

    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Writes one finished tile, straight to the file.
    void writeTile(int column, int row, const float* cells) override;

    // Stores the statistics with the file, closes it and moves it to its final name, which
    // it returns.
    std::string finish(const ResultStatistics& statistics);

    const std::string& temporaryPath() const { return m_staged.path(); }
    // Staged files of dead runs removed on the way (for the caller to mention).
    const std::vector<std::string>& leftoversRemoved() const { return m_staged.leftoversRemoved(); }

private:

    std::string m_folder;
    files::StagedFile m_staged; // declared before the dataset: removed after it is closed
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
};

} // namespace tavimo::gis::algebra

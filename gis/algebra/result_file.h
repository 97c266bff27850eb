#pragma once

// The output raster while it is written: a tiled Float32 GeoTIFF under a temporary name in
// the output folder, moved into place only once complete. Used by one thread, the writer.

#include "gis/algebra/block_layout.h"
#include "gis/algebra/engine.h"
#include "gis/algebra/gdal_support.h"
#include "gis/algebra/input_raster.h"
#include "gis/algebra/output_files.h"

#include <string>
#include <vector>

class GDALRasterBand;

namespace tavimo::gis::algebra {

// Throws EngineError when the target names no place to write, or names an existing file
// that may not be replaced.
void checkOutputTarget(const OutputTarget& target);

class ResultFile {
public:
    // Creates the temporary file on the grid (size, georeferencing) of `grid`.
    ResultFile(const OutputTarget& target, const RasterGrid& grid);

    // Unless finished, the temporary file is closed and removed: nothing is left behind.
    ~ResultFile() = default;

    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Writes the output tiles of a window of whole tiles (cells row-major with row stride
    // `stride`).
    void writeWindow(const BlockWindow& window, const float* cells, int stride);

    // Takes a window of whole rows, the full width and a divisor of the tile size high;
    // windows must come in order. They are gathered into one row of tiles, written when
    // complete.
    void writeRows(const BlockWindow& window, const float* cells, int stride);

    // Stores the statistics with the file, closes it and moves it to its final name, which
    // it returns.
    std::string finish(const ResultStatistics& statistics);

    const std::string& temporaryPath() const { return m_temporary.path(); }

private:
    void writeTile(int column, int row, const float* cells);
    // The tiles of cells [x, x + width) x [y, y + height), row stride `stride`.
    void writeTiles(int x, int y, int width, int height, const float* cells, std::size_t stride);
    std::string moveIntoPlace();

    OutputTarget m_target;
    std::string m_folder;
    TemporaryFile m_temporary; // declared before the dataset: removed after it is closed
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
    std::vector<float> m_tile;
    std::vector<float> m_tileRow; // one row of tiles, for windows of whole rows
    int m_width = 0;
    int m_height = 0;
};

} // namespace tavimo::gis::algebra

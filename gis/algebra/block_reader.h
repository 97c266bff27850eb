#pragma once

// Reads one input's cells window by window, for one worker, through a dataset handle of the
// worker's own (GDAL handles are not thread-safe).
//
// When the window is made of whole blocks of the input, the blocks are read as they are
// stored, past GDAL's block cache, so that memory stays what the engine allocates. Any other
// layout (odd block sizes) is read through RasterIO, in the cell type of the input, and the
// blocks GDAL cached for it are dropped after each window: a block cut by two windows is read
// twice, but the cache does not grow with the raster.

#include "gis/algebra/block_layout.h"
#include "gis/algebra/gdal_support.h"
#include "gis/algebra/input_raster.h"

#include <cstddef>
#include <vector>

class GDALRasterBand;

namespace tavimo::gis::algebra {

class BlockReader {
public:
    // Opens the input anew; throws EngineError when it can no longer be opened or is no
    // longer the raster that was described.
    BlockReader(const InputRaster& input, const BlockLayout& layout);

    // The window's cells in the input's cell type, row-major with the row stride
    // layout.windowWidth(); valid until the next read. Throws EngineError.
    const void* read(const BlockWindow& window);

    // True when windows are read block by block, past GDAL's cache.
    bool readsWholeBlocks() const { return m_byBlocks; }

private:
    void readByBlocks(const BlockWindow& window);
    void readThroughRasterIo(const BlockWindow& window);

    const InputRaster& m_input;
    const BlockLayout& m_layout;
    std::size_t m_cellBytes;
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
    bool m_byBlocks = false;
    bool m_windowIsOneBlock = false;
    std::vector<std::byte> m_cells;
    std::vector<std::byte> m_blockCells; // one block, when several make a window
};

} // namespace tavimo::gis::algebra

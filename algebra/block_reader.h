#pragma once

// Reads one input's cells piece by piece into the band buffers of the engine, for one
// worker, through a dataset handle of the worker's own (GDAL handles are not thread-safe).
//
// A band is cut into pieces of whole blocks of the input wherever the input's blocks line up
// with the band (the common case: the band layout is chosen for that); those are read as
// they are stored, past GDAL's block cache and straight into the band's buffer, so every
// block is read and decoded once, never copied, and memory stays what the engine allocates.
// Blocks that do not line up (odd tile sizes, tiles taller than a band, strips that cross a
// band's edge) are read whole, past the cache as well, into one block buffer of the reader's
// own, and the part a piece covers is copied from there.

#include "algebra/block_layout.h"
#include "algebra/gdal_support.h"
#include "algebra/input_raster.h"

#include <cstddef>
#include <vector>

class GDALRasterBand;

namespace tavimo::algebra {

// How one input's cells of a band are kept: in blocks of `blockWidth` x `blockHeight`
// cells, `blocksAcross` to a row of blocks, each block row-major. Where the input's own
// blocks line up with every band and a row of an output tile never crosses one of them, the
// blocks are the input's (read in place, no copy); otherwise the band is one row-major block.
struct BandStorage {
    int blockWidth = 0;
    int blockHeight = 0;
    int blocksAcross = 1;
    int blocksDown = 1;
    bool inputBlocks = false; // the input's own blocks, read in place
    std::size_t cellBytes = 0;

    static BandStorage choose(const InputRaster& input, const BlockLayout& layout);
    std::size_t bytes() const
    {
        return static_cast<std::size_t>(blockWidth) * blockHeight * blocksAcross * blocksDown * cellBytes;
    }
    // The cell at (x, y) of the band, relative to its top left corner.
    std::size_t offset(int x, int y) const
    {
        const std::size_t block = static_cast<std::size_t>(y / blockHeight) * blocksAcross + x / blockWidth;
        return (block * blockWidth * blockHeight + static_cast<std::size_t>(y % blockHeight) * blockWidth +
                x % blockWidth) *
               cellBytes;
    }
};

// The pieces one input's cells of `band` (of output tiles `tileSize` a side) are read in;
// each is read by one worker.
std::vector<BlockWindow> readPieces(const InputRaster& input, const BandStorage& storage, const BlockWindow& band,
                                    int tileSize);

class BlockReader {
public:
    // Opens the input anew; throws EngineError when it can no longer be opened or is no
    // longer the raster that was described.
    explicit BlockReader(const InputRaster& input);

    // Reads `piece` (one of readPieces(input, storage, band)) into `cells`, the band's
    // buffer for this input kept as `storage` says. Throws EngineError.
    void read(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage, std::byte* cells);

private:
    void readBlocks(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage, std::byte* cells);
    void readCutBlocks(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage, std::byte* cells);

    const InputRaster& m_input;
    std::size_t m_cellBytes;
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
    std::vector<std::byte> m_block; // one block, as decoded, for the pieces that cut blocks
};

} // namespace tavimo::algebra

#pragma once

// Runs a pass over every band of the grid, in parallel, into finished output tiles: the one
// scheduler of every pass over the criteria (the weighted sum, the uncertainty maps, ...).
//
// The work of a band is cut into tasks that any worker takes: reading a piece of one input
// (whole blocks, each read and decoded once), and, once every piece of the band is in,
// computing a column of the band's output tiles through the pass. The calling thread, the
// writer, only hands finished tiles to the pass, strictly in tile order (so the files and
// their figures are the same bits whatever the number of threads or the band layout),
// reports progress and asks whether to go on. Workers prefer computing to reading, and a new
// band is only taken up while the bands in flight stay within a memory budget, so memory is
// bounded whatever the size of the rasters.
//
// Whatever fails (a worker's read or computation, the pass's writing, the progress callback
// itself) stops every worker and joins its thread before the failure reaches the caller.
//
// The pieces (BlockLayout for bands, readPieces/BlockReader for reading, CellStatistics for
// the figures, buildPyramid/OverviewAssembler for overviews) are meant to be reused by the
// passes over the same grid.

#include "algebra/block_layout.h"
#include "algebra/block_reader.h"
#include "algebra/engine.h"
#include "algebra/input_raster.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tavimo::algebra {

// The inputs' cells of one band, read in, as a worker sees them while computing its tiles.
class BandCells {
public:
    BandCells(const BlockWindow& window, const std::vector<BandStorage>& storage,
              const std::vector<std::vector<std::byte>>& inputs, const std::atomic<bool>& stopping)
        : m_window(window),
          m_storage(storage),
          m_inputs(inputs),
          m_stopping(stopping)
    {
    }

    // True once the run is stopping (cancelled, or failed elsewhere): a computation that
    // takes long over a tile looks now and then and may leave the tile unfinished.
    bool stopping() const { return m_stopping.load(std::memory_order_relaxed); }

    const BlockWindow& window() const { return m_window; }
    // The cell at (x, y) of the band (relative to its top left corner) of the input at
    // `position` in the job's slotsRead. A row of an output tile never crosses an input block
    // kept in place: the row's cells follow this one.
    const std::byte* cellsAt(std::size_t position, int x, int y) const
    {
        return m_inputs[position].data() + m_storage[position].offset(x, y);
    }

private:
    const BlockWindow& m_window;
    const std::vector<BandStorage>& m_storage;
    const std::vector<std::vector<std::byte>>& m_inputs;
    const std::atomic<bool>& m_stopping;
};

// One output tile of a band: its index among the band's tiles (row by row) and the cells
// [left, left + across) x [top, top + down) of the band it covers; the rest of the tile lies
// beyond the raster's edge.
struct BandTile {
    std::size_t index = 0;
    int left = 0;
    int top = 0;
    int across = 0;
    int down = 0;
};

// What a pass keeps of a band's output tiles between computing and writing them: one for
// each band in flight, reused for later bands.
class BandTiles {
public:
    virtual ~BandTiles() = default;
    // Room for `tiles` tiles, before the band's tiles are computed.
    virtual void resize(std::size_t tiles) = 0;
};

// A worker's own means of computing tiles (its scratch), made on the worker's thread.
class TileComputer {
public:
    virtual ~TileComputer() = default;
    // Computes one tile of the band into `tiles`; may throw EngineError.
    virtual void compute(const BandCells& cells, const BandTile& tile, BandTiles& tiles) = 0;
};

class TilePass {
public:
    virtual ~TilePass() = default;
    // What a band of `windowCells` cells takes of memory for its output tiles.
    virtual std::size_t bandBytes(std::size_t windowCells) const = 0;
    virtual std::unique_ptr<BandTiles> bandTiles() const = 0;
    virtual std::unique_ptr<TileComputer> computer() const = 0;
    // On the calling thread, strictly in tile order: the band's tile `index` is the
    // raster's tile (column, row).
    virtual void writeTile(BandTiles& tiles, std::size_t index, int column, int row) = 0;
};

struct WindowJob {
    // By slot; the rasters of the slots in `slotsRead` are read, the others may be left
    // empty.
    const std::vector<InputRaster>* inputs = nullptr;
    std::vector<std::size_t> slotsRead;
    const BlockLayout* layout = nullptr;
    unsigned threads = 1;
    ProgressCallback progress;
    // What EngineCancelled says when the progress callback asked to stop.
    std::string cancelled = "The map algebra was cancelled; no output was written.";
};

// Throws EngineCancelled when the progress callback asked to stop, EngineError on a failure
// of reading or computing, and whatever the pass's writing or the progress callback threw;
// always once every worker has stopped and its thread is joined.
void runWindows(const WindowJob& job, TilePass& pass);

} // namespace tavimo::algebra

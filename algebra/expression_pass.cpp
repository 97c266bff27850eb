/*
 * Fills a raster tile by tile with the result of a compiled expression or a row evaluator.
 * runBlocks wraps the job in a pass and gives it to runWindows; the pass supplies the band buffers
 * and the computers that fill them, and passes finished tiles to the output. A computer writes
 * cells, tile statistics and overview pieces into the band, so writeTile has nothing left to
 * calculate. Histograms take another path: each computer keeps its own and adds it to a shared one
 * under a mutex when destroyed. The final statistics are therefore complete only once the
 * computers are gone.
 */
#include "algebra/expression_pass.h"

#include "algebra/block_scheduler.h"
#include "algebra/cell_histogram.h"
#include "algebra/cell_statistics.h"
#include "algebra/overview_pyramid.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace tavimo::algebra {

namespace {

// One flat buffer per kind of data, indexed by tile, so a tile's cells, statistics and overview
// pieces share the same index.
struct ExpressionTiles final : BandTiles {
    std::size_t tileCells = 0;
    std::size_t pyramidCells = 0;
    std::vector<float> cells;               // tile after tile
    std::vector<CellStatistics> statistics; // of each tile
    std::vector<float> pyramids;            // the overview pieces of each tile

    ExpressionTiles(int tileSize, int overviewLevels)
        : tileCells(static_cast<std::size_t>(tileSize) * tileSize),
          pyramidCells(algebra::pyramidCells(tileSize, overviewLevels))
    {
    }

    // Cells and pyramids may keep values from an earlier band, which does no harm to the cells
    // because compute overwrites the whole tile. Statistics accumulate, so they must start afresh
    // here.
    void resize(std::size_t tiles) override
    {
        cells.resize(tiles * tileCells);
        pyramids.resize(tiles * pyramidCells);
        statistics.assign(tiles, CellStatistics());
    }
    // The pointer holds until the next resize, which may move the buffer.
    float* tile(std::size_t index) { return cells.data() + index * tileCells; }
    float* pyramid(std::size_t index) { return pyramids.data() + index * pyramidCells; }
};

// The counts of every worker's cells, each worker's added as it stops: counts add up to
// the same whatever the order.
struct SharedHistogram {
    std::mutex mutex;
    CellHistogram cells;
};

// Holds one worker's buffers, so compute needs no lock. The job and the shared histogram are kept
// by reference and must outlive it.
class ExpressionComputer final : public TileComputer {
public:
    ExpressionComputer(const BlockJob& job, int tileSize, int overviewLevels, SharedHistogram& histogram)
        : m_job(job),
          m_tileSize(tileSize),
          m_overviewLevels(overviewLevels),
          m_cells(job.inputs->size()),
          m_scratch(job.program != nullptr ? std::make_unique<EvaluationScratch>(*job.program) : nullptr),
          m_rowScratch(job.evaluator != nullptr ? job.evaluator->scratch() : nullptr),
          m_excluded(job.exclusions != nullptr ? static_cast<std::size_t>(tileSize) * tileSize : 0),
          m_noData(job.excludedTiles != nullptr ? static_cast<std::size_t>(tileSize) * tileSize : 0),
          m_shared(histogram)
    {
        // m_cells has an entry for every slot so that a slot number indexes it directly, but only
        // the slots read are filled in. Type and no-data value stay the same for the whole run;
        // compute changes just the cell pointers.
        for (const std::size_t slot : job.slotsRead) {
            const InputRaster& input = (*job.inputs)[slot];
            m_cells[slot].type = input.cellType;
            m_cells[slot].noData = input.noData;
        }
    }

    ~ExpressionComputer() override
    {
        // Merging once per worker rather than once per tile keeps the lock out of the cell loop.
        const std::lock_guard lock(m_shared.mutex);
        m_shared.cells.merge(m_histogram);
    }

    ExpressionComputer(const ExpressionComputer&) = delete;
    ExpressionComputer& operator=(const ExpressionComputer&) = delete;

    void compute(const BandCells& cells, const BandTile& spot, BandTiles& tiles) override
    {
        auto& band = static_cast<ExpressionTiles&>(tiles);
        const int tile = m_tileSize;
        float* target = band.tile(spot.index);
        for (int line = 0; line < spot.down; ++line) {
            // cellsAt takes the position in slotsRead, while m_cells takes the slot itself. With
            // slotsRead {2, 5}, i = 1 fetches the second raster read and stores it under slot 5.
            for (std::size_t i = 0; i < m_job.slotsRead.size(); ++i) {
                m_cells[m_job.slotsRead[i]].cells = cells.cellsAt(i, spot.left, spot.top + line);
            }
            float* cellsOut = target + static_cast<std::size_t>(line) * tile;
            if (m_job.program != nullptr) {
                m_job.program->evaluate(m_cells.data(), 0, static_cast<std::size_t>(spot.across), cellsOut, *m_scratch);
            } else {
                m_job.evaluator->evaluate(m_cells.data(), static_cast<std::size_t>(spot.across), cellsOut,
                                          *m_rowScratch);
            }
            // Exclusions work on the row just evaluated, so they must follow evaluation, and the
            // no-data record is taken after them.
            if (m_job.exclusions != nullptr) {
                std::uint8_t* excluded = m_excluded.data() + static_cast<std::size_t>(line) * tile;
                m_job.exclusions->apply(m_cells.data(), static_cast<std::size_t>(spot.across), cellsOut, excluded,
                                        m_exclusionScratch);
                if (m_job.excludedTiles != nullptr) {
                    ExcludedTiles::emptyCells(cellsOut, static_cast<std::size_t>(spot.across),
                                              m_noData.data() + static_cast<std::size_t>(line) * tile);
                }
            }
            // Beyond the raster's right edge the tile holds no-data,
            std::fill(cellsOut + spot.across, cellsOut + tile, kOutputNoDataCell);
        }
        // and below its bottom edge.
        std::fill(target + static_cast<std::size_t>(spot.down) * tile, target + band.tileCells, kOutputNoDataCell);
        if (m_job.excludedTiles != nullptr) {
            // The tile's place on the grid: the band's corner, then the tile's within it.
            const BlockWindow& window = cells.window();
            // Whole division turns cells into tile numbers: with tiles of 256, a window at x 512
            // and a tile 256 cells into it give column 3.
            m_job.excludedTiles->record((window.x + spot.left) / tile, (window.y + spot.top) / tile, m_excluded.data(),
                                        m_noData.data(), static_cast<std::size_t>(tile), spot.across, spot.down);
        }
        // Only the across by down part is counted, so the padding beyond the raster does not enter
        // the statistics or histogram; the tile size serves as row stride.
        band.statistics[spot.index].addCells(target, tile, spot.across, spot.down, kOutputNoDataCell);
        m_histogram.addCells(target, tile, spot.across, spot.down, kOutputNoDataCell);
        // The pyramid is built from the whole square tile, so the padding must already be in
        // place.
        if (m_overviewLevels > 0) {
            buildPyramid(target, tile, m_overviewLevels, kOutputNoDataCell, band.pyramid(spot.index));
        }
    }

private:
    const BlockJob& m_job;
    const int m_tileSize;
    const int m_overviewLevels;
    std::vector<InputCells> m_cells; // by slot
    std::unique_ptr<EvaluationScratch> m_scratch;
    std::unique_ptr<RowScratch> m_rowScratch;
    std::vector<std::uint8_t> m_excluded; // of a tile, row by row, with exclusions
    std::vector<std::uint8_t> m_noData;   // of a tile: where it has no result, for the record
    ExcludedCells::Scratch m_exclusionScratch;
    CellHistogram m_histogram; // of the cells this worker computed
    SharedHistogram& m_shared;
};

class ExpressionPass final : public TilePass {
public:
    ExpressionPass(const BlockJob& job, OutputTiles& output)
        : m_job(job),
          m_output(output),
          m_overviewLevels(output.overviewLevels()),
          m_overviews(*job.layout, m_overviewLevels, kOutputNoDataCell, output),
          m_tileStatistics(static_cast<std::size_t>(job.layout->tileColumns()) * job.layout->tileRows())
    {
    }

    // Levels hold 1/4, 1/16, 1/64 and so on of the cells, which sums to less than 1/3. A window of
    // 1200 cells counts 4800 bytes, plus 1600 with overviews.
    std::size_t bandBytes(std::size_t windowCells) const override
    {
        std::size_t bytes = windowCells * sizeof(float);
        if (m_overviewLevels > 0) {
            bytes += windowCells * sizeof(float) / 3; // the pieces: a third of the tiles at most
        }
        return bytes;
    }

    std::unique_ptr<BandTiles> bandTiles() const override
    {
        return std::make_unique<ExpressionTiles>(m_job.layout->tileSize(), m_overviewLevels);
    }

    std::unique_ptr<TileComputer> computer() const override
    {
        return std::make_unique<ExpressionComputer>(m_job, m_job.layout->tileSize(), m_overviewLevels, *m_histogram);
    }

    void writeTile(BandTiles& tiles, std::size_t index, int column, int row) override
    {
        // The cast relies on bandTiles being the source of these buffers.
        auto& band = static_cast<ExpressionTiles&>(tiles);
        m_output.writeTile(column, row, band.tile(index));
        if (m_overviewLevels > 0) {
            m_overviews.add(column, row, band.pyramid(index));
        }
        // Each tile has its own place, row by row: with 10 columns, column 3 of row 2 goes to
        // entry 23.
        m_tileStatistics[static_cast<std::size_t>(row) * m_job.layout->tileColumns() +
                         static_cast<std::size_t>(column)] = band.statistics[index];
    }

    // The tiles' statistics merged in tile order, whatever order the bands came in.
    ResultStatistics statistics() const
    {
        CellStatistics statistics;
        for (const CellStatistics& tile : m_tileStatistics) {
            statistics.merge(tile);
        }
        ResultStatistics result = statistics.result();
        // Read without the lock, so every computer must have been destroyed before this call.
        result.histogram = m_histogram->cells.result();
        return result;
    }

private:
    const BlockJob& m_job;
    OutputTiles& m_output;
    // Must stay declared before m_overviews, whose constructor reads it; members are initialised
    // in order of declaration.
    const int m_overviewLevels;
    OverviewAssembler m_overviews;
    std::vector<CellStatistics> m_tileStatistics; // of every tile of the raster, row by row
    // Held by pointer so that the const computer() can still hand out a reference workers may
    // change.
    std::unique_ptr<SharedHistogram> m_histogram = std::make_unique<SharedHistogram>();
};

} // namespace

ResultStatistics runBlocks(const BlockJob& job, OutputTiles& output)
{
    // The pass keeps references to job and output, and must live through runWindows and the
    // statistics call after it.
    ExpressionPass pass(job, output);
    WindowJob windows;
    windows.inputs = job.inputs;
    windows.slotsRead = job.slotsRead;
    windows.layout = job.layout;
    windows.threads = job.threads;
    windows.progress = job.progress;
    runWindows(windows, pass);
    return pass.statistics();
}

} // namespace tavimo::algebra

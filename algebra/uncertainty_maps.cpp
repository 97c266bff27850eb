/*
 * Computes up to three maps of how uncertain criterion weights affect a weighted result: Float32
 * deviation and exceedance maps and an 8-bit class map naming a criterion per cell. The entry
 * point checks the request, describes the rasters and hands a pass object to the window runner.
 * The pass creates the output files and supplies band buffers and tile computers. A computer turns
 * raw cells into scores, blanks excluded cells, runs the arithmetic a chunk at a time and
 * summarises each finished tile; the pass then writes the tile and merges its statistics. Files
 * are finished only after every window has run, because they take the merged statistics.
 */
#include "algebra/uncertainty_maps.h"

#include "files/stage_hook.h"

#include "algebra/block_layout.h"
#include "algebra/cell_statistics.h"
#include "algebra/class_raster_file.h"
#include "algebra/compiled_expression.h"
#include "algebra/criterion_scores.h"
#include "algebra/excluded_cells.h"
#include "algebra/block_scheduler.h"
#include "algebra/gdal_support.h"
#include "algebra/grid_alignment.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"
#include "algebra/overview_pyramid.h"
#include "algebra/program_execution.h"
#include "algebra/result_file.h"
#include "algebra/uncertainty_cells.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace tavimo::algebra {

namespace {

OutputTarget fileTarget(const std::string& path, const UncertaintyMapTargets& targets)
{
    OutputTarget target;
    target.path = path;
    target.overwrite = targets.overwrite;
    target.staged = targets.staged;
    return target;
}

// A folder takes precedence over a plain path: when both are given the path is ignored. With a
// folder the caller does not know the final file name beforehand, which is why the finished map
// reports its path.
OutputTarget deviationTarget(const UncertaintyMapTargets& targets)
{
    if (targets.deviationFolder.empty()) {
        return fileTarget(targets.deviation, targets);
    }
    OutputTarget target;
    target.folder = targets.deviationFolder;
    target.stem = targets.deviationStem;
    target.firstNumber = targets.deviationFirstNumber;
    return target;
}

bool wantsDeviation(const UncertaintyMapTargets& targets)
{
    return !targets.deviation.empty() || !targets.deviationFolder.empty();
}

// Class codes are positions plus one, as in the sensitivity cells: with three descriptors the
// criteria get 1, 2 and 3. The code is narrowed to a byte and must stay below kSensitivityExcluded
// when that class is added too; computeUncertaintyMaps checks this before it creates a file.
std::vector<ClassRasterClass> sensitivityClasses(const std::vector<std::string>& descriptors, bool excluded)
{
    std::vector<ClassRasterClass> classes{{kSensitivityNone, "none (every criterion equals the result)"}};
    for (std::size_t k = 0; k < descriptors.size(); ++k) {
        classes.push_back({static_cast<std::uint8_t>(k + 1), descriptors[k]});
    }
    if (excluded) {
        // Named and drawn as the class raster draws its excluded cells.
        classes.push_back({kSensitivityExcluded, "excluded", std::array<short, 3>{128, 128, 128}});
    }
    return classes;
}

// The arithmetic takes NaN as no-data, so writing this into one criterion blanks the cell in every
// map.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A band's tiles of one Float32 map, their statistics and their overview pieces.
struct FloatMapTiles {
    std::vector<float> cells;               // tile after tile; empty when the map is not wanted
    std::vector<CellStatistics> statistics; // of each tile
    std::vector<float> pyramids;            // of each tile

    // An unwanted map gets empty vectors, and that emptiness is what the computer later tests to
    // pass a null output. Resizing does not clear cells left from an earlier call, so the computer
    // fills each tile itself. The statistics are assigned anew instead, since addCells would
    // otherwise add to the old ones.
    void resize(bool wanted, std::size_t tiles, std::size_t tileCells, std::size_t pyramidCells)
    {
        cells.resize(wanted ? tiles * tileCells : 0);
        pyramids.resize(wanted ? tiles * pyramidCells : 0);
        statistics.assign(tiles, CellStatistics());
    }
};

// A band's tiles of every map wanted.
struct UncertaintyTiles final : BandTiles {
    // The sizes and the wanted flags are set by UncertaintyPass::bandTiles and must be in place
    // before resize, which derives every buffer length from them.
    std::size_t tileCells = 0;
    std::size_t pyramidCells = 0; // 0: no overviews
    bool deviationWanted = false;
    bool sensitivityWanted = false;
    bool exceedanceWanted = false;
    FloatMapTiles deviation;
    std::vector<std::uint8_t> sensitivity; // tile after tile
    FloatMapTiles exceedance;

    void resize(std::size_t tiles) override
    {
        deviation.resize(deviationWanted, tiles, tileCells, pyramidCells);
        sensitivity.resize(sensitivityWanted ? tiles * tileCells : 0);
        exceedance.resize(exceedanceWanted, tiles, tileCells, pyramidCells);
    }
};

// Computes single tiles into the band's buffers. It owns its scratch buffers and its
// UncertaintyCells, whose compute is not const, so one instance must not be used by two threads at
// once; what it shares with other instances it only reads through const references and pointers.
class UncertaintyComputer final : public TileComputer {
public:
    UncertaintyComputer(const std::vector<InputRaster>& inputs, const std::vector<InputRaster>& window,
                        const ExcludedCells* exclusions, const CriterionScores& scores,
                        const WeightUncertaintyModel& model, int tileSize, int overviewLevels)
        : m_inputs(inputs),
          m_exclusions(exclusions),
          m_window(window.size()),
          m_scores(scores),
          m_scoresScratch(scores),
          m_tileSize(tileSize),
          m_overviewLevels(overviewLevels),
          m_cellsMath(model),
          m_criteria(inputs.size() * UncertaintyCells::kChunk),
          m_chunk(inputs.size()),
          m_excluded(UncertaintyCells::kChunk)
    {
        // Criterion k occupies the kChunk doubles from k * 256, so criterion 2 starts at element
        // 512. These pointers stay valid only while m_criteria is never resized.
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            m_chunk[k] = m_criteria.data() + k * UncertaintyCells::kChunk;
        }
        // Cell type and no-data value are the same for the whole raster and are set once here; the
        // cell pointers change with every run and are set in excludedCells.
        for (std::size_t k = 0; k < window.size(); ++k) {
            m_window[k].type = window[k].cellType;
            m_window[k].noData = window[k].noData;
        }
    }

    void compute(const BandCells& cells, const BandTile& spot, BandTiles& tiles) override
    {
        // The cast holds because UncertaintyPass::bandTiles creates no other kind of band tiles.
        auto& band = static_cast<UncertaintyTiles&>(tiles);
        const std::size_t tileCells = band.tileCells;
        // Tiles lie one after another at full size, even those cut by the raster's edge. With 512
        // x 512 tiles, tile 3 starts at cell 3 * 262144 = 786432.
        const std::size_t first = spot.index * tileCells;
        // Beyond the raster's edge every map holds no-data.
        float* deviation = band.deviation.cells.empty() ? nullptr : band.deviation.cells.data() + first;
        std::uint8_t* sensitivity = band.sensitivity.empty() ? nullptr : band.sensitivity.data() + first;
        float* exceedance = band.exceedance.cells.empty() ? nullptr : band.exceedance.cells.data() + first;
        // The whole tile is filled, not just the part inside the raster, because the loops below
        // visit only spot.down lines of spot.across cells.
        if (deviation != nullptr) {
            std::fill(deviation, deviation + tileCells, kOutputNoDataCell);
        }
        if (sensitivity != nullptr) {
            std::fill(sensitivity, sensitivity + tileCells, kSensitivityNoData);
        }
        if (exceedance != nullptr) {
            files::stageReached("exceedance map being computed");
            std::fill(exceedance, exceedance + tileCells, kOutputNoDataCell);
        }
        // A line of an exceedance map of many samples takes a while: a cancel is answered
        // between lines.
        for (int line = 0; line < spot.down && !cells.stopping(); ++line) {
            // A line of a tile wider than the arithmetic's chunk goes a chunk at a time.
            for (int left = 0; left < spot.across; left += static_cast<int>(UncertaintyCells::kChunk)) {
                // A line of 600 cells is done as runs of 256, 256 and 88.
                const int count = std::min(spot.across - left, static_cast<int>(UncertaintyCells::kChunk));
                for (std::size_t k = 0; k < m_inputs.size(); ++k) {
                    // Slot k of the window is criterion k, because the window lists the criteria
                    // before the rasters of the exclusion rules.
                    m_scores.load(k, cells.cellsAt(k, spot.left + left, spot.top + line),
                                  static_cast<std::size_t>(count), m_criteria.data() + k * UncertaintyCells::kChunk,
                                  m_scoresScratch);
                }
                // An excluded cell goes into the arithmetic as a cell without a criterion: no-data
                // in every map, and no samples counted for it.
                const bool anyExcluded = excludedCells(cells, spot.left + left, spot.top + line,
                                                       static_cast<std::size_t>(count));
                // Exclusion comes after loading, as the load would overwrite the NaN. Criterion 0
                // alone is enough, since one missing criterion makes the whole cell no-data.
                if (anyExcluded) {
                    for (int c = 0; c < count; ++c) {
                        if (m_excluded[static_cast<std::size_t>(c)]) {
                            m_criteria[static_cast<std::size_t>(c)] = kNaN;
                        }
                    }
                }
                const std::size_t offset = static_cast<std::size_t>(line) * m_tileSize + left;
                m_cellsMath.compute(m_chunk.data(), static_cast<std::size_t>(count),
                                    deviation == nullptr ? nullptr : deviation + offset,
                                    sensitivity == nullptr ? nullptr : sensitivity + offset,
                                    exceedance == nullptr ? nullptr : exceedance + offset);
                // Must follow the arithmetic, which has just written kSensitivityNoData to these
                // cells. Only the class map tells an excluded cell from a missing one; the Float32
                // maps keep plain no-data for both.
                if (anyExcluded && sensitivity != nullptr) {
                    for (int c = 0; c < count; ++c) {
                        if (m_excluded[static_cast<std::size_t>(c)]) {
                            sensitivity[offset + static_cast<std::size_t>(c)] = kSensitivityExcluded;
                        }
                    }
                }
            }
        }
        if (deviation != nullptr) {
            summarise(deviation, spot, band.pyramidCells, band.deviation);
        }
        if (exceedance != nullptr) {
            summarise(exceedance, spot, band.pyramidCells, band.exceedance);
        }
    }

private:
    // Which cells of a run the exclusion rules leave out, into m_excluded; true when any is.
    bool excludedCells(const BandCells& cells, int left, int top, std::size_t count)
    {
        // Without rules m_excluded is left untouched, so callers may read it only after a true
        // return.
        if (m_exclusions == nullptr) {
            return false;
        }
        // Covers every slot of the window, criteria included, because a rule may refer to a
        // criterion's raster as well as to one of its own.
        for (std::size_t k = 0; k < m_window.size(); ++k) {
            m_window[k].cells = cells.cellsAt(k, left, top);
        }
        m_exclusions->mark(m_window.data(), count, m_excluded.data(), m_exclusionScratch);
        // Only the first count flags belong to this run; those behind them may be left from a
        // longer one.
        return std::any_of(m_excluded.begin(), m_excluded.begin() + static_cast<std::ptrdiff_t>(count),
                           [](std::uint8_t excluded) { return excluded != 0; });
    }

    // The statistics and overview pieces of a Float32 map's finished tile.
    void summarise(const float* tile, const BandTile& spot, std::size_t pyramidCells, FloatMapTiles& map) const
    {
        // Only the part inside the raster is counted; the filling beyond the edge is left out by
        // passing the tile's real width and height next to its row stride.
        map.statistics[spot.index].addCells(tile, m_tileSize, spot.across, spot.down, kOutputNoDataCell);
        // With no levels the pyramids vector is empty, so there is nowhere to write pieces.
        if (m_overviewLevels > 0) {
            buildPyramid(tile, m_tileSize, m_overviewLevels, kOutputNoDataCell,
                         map.pyramids.data() + spot.index * pyramidCells);
        }
    }

    // The references and the exclusions pointer are not owned: the objects behind them must
    // outlive the computer.
    const std::vector<InputRaster>& m_inputs;
    const ExcludedCells* m_exclusions; // null: none
    std::vector<InputCells> m_window;  // the criteria's cells, then the rules' rasters'
    ExcludedCells::Scratch m_exclusionScratch;
    const CriterionScores& m_scores;
    CriterionScores::Scratch m_scoresScratch;
    const int m_tileSize;
    const int m_overviewLevels;
    UncertaintyCells m_cellsMath;
    std::vector<double> m_criteria; // a row of a tile of every criterion's scores, criterion after criterion
    // One pointer per criterion into m_criteria, in the form UncertaintyCells::compute expects.
    std::vector<const double*> m_chunk;
    std::vector<std::uint8_t> m_excluded; // by cell of the chunk
};

// A Float32 map's file, its overviews and its statistics.
struct FloatMapFile {
    std::optional<ResultFile> file; // none: the map is not wanted
    std::optional<OverviewAssembler> overviews;
    CellStatistics statistics;

    // Creates the file; returns its number of overview levels.
    int create(const OutputTarget& target, const RasterGrid& grid, const StoredFormat& format,
               const BlockLayout& layout)
    {
        // The file comes first: it decides the number of overview levels, and the assembler is
        // handed the file itself. With no levels the assembler stays empty and writeTile skips it.
        file.emplace(target, grid, format);
        const int levels = file->overviewLevels();
        if (levels > 0) {
            overviews.emplace(layout, levels, kOutputNoDataCell, *file);
        }
        return levels;
    }

    void writeTile(const UncertaintyTiles& band, const FloatMapTiles& tiles, std::size_t index, int column, int row)
    {
        // index is the tile's place in the band buffers, column and row its place in the raster.
        // The file must exist, so callers test it before calling.
        file->writeTile(column, row, tiles.cells.data() + index * band.tileCells);
        statistics.merge(tiles.statistics[index]);
        if (overviews) {
            overviews->add(column, row, tiles.pyramids.data() + index * band.pyramidCells);
        }
    }
};

// The maps' files, written tile by tile in tile order; the statistics are merged in the same
// order, so they are the same bits whatever the number of threads.
class UncertaintyPass final : public TilePass {
public:
    UncertaintyPass(const std::vector<InputRaster>& inputs, const std::vector<InputRaster>& window,
                    const ExcludedCells* exclusions, const CriterionScores& scores, const WeightUncertaintyModel& model,
                    const UncertaintyMapTargets& targets, const StoredFormat& format, const BlockLayout& layout)
        : m_inputs(inputs),
          m_window(window),
          m_exclusions(exclusions),
          m_scores(scores),
          m_model(model),
          m_layout(layout)
    {
        // The output files are created in this constructor, so everything that can be refused
        // beforehand must have been checked by then. The inputs must not be empty, as the grid is
        // taken from the first.
        const RasterGrid& grid = inputs.front().grid;
        if (wantsDeviation(targets)) {
            m_overviewLevels = m_deviation.create(deviationTarget(targets), grid, format, layout);
        }
        if (!targets.exceedance.empty()) {
            m_overviewLevels = m_exceedance.create(fileTarget(targets.exceedance, targets), grid, format, layout);
        }
        if (!targets.sensitivity.empty()) {
            std::vector<std::string> names = targets.descriptors;
            // Criteria without a descriptor fall back to their raster's name: with two descriptors
            // and four inputs, classes 3 and 4 are named after inputs 2 and 3.
            for (std::size_t k = names.size(); k < inputs.size(); ++k) {
                names.push_back(inputs[k].name);
            }
            m_sensitivity.emplace(fileTarget(targets.sensitivity, targets), grid, kSensitivityNoData,
                                  sensitivityClasses(names, exclusions != nullptr), format);
        }
    }

    // Memory for the output tiles of a window. With all three maps a cell takes 4 + 4 + 1 = 9
    // bytes; for 1,000,000 cells with overviews that is 9,000,000 plus 8,000,000 / 3 = 2,666,666
    // bytes of pieces.
    std::size_t bandBytes(std::size_t windowCells) const override
    {
        const std::size_t floatMaps = (m_deviation.file ? 1 : 0) + (m_exceedance.file ? 1 : 0);
        std::size_t bytes = windowCells * (floatMaps * sizeof(float) + (m_sensitivity ? sizeof(std::uint8_t) : 0));
        if (m_overviewLevels > 0) {
            bytes += floatMaps * windowCells * sizeof(float) / 3; // the pieces: a third of the tiles at most
        }
        return bytes;
    }

    std::unique_ptr<BandTiles> bandTiles() const override
    {
        auto tiles = std::make_unique<UncertaintyTiles>();
        const int tile = m_layout.tileSize();
        tiles->tileCells = static_cast<std::size_t>(tile) * tile;
        // Zero goes together with zero levels, which keeps the pyramids vectors empty and the
        // overview steps skipped.
        tiles->pyramidCells = m_overviewLevels > 0 ? pyramidCells(tile, m_overviewLevels) : 0;
        tiles->deviationWanted = m_deviation.file.has_value();
        tiles->sensitivityWanted = m_sensitivity.has_value();
        tiles->exceedanceWanted = m_exceedance.file.has_value();
        return tiles;
    }

    // Every call builds a new computer with its own scratch and its own arithmetic from the model,
    // so the model must be valid by now.
    std::unique_ptr<TileComputer> computer() const override
    {
        return std::make_unique<UncertaintyComputer>(m_inputs, m_window, m_exclusions, m_scores, m_model,
                                                     m_layout.tileSize(), m_overviewLevels);
    }

    void writeTile(BandTiles& tiles, std::size_t index, int column, int row) override
    {
        auto& band = static_cast<UncertaintyTiles&>(tiles);
        if (m_deviation.file) {
            m_deviation.writeTile(band, band.deviation, index, column, row);
        }
        if (m_exceedance.file) {
            m_exceedance.writeTile(band, band.exceedance, index, column, row);
        }
        if (m_sensitivity) {
            m_sensitivity->writeTile(column, row, band.sensitivity.data() + index * band.tileCells);
        }
    }

    // Call once, after the last tile is written. The statistics are settled first because the
    // Float32 files take them on finishing. A map that was not wanted reports the result of
    // statistics nothing was added to.
    UncertaintyMapResult finish()
    {
        UncertaintyMapResult result;
        result.deviation = m_deviation.statistics.result();
        result.exceedance = m_exceedance.statistics.result();
        if (m_deviation.file) {
            // The path is taken from the file because a target given as folder, stem and first
            // number does not name it.
            result.deviationPath = m_deviation.file->finish(result.deviation);
        }
        if (m_exceedance.file) {
            m_exceedance.file->finish(result.exceedance);
        }
        if (m_sensitivity) {
            m_sensitivity->finish();
        }
        return result;
    }

private:
    const std::vector<InputRaster>& m_inputs;
    const std::vector<InputRaster>& m_window;
    const ExcludedCells* m_exclusions;
    const CriterionScores& m_scores;
    const WeightUncertaintyModel& m_model;
    const BlockLayout& m_layout;
    int m_overviewLevels = 0; // of the Float32 maps, which share the grid and the format
    FloatMapFile m_deviation;
    FloatMapFile m_exceedance;
    std::optional<ClassRasterFile> m_sensitivity;
};

} // namespace

// Names the classes of a sensitivity map that already exists. The descriptors are taken as given,
// with no fallback to raster names, so pass one for every criterion, in the order used for the
// map.
void nameSensitivityClasses(const std::string& path, const std::vector<std::string>& descriptors, bool excluded)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    writeClassNames(path, sensitivityClasses(descriptors, excluded));
}

UncertaintyMapResult computeUncertaintyMaps(const std::vector<BoundRaster>& criteria,
                                            const WeightUncertaintyModel& model, const UncertaintyMapTargets& targets,
                                            const ExecuteOptions& options, const std::vector<std::string>& scores,
                                            const std::vector<ExclusionRule>& exclusions)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    if (!wantsDeviation(targets) && targets.sensitivity.empty() && targets.exceedance.empty()) {
        throw EngineError("No uncertainty map was asked for; name at least one output.", ErrorCategory::Usage);
    }
    if (criteria.size() != model.weights.size()) {
        throw EngineError("There are " + std::to_string(criteria.size()) + " criteria rasters but " +
                              std::to_string(model.weights.size()) + " weights.",
                          ErrorCategory::Usage);
    }
    if (!targets.exceedance.empty() && !model.threshold) {
        throw EngineError("The exceedance map needs a threshold.", ErrorCategory::Usage);
    }
    // Without an exceedance map the threshold and samples are dropped, so the arithmetic does no
    // counting for a map nobody asked for. The pass keeps a reference to this copy, which
    // therefore has to live until the pass is finished.
    WeightUncertaintyModel used = model;
    if (targets.exceedance.empty()) {
        used.threshold.reset();
        used.samples.clear();
    }
    // Built only so that its constructor can throw; the computers build their own later, when the
    // output files already exist.
    const UncertaintyCells check(used); // the model's faults before any file is made
    // Criterion codes run from 1 to the number of criteria, so that number has to stay below the
    // code of the excluded class. Without exclusions, or without a sensitivity map, the two cannot
    // collide and the limit is not applied.
    if (!exclusions.empty() && !targets.sensitivity.empty() && criteria.size() >= kSensitivityExcluded) {
        throw EngineError("With exclusions the sensitivity map holds at most " +
                              std::to_string(kSensitivityExcluded - 1) + " criteria, not " +
                              std::to_string(criteria.size()) + ".",
                          ErrorCategory::Usage);
    }
    for (const std::string& path : {targets.deviation, targets.sensitivity, targets.exceedance}) {
        if (!path.empty()) {
            checkOutputIsNoInput(fileTarget(path, targets), criteria);
        }
    }
    std::vector<InputRaster> inputs;
    for (const BoundRaster& bound : criteria) {
        inputs.push_back(describeInput(bound));
    }
    // Reached when there are neither criteria nor weights, which the count check lets through. The
    // grid is taken from the first input further down, so the list must not be empty.
    if (inputs.empty()) {
        throw EngineError("No criterion raster is bound to the uncertainty maps; bind at least one raster.",
                          ErrorCategory::Usage);
    }
    // The criteria, then the rasters of the exclusion rules that are no criteria: read in the
    // same windows, so that leaving cells out costs the maps no pass of their own.
    std::vector<InputRaster> window = inputs;
    std::optional<ExcludedCells> excluded;
    if (!exclusions.empty()) {
        // The bound list starts with the criteria, already described above, so only the entries
        // behind them are added to the window.
        const std::vector<BoundRaster> bound = excluded.emplace(exclusions).bindTo(criteria);
        for (std::size_t k = criteria.size(); k < bound.size(); ++k) {
            window.push_back(describeInput(bound[k]));
        }
    }
    // Checks the rules' rasters along with the criteria, since all of them are read through the
    // same window coordinates.
    checkSameGrid(window);
    if (excluded) {
        excluded->prepare(window);
    }
    // Only type and no-data value are known here; the cells themselves are passed to the scores
    // run by run.
    std::vector<InputCells> criteriaCells(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        criteriaCells[k].type = inputs[k].cellType;
        criteriaCells[k].noData = inputs[k].noData;
    }
    const CriterionScores criterionScores(scores, criteriaCells);
    // Holds pointers to the window's elements, so nothing may be added to the window from here on.
    std::vector<const InputRaster*> read;
    for (const InputRaster& input : window) {
        read.push_back(&input);
    }
    const RasterGrid& grid = inputs.front().grid;
    // hardware_concurrency may return 0 when the number is unknown; the maximum then gives one
    // thread.
    const unsigned threads = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // Stored as the result is: its creation options, tiles and overviews.
    const StoredFormat format = storedFormat(targets.format, threads);
    const BlockLayout layout = BlockLayout::choose(grid.width, grid.height, read, format.tileSize);
    WindowJob job;
    job.inputs = &window;
    // Every raster is read, and slot numbers equal window positions, which is what the computers
    // rely on when they ask for criterion k.
    for (std::size_t k = 0; k < window.size(); ++k) {
        job.slotsRead.push_back(k);
    }
    job.layout = &layout;
    job.threads = threads;
    job.progress = options.progress;
    job.cancelled = "The uncertainty maps were cancelled; no output was written.";
    // The files come into being here, after all checks. The pass keeps references to the locals
    // above, so they must be declared before it to outlive it.
    UncertaintyPass pass(inputs, window, excluded ? &*excluded : nullptr, criterionScores, used, targets, format,
                         layout);
    // If this throws, finish is not reached and no result is returned.
    runWindows(job, pass);
    return pass.finish();
}

} // namespace tavimo::algebra

#include "algebra/uncertainty_maps.h"

#include "algebra/block_layout.h"
#include "algebra/block_reader.h"
#include "algebra/cell_statistics.h"
#include "algebra/class_raster_file.h"
#include "algebra/compiled_expression.h"
#include "algebra/block_scheduler.h"
#include "algebra/gdal_support.h"
#include "algebra/grid_alignment.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"
#include "algebra/program_execution.h"
#include "algebra/result_file.h"
#include "algebra/uncertainty_cells.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace tavimo::algebra {

namespace {

OutputTarget fileTarget(const std::string& path, bool overwrite)
{
    OutputTarget target;
    target.path = path;
    target.overwrite = overwrite;
    return target;
}

OutputTarget deviationTarget(const UncertaintyMapTargets& targets)
{
    if (targets.deviationFolder.empty()) {
        return fileTarget(targets.deviation, targets.overwrite);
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

std::vector<ClassRasterClass> sensitivityClasses(const std::vector<std::string>& descriptors)
{
    std::vector<ClassRasterClass> classes{{kSensitivityNone, "none (every criterion equals the result)"}};
    for (std::size_t k = 0; k < descriptors.size(); ++k) {
        classes.push_back({static_cast<std::uint8_t>(k + 1), descriptors[k]});
    }
    return classes;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::size_t kTileCells = static_cast<std::size_t>(kOutputTileSize) * kOutputTileSize;

// One worker's band: what it read and computed, until the writer has written it.
struct BandSlot {
    BlockWindow band;
    bool computed = false;
    int tileColumns = 0;
    int tileRows = 0;
    std::vector<std::vector<std::byte>> inputs; // by criterion, kept as the run's storage says
    std::vector<float> deviation;               // tileRows x tileColumns tiles, row by row
    std::vector<std::uint8_t> sensitivity;
    std::vector<float> exceedance;
    std::vector<CellStatistics> deviationStatistics; // of each tile
    std::vector<CellStatistics> exceedanceStatistics;
    std::string failure;
    ErrorCategory category = ErrorCategory::ReadFailed;
};

// `count` cells of every criterion from the start of each `rows` entry, as doubles with
// no-data as NaN.
void loadCriteria(const std::vector<const std::byte*>& rows, const std::vector<InputRaster>& inputs, std::size_t count,
                  std::vector<double>& target)
{
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        double* cells = target.data() + k * UncertaintyCells::kChunk;
        withCellType(inputs[k].cellType, [&]<typename T>(CellTag<T>) {
            const CellNoData<T> noData = cellNoData<T>(inputs[k].noData);
            const T* source = reinterpret_cast<const T*>(rows[k]);
            for (std::size_t c = 0; c < count; ++c) {
                cells[c] = noData.matches(source[c]) ? kNaN : static_cast<double>(source[c]);
            }
        });
    }
}

class UncertaintyRun {
public:
    UncertaintyRun(const std::vector<InputRaster>& inputs, const WeightUncertaintyModel& model,
                   const UncertaintyMapTargets& targets, const BlockLayout& layout, std::size_t workers)
        : m_inputs(inputs),
          m_model(model),
          m_targets(targets),
          m_layout(layout),
          m_slots(workers)
    {
        for (const InputRaster& input : inputs) {
            m_storage.push_back(BandStorage::choose(input, layout));
        }
    }

    UncertaintyMapResult run(const ProgressCallback& progress);

private:
    void work(std::size_t worker, std::barrier<>& computed, std::barrier<>& written);
    void read(std::vector<std::unique_ptr<BlockReader>>& readers, BandSlot& slot) const;
    void compute(UncertaintyCells& cellsMath, std::vector<double>& criteria, BandSlot& slot) const;

    const std::vector<InputRaster>& m_inputs;
    const WeightUncertaintyModel& m_model;
    const UncertaintyMapTargets& m_targets;
    const BlockLayout& m_layout;
    std::vector<BandStorage> m_storage; // by criterion
    std::vector<BandSlot> m_slots;
    std::atomic<bool> m_stop{false};
};

void UncertaintyRun::read(std::vector<std::unique_ptr<BlockReader>>& readers, BandSlot& slot) const
{
    for (std::size_t k = 0; k < m_inputs.size(); ++k) {
        slot.inputs[k].resize(m_storage[k].bytes());
        for (const BlockWindow& piece : readPieces(m_inputs[k], m_storage[k], slot.band, kOutputTileSize)) {
            readers[k]->read(slot.band, piece, m_storage[k], slot.inputs[k].data());
        }
    }
}

void UncertaintyRun::compute(UncertaintyCells& cellsMath, std::vector<double>& criteria, BandSlot& slot) const
{
    const int tile = kOutputTileSize;
    slot.tileColumns = (slot.band.width + tile - 1) / tile;
    slot.tileRows = (slot.band.height + tile - 1) / tile;
    const std::size_t tiles = static_cast<std::size_t>(slot.tileColumns) * slot.tileRows;
    // Beyond the raster's edge every map holds no-data.
    if (wantsDeviation(m_targets)) {
        slot.deviation.assign(tiles * kTileCells, kOutputNoDataCell);
    }
    if (m_targets.exceedance.empty() == false) {
        slot.exceedance.assign(tiles * kTileCells, kOutputNoDataCell);
    }
    if (m_targets.sensitivity.empty() == false) {
        slot.sensitivity.assign(tiles * kTileCells, kSensitivityNoData);
    }
    slot.deviationStatistics.assign(tiles, CellStatistics());
    slot.exceedanceStatistics.assign(tiles, CellStatistics());
    std::vector<const double*> chunk(m_inputs.size());
    for (std::size_t k = 0; k < m_inputs.size(); ++k) {
        chunk[k] = criteria.data() + k * UncertaintyCells::kChunk;
    }
    std::vector<const std::byte*> rows(m_inputs.size());
    for (int tileRow = 0; tileRow < slot.tileRows; ++tileRow) {
        for (int column = 0; column < slot.tileColumns; ++column) {
            const std::size_t index = static_cast<std::size_t>(tileRow) * slot.tileColumns + column;
            const int left = column * tile;
            const int across = std::min(tile, slot.band.width - left);
            const int down = std::min(tile, slot.band.height - tileRow * tile);
            for (int line = 0; line < down; ++line) {
                // A row of a tile never crosses an input block kept in place.
                for (std::size_t k = 0; k < m_inputs.size(); ++k) {
                    rows[k] = slot.inputs[k].data() + m_storage[k].offset(left, tileRow * tile + line);
                }
                loadCriteria(rows, m_inputs, static_cast<std::size_t>(across), criteria);
                const std::size_t first = index * kTileCells + static_cast<std::size_t>(line) * tile;
                cellsMath.compute(chunk.data(), static_cast<std::size_t>(across),
                                  slot.deviation.empty() ? nullptr : slot.deviation.data() + first,
                                  slot.sensitivity.empty() ? nullptr : slot.sensitivity.data() + first,
                                  slot.exceedance.empty() ? nullptr : slot.exceedance.data() + first);
            }
            if (!slot.deviation.empty()) {
                slot.deviationStatistics[index].addCells(slot.deviation.data() + index * kTileCells, tile, across, down,
                                                         kOutputNoDataCell);
            }
            if (!slot.exceedance.empty()) {
                slot.exceedanceStatistics[index].addCells(slot.exceedance.data() + index * kTileCells, tile, across,
                                                          down, kOutputNoDataCell);
            }
        }
    }
}

// Workers read and compute one band each, all at once; then the calling thread writes their
// tiles in band order while the workers wait, and so on: the files and their statistics are
// the same whatever the number of threads, and memory holds one band per worker.
void UncertaintyRun::work(std::size_t worker, std::barrier<>& computed, std::barrier<>& written)
{
    BandSlot& slot = m_slots[worker];
    std::vector<std::unique_ptr<BlockReader>> readers;
    std::optional<UncertaintyCells> cellsMath;
    std::vector<double> criteria(m_inputs.size() * UncertaintyCells::kChunk);
    const QuietGdalErrors quiet;
    try {
        for (const InputRaster& input : m_inputs) {
            readers.push_back(std::make_unique<BlockReader>(input));
        }
        cellsMath.emplace(m_model);
        slot.inputs.resize(m_inputs.size());
    } catch (const EngineError& error) {
        slot.failure = error.what();
        slot.category = error.category();
    }
    const std::size_t total = m_layout.windowCount();
    const std::size_t workers = m_slots.size();
    for (std::size_t batch = 0; batch * workers < total; ++batch) {
        const std::size_t index = batch * workers + worker;
        slot.computed = false;
        if (index < total && slot.failure.empty() && !m_stop) {
            try {
                slot.band = m_layout.window(index);
                read(readers, slot);
                compute(*cellsMath, criteria, slot);
                slot.computed = true;
            } catch (const EngineError& error) {
                slot.failure = error.what();
                slot.category = error.category();
            } catch (const std::exception& error) {
                slot.failure = error.what();
            }
        }
        computed.arrive_and_wait();
        written.arrive_and_wait();
        if (m_stop) {
            return;
        }
    }
}

UncertaintyMapResult UncertaintyRun::run(const ProgressCallback& progress)
{
    const char* const cancelled = "The uncertainty maps were cancelled; no output was written.";
    if (progress && !progress(0.0)) {
        throw EngineCancelled(cancelled);
    }
    const RasterGrid& grid = m_inputs.front().grid;
    // The maps are small beside the criteria and read whole: no overviews.
    OutputFormat wanted;
    wanted.overviews = false;
    StoredFormat format = storedFormat(wanted, static_cast<unsigned>(m_slots.size()));
    format.tileSize = kOutputTileSize;
    std::optional<ResultFile> deviation;
    std::optional<ResultFile> exceedance;
    std::optional<ClassRasterFile> sensitivity;
    if (wantsDeviation(m_targets)) {
        deviation.emplace(deviationTarget(m_targets), grid, format);
    }
    if (!m_targets.exceedance.empty()) {
        exceedance.emplace(fileTarget(m_targets.exceedance, m_targets.overwrite), grid, format);
    }
    if (!m_targets.sensitivity.empty()) {
        std::vector<std::string> names = m_targets.descriptors;
        for (std::size_t k = names.size(); k < m_inputs.size(); ++k) {
            names.push_back(m_inputs[k].name);
        }
        sensitivity.emplace(fileTarget(m_targets.sensitivity, m_targets.overwrite), grid, kSensitivityNoData,
                            sensitivityClasses(names));
    }

    const std::size_t workers = m_slots.size();
    std::barrier<> computed(static_cast<std::ptrdiff_t>(workers + 1));
    std::barrier<> written(static_cast<std::ptrdiff_t>(workers + 1));
    std::vector<std::thread> threads;
    for (std::size_t worker = 0; worker < workers; ++worker) {
        threads.emplace_back([this, worker, &computed, &written] { work(worker, computed, written); });
    }

    CellStatistics deviationStatistics;
    CellStatistics exceedanceStatistics;
    std::string failure;
    ErrorCategory category = ErrorCategory::ReadFailed;
    bool wasCancelled = false;
    const std::size_t total = m_layout.windowCount();
    std::size_t bandsWritten = 0;
    std::size_t lastPercent = 0;
    for (std::size_t batch = 0; batch * workers < total; ++batch) {
        computed.arrive_and_wait();
        try {
            for (BandSlot& slot : m_slots) {
                if (!slot.failure.empty()) {
                    failure = slot.failure;
                    category = slot.category;
                    break;
                }
                if (!slot.computed) {
                    continue;
                }
                const int firstColumn = slot.band.x / kOutputTileSize;
                const int firstRow = slot.band.y / kOutputTileSize;
                for (int row = 0; row < slot.tileRows; ++row) {
                    for (int column = 0; column < slot.tileColumns; ++column) {
                        const std::size_t index = static_cast<std::size_t>(row) * slot.tileColumns + column;
                        if (deviation) {
                            deviation->writeTile(firstColumn + column, firstRow + row,
                                                 slot.deviation.data() + index * kTileCells);
                            deviationStatistics.merge(slot.deviationStatistics[index]);
                        }
                        if (exceedance) {
                            exceedance->writeTile(firstColumn + column, firstRow + row,
                                                  slot.exceedance.data() + index * kTileCells);
                            exceedanceStatistics.merge(slot.exceedanceStatistics[index]);
                        }
                        if (sensitivity) {
                            sensitivity->writeTile(firstColumn + column, firstRow + row,
                                                   slot.sensitivity.data() + index * kTileCells);
                        }
                    }
                }
                ++bandsWritten;
            }
        } catch (const EngineError& error) {
            failure = error.what();
            category = error.category();
        }
        if (failure.empty() && progress) {
            const std::size_t percent = bandsWritten * 100 / total;
            if (percent != lastPercent || bandsWritten == total) {
                lastPercent = percent;
                wasCancelled = !progress(static_cast<double>(bandsWritten) / static_cast<double>(total));
            }
        }
        if (!failure.empty() || wasCancelled) {
            m_stop = true;
        }
        written.arrive_and_wait();
        if (m_stop) {
            break;
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (wasCancelled) {
        throw EngineCancelled(cancelled);
    }
    if (!failure.empty()) {
        throw EngineError(failure, category);
    }
    UncertaintyMapResult result;
    result.deviation = deviationStatistics.result();
    result.exceedance = exceedanceStatistics.result();
    if (deviation) {
        result.deviationPath = deviation->finish(result.deviation);
    }
    if (exceedance) {
        exceedance->finish(result.exceedance);
    }
    if (sensitivity) {
        sensitivity->finish();
    }
    return result;
}

} // namespace

void nameSensitivityClasses(const std::string& path, const std::vector<std::string>& descriptors)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    writeClassNames(path, sensitivityClasses(descriptors));
}

UncertaintyMapResult computeUncertaintyMaps(const std::vector<BoundRaster>& criteria,
                                            const WeightUncertaintyModel& model, const UncertaintyMapTargets& targets,
                                            const ExecuteOptions& options)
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
    WeightUncertaintyModel used = model;
    if (targets.exceedance.empty()) {
        used.threshold.reset();
        used.samples.clear();
    }
    const UncertaintyCells check(used); // the model's faults before any file is made
    for (const std::string& path : {targets.deviation, targets.sensitivity, targets.exceedance}) {
        if (!path.empty()) {
            checkOutputIsNoInput(fileTarget(path, targets.overwrite), criteria);
        }
    }
    std::vector<InputRaster> inputs;
    for (const BoundRaster& bound : criteria) {
        inputs.push_back(describeInput(bound));
    }
    if (inputs.empty()) {
        throw EngineError("No criterion raster is bound to the uncertainty maps; bind at least one raster.",
                          ErrorCategory::Usage);
    }
    checkSameGrid(inputs);
    std::vector<const InputRaster*> read;
    for (const InputRaster& input : inputs) {
        read.push_back(&input);
    }
    const RasterGrid& grid = inputs.front().grid;
    const BlockLayout layout = BlockLayout::choose(grid.width, grid.height, read);
    const unsigned threads = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(layout.windowCount(), 1));
    UncertaintyRun run(inputs, used, targets, layout, workers);
    return run.run(options.progress);
}

} // namespace tavimo::algebra

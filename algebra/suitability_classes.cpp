#include "algebra/suitability_classes.h"

#include "algebra/block_layout.h"
#include "algebra/block_scheduler.h"
#include "algebra/class_raster_file.h"
#include "algebra/excluded_cells.h"
#include "algebra/excluded_tiles.h"
#include "algebra/gdal_support.h"
#include "algebra/grid_alignment.h"
#include "algebra/input_raster.h"
#include "algebra/nodata.h"
#include "algebra/output_format.h"
#include "algebra/program_execution.h"
#include "algebra/result_file.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace tavimo::algebra {

namespace {

constexpr std::size_t kTileCells = static_cast<std::size_t>(kOutputTileSize) * kOutputTileSize;

// From red (least suitable) through pale yellow to green (most suitable), as the result map
// is drawn.
std::array<short, 3> rampColour(std::size_t index, std::size_t count)
{
    constexpr std::array<std::array<double, 3>, 3> kStops = {{{215, 25, 28}, {255, 255, 191}, {26, 150, 65}}};
    const double at = count > 1 ? 2.0 * static_cast<double>(index) / static_cast<double>(count - 1) : 2.0;
    const std::size_t stop = std::min<std::size_t>(static_cast<std::size_t>(at), 1);
    const double part = at - static_cast<double>(stop);
    std::array<short, 3> colour{};
    for (std::size_t c = 0; c < 3; ++c) {
        colour[c] = static_cast<short>(std::lround(kStops[stop][c] + part * (kStops[stop + 1][c] - kStops[stop][c])));
    }
    return colour;
}

std::vector<ClassRasterClass> rasterClasses(const std::vector<std::string>& labels)
{
    std::vector<ClassRasterClass> classes;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        classes.push_back({static_cast<std::uint8_t>(k + 1), labels[k], rampColour(k, labels.size())});
    }
    classes.push_back({kClassExcluded, "excluded", std::array<short, 3>{128, 128, 128}});
    return classes;
}

struct ClassTiles final : BandTiles {
    explicit ClassTiles(std::size_t pieceCells) : pieceCells(pieceCells) {}
    std::size_t pieceCells;           // of a tile's overview pieces
    std::vector<std::uint8_t> cells;  // tile after tile
    std::vector<std::uint8_t> pieces; // the overviews' cells of each tile, tile after tile
    void resize(std::size_t tiles) override
    {
        cells.resize(tiles * kTileCells);
        pieces.resize(tiles * pieceCells);
    }
};

struct SharedCounts {
    std::mutex mutex;
    ClassCounts counts;
};

// Up to this many breaks, each cell's class is counted off the breaks one after another;
// beyond, found by bisecting them.
constexpr std::size_t kMostBreaksCounted = 16;

// Each cell's class number, 1 for the least suitable: one more than the breaks at or below
// its value, the class the first break above it (std::upper_bound) gives, in a loop over the
// cells that the compiler vectorises, the N breaks unrolled. A cell of no-data gets some
// class, which the caller overwrites.
template <typename T, std::size_t N>
void countedClasses(const T* values, std::size_t count, const T* breaks, std::uint8_t* classes)
{
    for (std::size_t c = 0; c < count; ++c) {
        unsigned number = 1;
        [&]<std::size_t... B>(std::index_sequence<B...>)
        {
            ((number += breaks[B] <= values[c] ? 1U : 0U), ...);
        }
        (std::make_index_sequence<N>{});
        classes[c] = static_cast<std::uint8_t>(number);
    }
}

template <typename T>
void classNumbersOf(const T* values, std::size_t count, const std::vector<T>& breaks, std::uint8_t* classes)
{
    if (breaks.size() > kMostBreaksCounted) {
        for (std::size_t c = 0; c < count; ++c) {
            classes[c] = static_cast<std::uint8_t>(std::upper_bound(breaks.begin(), breaks.end(), values[c]) -
                                                   breaks.begin() + 1);
        }
        return;
    }
    [&]<std::size_t... M>(std::index_sequence<M...>)
    {
        // One instance for each number of breaks from 1 to kMostBreaksCounted.
        ((breaks.size() == M + 1 ? countedClasses<T, M + 1>(values, count, breaks.data(), classes) : void()), ...);
    }
    (std::make_index_sequence<kMostBreaksCounted>{});
}

TAVIMO_WIDE_VECTOR_LOOP void classNumbers(const float* values, std::size_t count, const std::vector<float>& breaks,
                                          std::uint8_t* classes)
{
    classNumbersOf(values, count, breaks, classes);
}

TAVIMO_WIDE_VECTOR_LOOP void classNumbers(const double* values, std::size_t count, const std::vector<double>& breaks,
                                          std::uint8_t* classes)
{
    classNumbersOf(values, count, breaks, classes);
}

// The breaks for the cells of a Float32 result: each the least float at or above it, so that
// a float cell lies at or above the float break exactly when it lies at or above the break.
std::vector<float> floatBreaks(const std::vector<double>& breaks)
{
    std::vector<float> floats;
    for (const double limit : breaks) {
        constexpr double kGreatest = std::numeric_limits<float>::max();
        float least = limit > kGreatest ? std::numeric_limits<float>::infinity()
                      : limit < -kGreatest
                          ? (limit == -std::numeric_limits<double>::infinity() ? -std::numeric_limits<float>::infinity()
                                                                               : -std::numeric_limits<float>::max())
                          : static_cast<float>(limit);
        if (static_cast<double>(least) < limit) {
            least = std::nextafter(least, std::numeric_limits<float>::infinity());
        }
        floats.push_back(least);
    }
    return floats;
}

// Where a Float32 result has no value, a byte a cell.
TAVIMO_WIDE_VECTOR_LOOP void emptyCells(const float* values, std::size_t count, CellNoData<float> noData,
                                        std::uint8_t* empty)
{
    for (std::size_t c = 0; c < count; ++c) {
        empty[c] = noData.matches(values[c]) ? 1 : 0;
    }
}

// Each cell of the row as its class, kClassExcluded or kClassNoData, from its class number,
// whether it has no result and whether a rule excludes it; and the count of each value.
TAVIMO_WIDE_VECTOR_LOOP void finishRow(std::uint8_t* row, const std::uint8_t* noData, const std::uint8_t* excluded,
                                       std::size_t count, std::size_t classes, ClassCounts& counts)
{
    for (std::size_t c = 0; c < count; ++c) {
        const std::uint8_t value = noData[c] != 0 ? kClassNoData : row[c];
        row[c] = excluded[c] != 0 ? kClassExcluded : value;
    }
    // Counted value by value, each a vectorised loop: neighbouring cells mostly share a class,
    // and a count per cell would wait on the last one.
    // Compared as bytes: a wider comparison would take more lanes than the cells.
    const auto cellsOf = [row, count](std::uint8_t value) {
        std::uint32_t cells = 0;
        for (std::size_t c = 0; c < count; ++c) {
            cells += static_cast<std::uint32_t>(row[c] == value);
        }
        return cells;
    };
    std::uint64_t classed = 0;
    for (std::size_t k = 1; k <= classes; ++k) {
        const std::uint32_t cells = cellsOf(static_cast<std::uint8_t>(k));
        counts.classes[k - 1] += cells;
        classed += cells;
    }
    const std::uint32_t excludedCells = cellsOf(kClassExcluded);
    counts.excluded += excludedCells;
    counts.noData += count - classed - excludedCells;
}

class ClassComputer final : public TileComputer {
public:
    ClassComputer(const std::vector<InputRaster>& inputs, const std::vector<double>& breaks,
                  const ExcludedCells* exclusions, const ExcludedTiles* excludedTiles, const ClassRasterFile& file,
                  SharedCounts& shared)
        : m_file(file),
          m_breaks(breaks),
          m_floatBreaks(floatBreaks(breaks)),
          m_exclusions(exclusions),
          m_excludedTiles(excludedTiles),
          m_shared(shared),
          m_cells(inputs.size()),
          m_values(kOutputTileSize),
          m_noData(kOutputTileSize),
          m_excluded(kOutputTileSize, 0)
    {
        m_counts.classes.assign(breaks.size() + 1, 0);
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            m_cells[k].type = inputs[k].cellType;
            m_cells[k].noData = inputs[k].noData;
        }
    }

    ~ClassComputer() override
    {
        // Counts add up to the same whatever order the workers stop in.
        const std::lock_guard lock(m_shared.mutex);
        m_shared.counts.classes.resize(m_counts.classes.size(), 0);
        for (std::size_t k = 0; k < m_counts.classes.size(); ++k) {
            m_shared.counts.classes[k] += m_counts.classes[k];
        }
        m_shared.counts.excluded += m_counts.excluded;
        m_shared.counts.noData += m_counts.noData;
    }

    ClassComputer(const ClassComputer&) = delete;
    ClassComputer& operator=(const ClassComputer&) = delete;

    void compute(const BandCells& cells, const BandTile& spot, BandTiles& tiles) override
    {
        auto& band = static_cast<ClassTiles&>(tiles);
        std::uint8_t* target = band.cells.data() + spot.index * kTileCells;
        std::fill(target, target + kTileCells, kClassNoData); // beyond the raster's edge
        const auto across = static_cast<std::size_t>(spot.across);
        const BlockWindow& window = cells.window(); // the band's corner on the grid
        for (int line = 0; line < spot.down; ++line) {
            for (std::size_t k = 0; k < m_cells.size(); ++k) {
                m_cells[k].cells = cells.cellsAt(k, spot.left, spot.top + line);
            }
            std::uint8_t* row = target + static_cast<std::size_t>(line) * kOutputTileSize;
            classifyRow(across, row);
            if (m_excludedTiles != nullptr) {
                m_excludedTiles->excludedCells(window.x + spot.left, window.y + spot.top + line, across,
                                               m_noData.data(), m_excluded.data());
            } else if (m_exclusions != nullptr) {
                m_exclusions->mark(m_cells.data(), across, m_excluded.data(), m_exclusionScratch);
            }
            finishRow(row, m_noData.data(), m_excluded.data(), across, m_counts.classes.size(), m_counts);
        }
        // The overviews' cells of the tile, taken here so that the writer only places them.
        m_file.sampleOverviews((window.x + spot.left) / kOutputTileSize, (window.y + spot.top) / kOutputTileSize,
                               target, band.pieces.data() + spot.index * band.pieceCells);
    }

private:
    // The row's class numbers, and where the result has no value.
    void classifyRow(std::size_t count, std::uint8_t* row)
    {
        const InputCells& result = m_cells[0];
        if (result.type == CellType::Float32) {
            // The result as the engine writes it: classed in its own cells.
            const CellNoData<float> noData = cellNoData<float>(result.noData);
            const float* values = static_cast<const float*>(result.cells);
            classNumbers(values, count, m_floatBreaks, row);
            emptyCells(values, count, noData, m_noData.data());
            return;
        }
        withCellType(result.type, [&]<typename T>(CellTag<T>) {
            const CellNoData<T> noData = cellNoData<T>(result.noData);
            const T* cells = static_cast<const T*>(result.cells);
            // Through local pointers: a store to a byte may alias the vectors' own.
            std::uint8_t* empty = m_noData.data();
            double* values = m_values.data();
            for (std::size_t c = 0; c < count; ++c) {
                empty[c] = noData.matches(cells[c]) ? 1 : 0;
                values[c] = static_cast<double>(cells[c]);
            }
        });
        classNumbers(m_values.data(), count, m_breaks, row);
    }

    const ClassRasterFile& m_file;
    const std::vector<double>& m_breaks;
    const std::vector<float> m_floatBreaks;
    const ExcludedCells* m_exclusions;
    const ExcludedTiles* m_excludedTiles; // read instead of the rules, when given
    SharedCounts& m_shared;
    ClassCounts m_counts;
    std::vector<InputCells> m_cells; // the result's row, then the rules' rasters'
    std::vector<double> m_values;    // of a result that is not Float32
    std::vector<std::uint8_t> m_noData;
    std::vector<std::uint8_t> m_excluded;
    ExcludedCells::Scratch m_exclusionScratch;
};

class ClassPass final : public TilePass {
public:
    ClassPass(const std::vector<InputRaster>& inputs, const SuitabilityClassing& classing,
              const ExcludedCells* exclusions, const ExcludedTiles* excludedTiles, const StoredFormat& format)
        : m_inputs(inputs),
          m_exclusions(exclusions),
          m_excludedTiles(excludedTiles),
          m_breaks(classing.breaks),
          m_file(classing.target, inputs.front().grid, kClassNoData, rasterClasses(classing.labels), format)
    {
        m_shared->counts.classes.assign(classing.breaks.size() + 1, 0);
    }

    // The tiles, and their overview pieces: a third of them at most.
    std::size_t bandBytes(std::size_t windowCells) const override { return windowCells + windowCells / 3; }
    std::unique_ptr<BandTiles> bandTiles() const override
    {
        return std::make_unique<ClassTiles>(m_file.overviewPieceCells());
    }
    std::unique_ptr<TileComputer> computer() const override
    {
        return std::make_unique<ClassComputer>(m_inputs, m_breaks, m_exclusions, m_excludedTiles, m_file, *m_shared);
    }
    void writeTile(BandTiles& tiles, std::size_t index, int column, int row) override
    {
        auto& band = static_cast<ClassTiles&>(tiles);
        m_file.writeTile(column, row, band.cells.data() + index * kTileCells,
                         band.pieces.data() + index * band.pieceCells);
    }

    ClassCounts finish()
    {
        m_file.finish();
        return m_shared->counts;
    }

private:
    const std::vector<InputRaster>& m_inputs;
    const ExcludedCells* m_exclusions;
    const ExcludedTiles* m_excludedTiles;
    const std::vector<double>& m_breaks;
    ClassRasterFile m_file;
    std::unique_ptr<SharedCounts> m_shared = std::make_unique<SharedCounts>();
};

void checkCount(std::size_t count)
{
    if (count < 2 || count > kMostClasses) {
        throw EngineError("A classification needs 2 to " + std::to_string(kMostClasses) + " classes, not " +
                              std::to_string(count) + ".",
                          ErrorCategory::Usage);
    }
}

const ValueHistogram& histogramOf(const ResultStatistics& statistics)
{
    if (statistics.validCells == 0 || statistics.histogram.counts.empty()) {
        throw EngineError("The result holds no cell with a value: there is nothing to classify.", ErrorCategory::Usage);
    }
    return statistics.histogram;
}

double bucketWidth(const ValueHistogram& histogram)
{
    return (histogram.high - histogram.low) / static_cast<double>(histogram.counts.size());
}

} // namespace

ClassCounts classifySuitability(const SuitabilityClassing& classing, const ExecuteOptions& options)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    checkCount(classing.breaks.size() + 1);
    if (classing.labels.size() != classing.breaks.size() + 1) {
        throw EngineError(std::to_string(classing.breaks.size()) + " breaks make " +
                              std::to_string(classing.breaks.size() + 1) + " classes, but " +
                              std::to_string(classing.labels.size()) + " labels are given; give one label a class.",
                          ErrorCategory::Usage);
    }
    if (!std::is_sorted(classing.breaks.begin(), classing.breaks.end())) {
        throw EngineError("The breaks between the classes must ascend.", ErrorCategory::Usage);
    }
    checkOutputTarget(classing.target);
    std::optional<ExcludedCells> exclusions;
    std::vector<BoundRaster> bound{classing.result};
    std::vector<InputRaster> inputs{describeInput(classing.result)};
    const ExcludedTiles* excludedTiles = nullptr;
    if (!classing.exclusions.empty()) {
        const auto& record = classing.excludedTiles;
        if (record && record->complete() && record->width() == inputs.front().grid.width &&
            record->height() == inputs.front().grid.height) {
            excludedTiles = record.get(); // the rules' rasters need no second reading
        } else {
            bound = exclusions.emplace(classing.exclusions).bindTo(bound);
        }
    }
    checkOutputIsNoInput(classing.target, bound);
    std::vector<const InputRaster*> read;
    for (std::size_t k = 1; k < bound.size(); ++k) {
        inputs.push_back(describeInput(bound[k]));
    }
    checkSameGrid(inputs);
    for (const InputRaster& input : inputs) {
        read.push_back(&input);
    }
    if (exclusions) {
        exclusions->prepare(inputs);
    }
    const RasterGrid& grid = inputs.front().grid;
    const BlockLayout layout = BlockLayout::choose(grid.width, grid.height, read);
    WindowJob job;
    job.inputs = &inputs;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        job.slotsRead.push_back(k);
    }
    job.layout = &layout;
    job.threads = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    job.progress = options.progress;
    job.cancelled = "The classification was cancelled; no output was written.";
    // The tiles the pass computes are the file's tiles.
    StoredFormat format = storedFormat(classing.target.format, job.threads);
    format.tileSize = kOutputTileSize;
    ClassPass pass(inputs, classing, exclusions ? &*exclusions : nullptr, excludedTiles, format);
    runWindows(job, pass);
    ClassCounts counts = pass.finish();
    const auto& transform = grid.geoTransform;
    counts.cellArea = std::fabs(transform[1] * transform[5] - transform[2] * transform[4]);
    return counts;
}

std::vector<double> equalIntervalBreaks(const ResultStatistics& statistics, std::size_t count)
{
    checkCount(count);
    histogramOf(statistics);
    std::vector<double> breaks;
    const double width = (statistics.maximum - statistics.minimum) / static_cast<double>(count);
    for (std::size_t k = 1; k < count; ++k) {
        breaks.push_back(statistics.minimum + width * static_cast<double>(k));
    }
    return breaks;
}

std::vector<double> quantileBreaks(const ResultStatistics& statistics, std::size_t count)
{
    checkCount(count);
    const ValueHistogram& histogram = histogramOf(statistics);
    std::uint64_t total = 0;
    for (const std::uint64_t cells : histogram.counts) {
        total += cells;
    }
    std::vector<double> breaks;
    std::uint64_t below = 0;
    std::size_t bucket = 0;
    for (std::size_t k = 1; k < count; ++k) {
        // The first bucket edge with at least k / count of the cells below it.
        const double wanted = static_cast<double>(total) * static_cast<double>(k) / static_cast<double>(count);
        while (bucket < histogram.counts.size() && static_cast<double>(below) < wanted) {
            below += histogram.counts[bucket++];
        }
        breaks.push_back(histogram.low + bucketWidth(histogram) * static_cast<double>(bucket));
    }
    return breaks;
}

std::vector<double> naturalBreaks(const ResultStatistics& statistics, std::size_t count)
{
    checkCount(count);
    const ValueHistogram& histogram = histogramOf(statistics);
    const double width = bucketWidth(histogram);
    // The buckets that hold cells, each as its middle value with its cells as its weight.
    std::vector<std::size_t> bucketOf;
    std::vector<double> weightSum{0}; // prefix sums from the first bucket held
    std::vector<double> valueSum{0};
    std::vector<double> squareSum{0};
    for (std::size_t b = 0; b < histogram.counts.size(); ++b) {
        if (histogram.counts[b] == 0) {
            continue;
        }
        const double cells = static_cast<double>(histogram.counts[b]);
        const double middle = histogram.low + width * (static_cast<double>(b) + 0.5);
        bucketOf.push_back(b);
        weightSum.push_back(weightSum.back() + cells);
        valueSum.push_back(valueSum.back() + cells * middle);
        squareSum.push_back(squareSum.back() + cells * middle * middle);
    }
    const std::size_t held = bucketOf.size();
    if (held < count) {
        throw EngineError("The result holds too few different values for " + std::to_string(count) +
                              " natural classes; ask for at most " + std::to_string(held) + ".",
                          ErrorCategory::Usage);
    }
    // The squared deviations of the held buckets first..last (1-based, inclusive).
    const auto deviation = [&](std::size_t first, std::size_t last) {
        const double cells = weightSum[last] - weightSum[first - 1];
        const double sum = valueSum[last] - valueSum[first - 1];
        return squareSum[last] - squareSum[first - 1] - sum * sum / cells;
    };
    // Fisher's exact optimal partition (what Jenks's natural breaks compute): least[k][j] is
    // the least deviation of the first j buckets in k + 1 classes, start[k][j] the first bucket
    // of the last of them.
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> least(count, std::vector<double>(held + 1, kInfinite));
    std::vector<std::vector<std::size_t>> start(count, std::vector<std::size_t>(held + 1, 1));
    for (std::size_t j = 1; j <= held; ++j) {
        least[0][j] = deviation(1, j);
    }
    for (std::size_t k = 1; k < count; ++k) {
        for (std::size_t j = k + 1; j <= held; ++j) {
            for (std::size_t first = k + 1; first <= j; ++first) {
                const double total = least[k - 1][first - 1] + deviation(first, j);
                if (total < least[k][j]) {
                    least[k][j] = total;
                    start[k][j] = first;
                }
            }
        }
    }
    std::vector<double> breaks(count - 1);
    std::size_t last = held;
    for (std::size_t k = count - 1; k > 0; --k) {
        const std::size_t first = start[k][last];
        breaks[k - 1] = histogram.low + width * static_cast<double>(bucketOf[first - 1]);
        last = first - 1;
    }
    return breaks;
}

} // namespace tavimo::algebra

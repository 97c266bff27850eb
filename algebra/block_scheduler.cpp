#include "algebra/block_scheduler.h"

#include "algebra/gdal_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavimo::algebra {

namespace {

// The bands in flight, inputs and output together, stay within this; one band is always
// taken up, however large.
constexpr std::size_t kInFlightBytes = std::size_t{64} << 20;
constexpr std::size_t kMostBandsInFlight = 8;

// While the writer waits for a tile it asks the progress callback this often whether to go
// on, so that a cancel is answered soon however long a tile takes (an exceedance map of many
// samples: seconds a band).
constexpr std::chrono::milliseconds kAskWhileWaiting{200};

struct ReadTask {
    std::size_t reader = 0; // position in WindowJob::slotsRead
    BlockWindow piece;
};

// A band while it is read, computed and written.
struct Band {
    BlockWindow window;
    int tileColumns = 0; // of this band
    int tileRows = 0;
    std::vector<std::vector<std::byte>> inputs; // by position in slotsRead, kept as m_storage says
    std::unique_ptr<BandTiles> tiles;           // tileRows x tileColumns tiles, row by row
    std::vector<ReadTask> reads;
    std::size_t readsTaken = 0;
    std::size_t readsDone = 0;
    // Computing tasks: one a column of tiles, so that a row of a tile never crosses an input
    // block kept in place and is evaluated straight into the tile.
    int groups = 0;
    int groupsTaken = 0;
    // Set under the lock; the writer looks without it first, so that it seldom queues on
    // the lock the workers take for every task.
    std::unique_ptr<std::atomic<bool>[]> groupDone;
    std::size_t bytes = 0;

    bool readIn() const { return readsDone == reads.size(); }
    std::size_t tileIndex(int row, int column) const { return static_cast<std::size_t>(row) * tileColumns + column; }
};

struct Task {
    Band* band = nullptr;
    bool compute = false;
    std::size_t item = 0; // the read task or the group
};

class Run {
public:
    Run(const WindowJob& job, std::size_t workers, TilePass& pass)
        : m_job(job),
          m_layout(*job.layout),
          m_workers(workers),
          m_pass(pass),
          m_tiles(static_cast<std::size_t>(m_layout.tileColumns()) * m_layout.tileRows())
    {
        m_bandBytes = pass.bandBytes(m_layout.windowCells());
        for (const std::size_t slot : job.slotsRead) {
            m_storage.push_back(BandStorage::choose((*job.inputs)[slot], m_layout));
            m_bandBytes += m_storage.back().bytes();
        }
    }

    // Also on the way out of an exception: no worker outlives the run.
    ~Run() { stopAndJoin(); }

    void write();

private:
    void start()
    {
        for (std::size_t i = 0; i < m_workers; ++i) {
            m_threads.emplace_back([this] { work(); });
        }
    }

    void stopAndJoin()
    {
        stop();
        for (std::thread& thread : m_threads) {
            thread.join();
        }
        m_threads.clear();
    }

    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_stopping.store(true, std::memory_order_relaxed);
        m_workToDo.notify_all();
        m_tileComputed.notify_all();
    }

    void fail(const std::string& message, ErrorCategory category)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_failed) {
                m_failed = true;
                m_failure = message;
                m_failureCategory = category;
            }
        }
        stop();
    }

    // Whom a finished task concerns.
    struct Wake {
        bool workers = false; // a band was read in: its tiles can be computed
        bool writer = false;  // a column of tiles was computed while the writer waited
    };

    bool takeTask(Task& task);
    Wake finished(const Task& task);
    void notify(const Wake& wake);
    bool takeUpBand();
    void work();
    void compute(Band& band, int column, TileComputer& computer) const;
    // Both return nothing (false) once a worker failed or the progress callback, asked while
    // waiting, said to stop (then m_cancelled).
    Band* waitForBand(std::size_t index);
    bool waitForGroup(Band& band, int group);
    template <typename Ready>
    bool waitUntil(std::unique_lock<std::mutex>& lock, Ready ready);
    void release();
    bool reportProgress();

    const WindowJob& m_job;
    const BlockLayout& m_layout;
    const std::size_t m_workers;
    TilePass& m_pass;
    const std::size_t m_tiles;          // of the whole raster
    std::vector<BandStorage> m_storage; // by position in slotsRead
    std::size_t m_bandBytes = 0;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex; // guards everything below and the bands' bookkeeping
    std::condition_variable m_workToDo;
    std::condition_variable m_tileComputed;
    bool m_writerWaiting = false;
    std::deque<std::unique_ptr<Band>> m_bands; // in flight, in band order
    std::vector<std::unique_ptr<Band>> m_spareBands;
    std::size_t m_nextBand = 0;
    std::size_t m_bytesInFlight = 0;
    bool m_stop = false;
    // m_stop, for workers to read between the tiles of a task without the lock.
    std::atomic<bool> m_stopping{false};
    bool m_failed = false;
    std::string m_failure;
    ErrorCategory m_failureCategory = ErrorCategory::ReadFailed;

    // The writer's own.
    std::size_t m_tilesWritten = 0;
    std::size_t m_lastPercent = 0;
    bool m_cancelled = false;
};

bool Run::takeUpBand()
{
    if (m_nextBand >= m_layout.windowCount() || m_bands.size() >= kMostBandsInFlight ||
        (!m_bands.empty() && m_bytesInFlight + m_bandBytes > kInFlightBytes)) {
        return false;
    }
    std::unique_ptr<Band> band;
    if (m_spareBands.empty()) {
        band = std::make_unique<Band>();
        band->tiles = m_pass.bandTiles();
        band->inputs.resize(m_job.slotsRead.size());
        for (std::size_t i = 0; i < m_job.slotsRead.size(); ++i) {
            band->inputs[i].resize(m_storage[i].bytes());
        }
    } else {
        band = std::move(m_spareBands.back());
        m_spareBands.pop_back();
    }
    band->window = m_layout.window(m_nextBand++);
    const int tile = m_layout.tileSize();
    band->tileColumns = (band->window.width + tile - 1) / tile;
    band->tileRows = (band->window.height + tile - 1) / tile;
    band->tiles->resize(static_cast<std::size_t>(band->tileColumns) * band->tileRows);
    band->reads.clear();
    for (std::size_t i = 0; i < m_job.slotsRead.size(); ++i) {
        for (const BlockWindow& piece :
             readPieces((*m_job.inputs)[m_job.slotsRead[i]], m_storage[i], band->window, tile)) {
            band->reads.push_back({i, piece});
        }
    }
    band->readsTaken = 0;
    band->readsDone = 0;
    band->groups = band->tileColumns;
    band->groupsTaken = 0;
    band->groupDone = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(band->groups));
    band->bytes = m_bandBytes;
    m_bytesInFlight += band->bytes;
    m_bands.push_back(std::move(band));
    return true;
}

bool Run::takeTask(Task& task)
{
    // Computing first: it frees the memory of the bands in flight soonest.
    for (const auto& band : m_bands) {
        if (band->readIn() && band->groupsTaken < band->groups) {
            task = {band.get(), true, static_cast<std::size_t>(band->groupsTaken++)};
            return true;
        }
    }
    do {
        for (const auto& band : m_bands) {
            if (band->readsTaken < band->reads.size()) {
                task = {band.get(), false, band->readsTaken++};
                return true;
            }
        }
    } while (takeUpBand());
    // A band with nothing to read (an expression of no raster) is computed at once.
    for (const auto& band : m_bands) {
        if (band->readIn() && band->groupsTaken < band->groups) {
            task = {band.get(), true, static_cast<std::size_t>(band->groupsTaken++)};
            return true;
        }
    }
    return false;
}

Run::Wake Run::finished(const Task& task)
{
    Wake wake;
    Band& band = *task.band;
    if (task.compute) {
        band.groupDone[task.item].store(true, std::memory_order_release);
        wake.writer = m_writerWaiting;
    } else if (++band.readsDone == band.reads.size()) {
        wake.workers = true;
    }
    return wake;
}

void Run::notify(const Wake& wake)
{
    if (wake.workers) {
        m_workToDo.notify_all();
    }
    if (wake.writer) {
        m_tileComputed.notify_one(); // the writer is the only thread that waits for tiles
    }
}

void Run::work()
{
    const QuietGdalErrors quiet;
    try {
        // Each input is opened when this worker first reads a piece of it: a worker may
        // never read some inputs, and the first band is not held up by opening them all.
        std::vector<std::unique_ptr<BlockReader>> readers(m_job.slotsRead.size());
        const std::unique_ptr<TileComputer> computer = m_pass.computer();
        // A task's end is recorded in the same hold of the lock as taking the next one, and
        // whoever it concerns is woken once the lock is let go: a worker holds the lock
        // once a task, and the threads woken do not queue on a lock still held.
        Task done;
        for (;;) {
            Task task;
            Wake wake;
            {
                std::unique_lock lock(m_mutex);
                if (done.band != nullptr) {
                    wake = finished(done);
                }
                if (!m_stop && !takeTask(task)) {
                    notify(wake);
                    wake = {};
                    m_workToDo.wait(lock, [&] { return m_stop || takeTask(task); });
                }
                if (m_stop) {
                    return;
                }
            }
            notify(wake);
            Band& band = *task.band;
            if (task.compute) {
                compute(band, static_cast<int>(task.item), *computer);
            } else {
                const ReadTask& read = band.reads[task.item];
                std::unique_ptr<BlockReader>& reader = readers[read.reader];
                if (!reader) {
                    reader = std::make_unique<BlockReader>((*m_job.inputs)[m_job.slotsRead[read.reader]]);
                }
                reader->read(band.window, read.piece, m_storage[read.reader], band.inputs[read.reader].data());
            }
            if (m_stopping.load(std::memory_order_relaxed)) {
                return; // the task may be cut short: it is not reported done
            }
            done = task;
        }
    } catch (const EngineError& error) {
        fail(error.what(), error.category());
    } catch (const std::exception& error) {
        fail(error.what(), ErrorCategory::ReadFailed);
    } catch (...) {
        fail("The map algebra stopped on an unexpected failure.", ErrorCategory::ReadFailed);
    }
}

void Run::compute(Band& band, int column, TileComputer& computer) const
{
    const int tile = m_layout.tileSize();
    const BandCells cells(band.window, m_storage, band.inputs, m_stopping);
    BandTile spot;
    spot.left = column * tile; // within the band
    spot.across = std::min(tile, band.window.width - spot.left);
    for (int tileRow = 0; tileRow < band.tileRows && !m_stopping.load(std::memory_order_relaxed); ++tileRow) {
        spot.index = band.tileIndex(tileRow, column);
        spot.top = tileRow * tile;
        spot.down = std::min(tile, band.window.height - spot.top);
        computer.compute(cells, spot, *band.tiles);
    }
}

template <typename Ready>
bool Run::waitUntil(std::unique_lock<std::mutex>& lock, Ready ready)
{
    m_writerWaiting = true;
    while (!m_failed && !ready()) {
        if (m_tileComputed.wait_for(lock, kAskWhileWaiting) == std::cv_status::timeout && m_job.progress && !m_failed &&
            !ready()) {
            m_writerWaiting = false;
            lock.unlock();
            // Without the lock: the callback is the caller's code, and may throw.
            const bool goOn = m_job.progress(static_cast<double>(m_tilesWritten) / static_cast<double>(m_tiles));
            lock.lock();
            if (!goOn) {
                m_cancelled = true;
                return false;
            }
            m_writerWaiting = true;
        }
    }
    m_writerWaiting = false;
    return !m_failed;
}

Band* Run::waitForBand(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    if (!waitUntil(lock, [&] { return !m_bands.empty() && m_bands.front()->window.index == index; })) {
        return nullptr;
    }
    return m_bands.front().get();
}

bool Run::waitForGroup(Band& band, int group)
{
    std::atomic<bool>& done = band.groupDone[static_cast<std::size_t>(group)];
    if (done.load(std::memory_order_acquire)) {
        return true; // a failure is noticed at the next wait
    }
    std::unique_lock lock(m_mutex);
    return waitUntil(lock, [&] { return done.load(std::memory_order_acquire); });
}

void Run::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bytesInFlight -= m_bands.front()->bytes;
        m_spareBands.push_back(std::move(m_bands.front()));
        m_bands.pop_front();
    }
    m_workToDo.notify_all();
}

bool Run::reportProgress()
{
    ++m_tilesWritten;
    if (!m_job.progress) {
        return true;
    }
    const std::size_t percent = m_tilesWritten * 100 / m_tiles;
    if (percent == m_lastPercent && m_tilesWritten != m_tiles) {
        return true;
    }
    m_lastPercent = percent;
    return m_job.progress(static_cast<double>(m_tilesWritten) / static_cast<double>(m_tiles));
}

void Run::write()
{
    if (m_job.progress && !m_job.progress(0.0)) {
        throw EngineCancelled(m_job.cancelled);
    }
    start();
    // Hands the tiles of one band to the pass in order; false once a worker failed.
    const auto writeBand = [&](Band& band) {
        const int firstTileColumn = band.window.x / m_layout.tileSize();
        const int firstTileRow = band.window.y / m_layout.tileSize();
        for (int row = 0; row < band.tileRows; ++row) {
            for (int column = 0; column < band.tileColumns; ++column) {
                if (!waitForGroup(band, column)) {
                    return false;
                }
                m_pass.writeTile(*band.tiles, band.tileIndex(row, column), firstTileColumn + column,
                                 firstTileRow + row);
                if (!reportProgress()) {
                    stopAndJoin();
                    throw EngineCancelled(m_job.cancelled);
                }
            }
        }
        return true;
    };
    for (std::size_t index = 0; index < m_layout.windowCount(); ++index) {
        Band* band = waitForBand(index);
        if (band == nullptr || !writeBand(*band)) {
            break;
        }
        release();
    }
    stopAndJoin();
    if (m_failed) {
        throw EngineError(m_failure, m_failureCategory);
    }
    if (m_cancelled) {
        throw EngineCancelled(m_job.cancelled);
    }
}

} // namespace

void runWindows(const WindowJob& job, TilePass& pass)
{
    // No more workers than tiles: each opens every input.
    const std::size_t tiles = static_cast<std::size_t>(job.layout->tileColumns()) * job.layout->tileRows();
    const std::size_t workers = std::clamp<std::size_t>(job.threads, 1, std::max<std::size_t>(tiles, 1));
    Run run(job, workers, pass);
    run.write();
}

} // namespace tavimo::algebra

/*
 * Computes the windows of a grid on several threads and writes them from the calling thread. A
 * worker claims an index from an atomic counter, reads the inputs, fills its slot and publishes it
 * in a map keyed by window index; the writer waits for the next index in order, writes the slot,
 * merges its statistics and releases it. One mutex guards the map, the failure state and the
 * slots' flags, while an atomic flag tells the workers to stop. Threads are joined before
 * runBlocks returns or lets an exception out.
 */
#include "gis/algebra/block_scheduler.h"

#include "gis/algebra/block_reader.h"
#include "gis/algebra/cell_statistics.h"
#include "gis/algebra/gdal_support.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tavimo::gis::algebra {

namespace {

// A worker's one output buffer: either free for the worker, or holding a computed window
// until the writer has written it.
struct OutputSlot {
    // The cells, statistics and window belong to the worker while waitingForWriter is false and to
    // the writer once it is true. The flag changes under the mutex, which is why the buffers
    // themselves are used without a lock.
    std::vector<float> cells;
    CellStatistics statistics;
    BlockWindow window;
    bool waitingForWriter = false;
    std::condition_variable released;
};

class Run {
public:
    Run(const BlockJob& job, std::size_t workers) : m_job(job), m_total(job.layout->windowCount())
    {
        for (std::size_t i = 0; i < workers; ++i) {
            m_slots.push_back(std::make_unique<OutputSlot>());
        }
    }

    // Covers exceptions thrown while writing: the workers still use the slots and the mutex, and
    // destroying a joinable std::thread would end the process.
    ~Run() { stopAndJoin(); }

    void start()
    {
        for (auto& slot : m_slots) {
            m_threads.emplace_back([this, &slot] { work(*slot); });
        }
    }

    void stopAndJoin()
    {
        stop();
        for (std::thread& thread : m_threads) {
            thread.join();
        }
        // Emptying the list lets the destructor call this again after write() has joined.
        m_threads.clear();
    }

    ResultStatistics write(ResultFile& output);

private:
    void stop()
    {
        m_stop = true;
        // Taking the mutex before notifying closes the gap between a waiter's check of its
        // condition and its sleep; without it the wake-up could be lost.
        const std::lock_guard lock(m_mutex);
        m_windowReady.notify_all();
        for (auto& slot : m_slots) {
            slot->released.notify_all();
        }
    }

    // Keeps the first message only. The lock is released before stop(), which takes the same
    // non-recursive mutex.
    void fail(const std::string& message)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_failed) {
                m_failed = true;
                m_failure = message;
            }
        }
        stop();
    }

    void work(OutputSlot& slot);
    void compute(const BlockWindow& window, const std::vector<InputCells>& inputs, EvaluationScratch& scratch,
                 OutputSlot& slot) const;
    bool reportProgress(std::size_t windowsWritten, std::size_t& lastPercent) const;

    const BlockJob& m_job;
    const std::size_t m_total;
    std::vector<std::unique_ptr<OutputSlot>> m_slots;
    std::vector<std::thread> m_threads;

    std::atomic<std::size_t> m_nextWindow{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex; // guards everything below and the slots' waitingForWriter
    std::condition_variable m_windowReady;
    std::map<std::size_t, OutputSlot*> m_ready; // computed windows by index, at most one per worker
    bool m_failed = false;
    std::string m_failure;
};

void Run::work(OutputSlot& slot)
{
    const QuietGdalErrors quiet;
    try {
        const BlockLayout& layout = *m_job.layout;
        std::vector<std::unique_ptr<BlockReader>> readers;
        std::vector<InputCells> inputs(m_job.inputs->size());
        for (const std::size_t index : m_job.slotsRead) {
            const InputRaster& input = (*m_job.inputs)[index];
            readers.push_back(std::make_unique<BlockReader>(input, layout));
            inputs[index].type = input.cellType;
            inputs[index].noData = input.noData;
        }
        EvaluationScratch scratch(*m_job.program);
        slot.cells.resize(layout.windowCells());
        for (;;) {
            const std::size_t index = m_nextWindow.fetch_add(1);
            if (index >= m_total || m_stop) {
                return;
            }
            const BlockWindow window = layout.window(index);
            for (std::size_t i = 0; i < readers.size(); ++i) {
                // readers[i] serves program slot slotsRead[i]: with slotsRead {0, 2}, readers[1]
                // fills inputs[2].
                inputs[m_job.slotsRead[i]].cells = readers[i]->read(window);
            }
            {
                std::unique_lock lock(m_mutex);
                // The slot holds an earlier window than the one claimed here, so the writer can
                // reach it without this worker's next result and the wait cannot deadlock.
                slot.released.wait(lock, [&] { return !slot.waitingForWriter || m_stop; });
                if (m_stop) {
                    return;
                }
            }
            compute(window, inputs, scratch, slot);
            {
                const std::lock_guard lock(m_mutex);
                slot.window = window;
                slot.waitingForWriter = true;
                m_ready.emplace(index, &slot);
            }
            m_windowReady.notify_one();
        }
    } catch (const std::exception& error) {
        // An exception leaving a thread's function would terminate the process, so it becomes a
        // message that write() throws as EngineError.
        fail(error.what());
    } catch (...) {
        fail("The map algebra stopped on an unexpected failure.");
    }
}

void Run::compute(const BlockWindow& window, const std::vector<InputCells>& inputs, EvaluationScratch& scratch,
                  OutputSlot& slot) const
{
    const std::size_t stride = static_cast<std::size_t>(m_job.layout->windowWidth());
    const std::size_t rows = static_cast<std::size_t>(m_job.layout->windowHeight());
    const auto across = static_cast<std::size_t>(window.width);
    const auto down = static_cast<std::size_t>(window.height);
    float* cells = slot.cells.data();
    // At full width the rows are contiguous and go through in one call. A window 100 cells wide in
    // a stride of 512 is evaluated row by row, row 2 starting at cell 1024, because the input
    // cells past its edge are not part of the raster; the other 412 cells of each row get no-data.
    if (across == stride) {
        m_job.program->evaluate(inputs.data(), 0, stride * down, cells, scratch);
    } else {
        for (std::size_t row = 0; row < down; ++row) {
            m_job.program->evaluate(inputs.data(), row * stride, across, cells, scratch);
        }
        for (std::size_t row = 0; row < down; ++row) {
            std::fill(cells + row * stride + across, cells + (row + 1) * stride, kOutputNoDataCell);
        }
    }
    // Beyond the raster's edge the tile holds no-data.
    std::fill(cells + down * stride, cells + rows * stride, kOutputNoDataCell);
    slot.statistics = CellStatistics();
    slot.statistics.addCells(cells, stride, window.width, window.height, kOutputNoDataCell);
}

bool Run::reportProgress(std::size_t windowsWritten, std::size_t& lastPercent) const
{
    if (!m_job.progress) {
        return true;
    }
    // Whole percents limit the calls: with 250 windows, the first two give 0 and are skipped,
    // while the third gives 1 and calls back with 0.012.
    const std::size_t percent = windowsWritten * 100 / m_total;
    if (percent == lastPercent && windowsWritten != m_total) {
        return true;
    }
    lastPercent = percent;
    return m_job.progress(static_cast<double>(windowsWritten) / static_cast<double>(m_total));
}

ResultStatistics Run::write(ResultFile& output)
{
    const char* const cancelled = "The map algebra was cancelled; no output was written.";
    if (m_job.progress && !m_job.progress(0.0)) {
        throw EngineCancelled(cancelled);
    }
    start();
    CellStatistics statistics;
    std::size_t lastPercent = 0;
    for (std::size_t index = 0; index < m_total; ++index) {
        OutputSlot* slot = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_windowReady.wait(lock, [&] { return m_failed || m_ready.count(index) != 0; });
            if (m_failed) {
                break;
            }
            const auto found = m_ready.find(index);
            slot = found->second;
            m_ready.erase(found);
        }
        if (m_job.layout->windowsAreRows()) {
            output.writeRows(slot->window, slot->cells.data(), m_job.layout->windowWidth());
        } else {
            output.writeWindow(slot->window, slot->cells.data(), m_job.layout->windowWidth());
        }
        // Has to precede the release, after which the worker may reset these statistics for its
        // next window.
        statistics.merge(slot->statistics);
        {
            const std::lock_guard lock(m_mutex);
            slot->waitingForWriter = false;
        }
        slot->released.notify_one();
        if (!reportProgress(index + 1, lastPercent)) {
            stopAndJoin();
            throw EngineCancelled(cancelled);
        }
    }
    stopAndJoin();
    // Read without the mutex, as the workers have been joined.
    if (m_failed) {
        throw EngineError(m_failure);
    }
    return statistics.result();
}

} // namespace

ResultStatistics runBlocks(const BlockJob& job, ResultFile& output)
{
    const std::size_t windows = job.layout->windowCount();
    // 0 threads become 1, and 16 threads over 3 windows become 3. The inner max keeps the upper
    // bound from falling below the lower one when there are no windows, as std::clamp requires.
    const std::size_t workers = std::clamp<std::size_t>(job.threads, 1, std::max<std::size_t>(windows, 1));
    Run run(job, workers);
    return run.write(output);
}

} // namespace tavimo::gis::algebra

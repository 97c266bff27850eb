/*
 * Hands out indexes to the threads through one shared atomic counter, so a slow piece of work
 * holds up only the thread running it. The calling thread runs the same loop as its helpers, joins
 * them, and only then rethrows the exception kept first.
 */
#include "analysis/in_parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tavimo::analysis {

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work, unsigned threads)
{
    const unsigned wanted = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    const auto used = static_cast<unsigned>(std::min<std::size_t>(wanted, count));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto run = [&] {
        // The counter passes count once per thread at the end; those surplus indexes fail the test
        // and are never worked.
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is one of used.
    for (unsigned t = 1; t < used; ++t) {
        helpers.emplace_back(run);
    }
    run();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace tavimo::analysis

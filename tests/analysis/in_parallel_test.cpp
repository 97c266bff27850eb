// inParallel: every piece of work done once, on one thread or many, and a failure of any
// piece handed to the caller once every thread has ended.

#include "analysis/in_parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tavimo::analysis {
namespace {

TEST(InParallelTest, DoesEveryPieceOnceAndHandsOnTheFirstFailure)
{
    for (const unsigned threads : {1U, 8U}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> done(1000);
        inParallel(
            done.size(), [&](std::size_t i) { ++done[i]; }, threads);
        for (std::size_t i = 0; i < done.size(); ++i) {
            ASSERT_EQ(done[i].load(), 1) << i;
        }

        std::atomic<int> running{0};
        std::string caught;
        try {
            inParallel(
                1000,
                [&](std::size_t i) {
                    ++running;
                    if (i == 10) {
                        --running;
                        throw std::runtime_error("piece 10 failed");
                    }
                    --running;
                },
                threads);
        } catch (const std::runtime_error& failure) {
            caught = failure.what();
        }
        EXPECT_EQ(caught, "piece 10 failed");
        EXPECT_EQ(running.load(), 0) << "a piece still ran after the failure reached the caller";
    }
    inParallel(0, [](std::size_t) { FAIL() << "no piece to do"; });
}

} // namespace
} // namespace tavimo::analysis

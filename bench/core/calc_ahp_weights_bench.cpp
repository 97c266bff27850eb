// CalcAhpWeights on random positive reciprocal matrices of Saaty's scale, n = 3, 10, 20.
//
// Three sets per order: all the random matrices, those whose eigenvector step fails its
// residual test (every one of the n attempts runs: the slow path), and the single slowest
// matrix found. The target is under 5 ms per call at n = 20 in the worst case. Each timed
// call includes copying the matrix, because CalcAhpWeights consumes it.

#include "core/ahp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <vector>

namespace {

using tavimo::core::Int16;
using tavimo::core::Matrix;
using tavimo::core::STATUS_OK;
using tavimo::core::Vector;

// Building a pool calls the function 61 times per matrix, once for its status and 60 times for
// timing, so 200 matrices cost 12,200 calls per order before measuring starts.
constexpr int kMatricesPerOrder = 200;

Matrix randomSaatyMatrix(int n, std::mt19937& random)
{
    Matrix matrix(n, n);
    for (int i = 0; i < n; ++i) {
        matrix(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            // The 17 steps run from -8 to 8: step 3 gives 4, step -3 gives 1/4 and step 0 gives 1.
            // Only the upper triangle is drawn; the lower one holds the reciprocals.
            const int step = static_cast<int>(random() % 17) - 8; // 1/9 .. 1/2, 1, 2 .. 9
            matrix(i, j) = step >= 0 ? step + 1.0 : 1.0 / (1 - step);
            matrix(j, i) = 1 / matrix(i, j);
        }
    }
    return matrix;
}

Int16 weights(const Matrix& matrix)
{
    Matrix work = matrix;
    Vector result;
    Int16 status = STATUS_OK;
    tavimo::core::CalcAhpWeights(work, result, status);
    // Keeps the compiler from dropping the work, since the weights themselves are not used.
    benchmark::DoNotOptimize(result);
    return status;
}

// Each round averages 20 calls and the fastest of three rounds counts, which filters out rounds
// slowed by other load on the machine.
double secondsPerCall(const Matrix& matrix)
{
    constexpr int kRepeats = 20;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i)
            weights(matrix);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / kRepeats);
    }
    return best;
}

// A matrix that fails is held in both lists, and the slowest is a further copy of one in all.
struct Pool {
    std::vector<Matrix> all;
    std::vector<Matrix> eigenvectorFails;
    Matrix slowest;
};

// Built at the first request for an order and then kept, so the benchmarks share one pool and
// repeated runs do not build it again. The references stay valid because a std::map does not move
// its elements when others are added. The order is the seed, so the matrices are the same in each
// run of the program, though which is slowest rests on timing.
const Pool& poolOfOrder(int n)
{
    static std::map<int, Pool> pools;
    auto found = pools.find(n);
    if (found != pools.end())
        return found->second;
    Pool pool;
    std::mt19937 random(static_cast<std::mt19937::result_type>(n));
    // Below any measured time, so the first matrix is taken as the slowest so far.
    double slowestSeconds = -1;
    for (int k = 0; k < kMatricesPerOrder; ++k) {
        Matrix matrix = randomSaatyMatrix(n, random);
        if (weights(matrix) != STATUS_OK)
            pool.eigenvectorFails.push_back(matrix);
        const double seconds = secondsPerCall(matrix);
        if (seconds > slowestSeconds) {
            slowestSeconds = seconds;
            pool.slowest = matrix;
        }
        pool.all.push_back(std::move(matrix));
    }
    return pools.emplace(n, std::move(pool)).first->second;
}

void runOver(benchmark::State& state, const std::vector<Matrix>& matrices)
{
    // An order may have no failing matrix; returning here also keeps the loop from indexing an
    // empty list.
    if (matrices.empty()) {
        state.SkipWithError("no random matrix of this order fails the eigenvector step");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        weights(matrices[next]);
        // Wraps to the first matrix after the last, so the time reported is a mean over the set.
        next = next + 1 == matrices.size() ? 0 : next + 1;
    }
    state.counters["matrices"] = static_cast<double>(matrices.size());
}

void bmCalcAhpWeightsRandom(benchmark::State& state)
{
    const Pool& pool = poolOfOrder(static_cast<int>(state.range(0)));
    runOver(state, pool.all);
    // A share from 0 to 1: 5 failing matrices of 200 show as 0.025.
    state.counters["eigenvector_fails"] = static_cast<double>(pool.eigenvectorFails.size()) /
                                          static_cast<double>(pool.all.size());
}

void bmCalcAhpWeightsEigenvectorFails(benchmark::State& state)
{
    runOver(state, poolOfOrder(static_cast<int>(state.range(0))).eigenvectorFails);
}

void bmCalcAhpWeightsSlowest(benchmark::State& state)
{
    // The braces make a list of one matrix that lives until runOver returns; the pool is ready
    // before the timed loop starts.
    runOver(state, {poolOfOrder(static_cast<int>(state.range(0))).slowest});
}

BENCHMARK(bmCalcAhpWeightsRandom)->Arg(3)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmCalcAhpWeightsEigenvectorFails)->Arg(3)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(bmCalcAhpWeightsSlowest)->Arg(3)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

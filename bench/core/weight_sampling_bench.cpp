// DrawWeightSamples: the default 1000 samples of spread 1 from a random Saaty matrix of 20
// criteria, on one thread and on every thread of the machine. The target is under 3 s.

#include "analysis/weight_sampling.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using tavimo::core::Matrix;

Matrix randomSaatyMatrix(int n)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(n));
    Matrix matrix(n, n);
    for (int i = 0; i < n; ++i) {
        matrix(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            const int step = static_cast<int>(random() % 17) - 8;
            matrix(i, j) = step >= 0 ? step + 1.0 : 1.0 / (1 - step);
            matrix(j, i) = 1 / matrix(i, j);
        }
    }
    return matrix;
}

void bmDrawWeightSamples(benchmark::State& state)
{
    const Matrix matrix = randomSaatyMatrix(20);
    tavimo::analysis::WeightSamplingOptions options;
    options.samples = 1000;
    options.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavimo::analysis::drawWeightSamples(matrix, options));
    }
}

// 0 threads: as many as the machine has.
BENCHMARK(bmDrawWeightSamples)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

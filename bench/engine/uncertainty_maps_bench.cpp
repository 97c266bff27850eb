// The uncertainty map against the weighted sum alone and against the brute-force way.
//
//   tavimo-uncertainty-bench FOLDER [SIZE] [CRITERIA] [BRUTE_FORCE_SAMPLES]
//
// Writes CRITERIA Byte criteria of SIZE x SIZE cells (default 4000 and 20, tiled 256) into
// FOLDER, then times, each on every core: the weighted sum through the engine; the
// standard-deviation map of 1000 weight samples in one pass; and BRUTE_FORCE_SAMPLES
// (default 100) weighted sums with sampled weights, as a per-sample recomputation costs.
// The target: the uncertainty map at most 2 x the weighted sum. Then the deviation map with
// a study's exclusion (the cells where criterion 0 holds 1 to 3, a third) beside the
// same map without it, interleaved round by round, medians of 5, with the load average.

#include "analysis/weight_sampling.h"
#include "core/ahp.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "algebra/uncertainty_maps.h"
#include "bench_criteria.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using tavimo::bench::Clock;
using tavimo::bench::median;
using tavimo::bench::secondsSince;
using tavimo::bench::writeCriteria;

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    std::string five;
    file >> one >> five;
    return one + " " + five;
}

std::string weightedSum(const std::vector<double>& weights)
{
    std::string expression;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        char term[64];
        std::snprintf(term, sizeof term, "%s[R%zu] * %.17g", k == 0 ? "" : " + ", k, weights[k]);
        expression += term;
    }
    return expression;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [SIZE] [CRITERIA] [BRUTE_FORCE_SAMPLES]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int size = argc > 2 ? std::stoi(argv[2]) : 4000;
    const int n = argc > 3 ? std::stoi(argv[3]) : 20;
    const int bruteForce = argc > 4 ? std::stoi(argv[4]) : 100;
    // Byte classes 1 to 9 at random.
    const auto criteria = writeCriteria(folder, n, size, GDT_Byte, std::nullopt, [](unsigned seed) {
        return [random = std::mt19937(seed)](int, std::vector<double>& row) mutable {
            for (double& cell : row) {
                cell = static_cast<double>(1 + random() % 9);
            }
        };
    });

    // A random judgement matrix of Saaty's scale, its weights and 1000 samples of spread 1.
    std::mt19937 random(7);
    tavimo::core::Matrix matrix(n, n);
    for (int i = 0; i < n; ++i) {
        matrix(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            const int step = static_cast<int>(random() % 17) - 8;
            matrix(i, j) = step >= 0 ? step + 1.0 : 1.0 / (1 - step);
            matrix(j, i) = 1 / matrix(i, j);
        }
    }
    tavimo::core::Matrix work = matrix;
    tavimo::core::Vector result;
    tavimo::core::CalcAhpWeights(work, result);
    std::vector<double> weights;
    for (int k = 0; k < n; ++k) {
        weights.push_back(result(tavimo::core::weightIndex(n, k)));
    }
    auto start = Clock::now();
    const auto samples = tavimo::analysis::drawWeightSamples(matrix, {});
    const auto summary = tavimo::analysis::summariseWeightSamples(samples, weights);
    std::printf("weight samples: 1000 at n = %d in %.3f s\n", n, secondsSince(start));

    const auto output = [&](const std::string& name) {
        tavimo::algebra::OutputTarget target;
        target.path = folder + "/" + name;
        target.overwrite = true;
        target.format.overviews = false;
        return target;
    };
    start = Clock::now();
    tavimo::algebra::execute(weightedSum(weights), criteria, output("sum.tif"));
    const double sum = secondsSince(start);
    std::printf("weighted sum of %d criteria, %d x %d: %.2f s\n", n, size, size, sum);

    tavimo::algebra::WeightUncertaintyModel model;
    model.weights = weights;
    model.covariance = summary.covariance;
    tavimo::algebra::UncertaintyMapTargets targets;
    targets.deviation = folder + "/deviation.tif";
    targets.overwrite = true;
    start = Clock::now();
    tavimo::algebra::computeUncertaintyMaps(criteria, model, targets);
    const double deviation = secondsSince(start);
    std::printf("standard deviation over 1000 samples, one pass: %.2f s (%.2f x the weighted sum)\n", deviation,
                deviation / sum);

    targets.sensitivity = folder + "/sensitivity.tif";
    start = Clock::now();
    tavimo::algebra::computeUncertaintyMaps(criteria, model, targets);
    std::printf("standard deviation and most sensitive criterion, one pass: %.2f s\n", secondsSince(start));

    start = Clock::now();
    for (int s = 0; s < bruteForce; ++s) {
        tavimo::algebra::execute(weightedSum(samples.weights[static_cast<std::size_t>(s)]), criteria,
                                 output("sample.tif"));
    }
    const double brute = secondsSince(start);
    std::printf("brute force, %d weighted sums with sampled weights: %.1f s (%.1f x the one pass)\n", bruteForce, brute,
                brute / deviation);

    tavimo::algebra::ExclusionRule rule;
    rule.raster = criteria.front();
    rule.from = 1;
    rule.to = 3;
    tavimo::algebra::UncertaintyMapTargets deviationOnly;
    deviationOnly.deviation = folder + "/deviation.tif";
    deviationOnly.overwrite = true;
    std::vector<double> plain;
    std::vector<double> masked;
    const std::string loadBefore = loadAverage();
    for (int round = 0; round < 5; ++round) {
        start = Clock::now();
        tavimo::algebra::computeUncertaintyMaps(criteria, model, deviationOnly);
        plain.push_back(secondsSince(start));
        start = Clock::now();
        tavimo::algebra::computeUncertaintyMaps(criteria, model, deviationOnly, {}, {}, {rule});
        masked.push_back(secondsSince(start));
    }
    std::printf("standard deviation, medians of 5 interleaved: %.2f s without exclusions, %.2f s with the exclusion "
                "(%.2f x; load average %s before, %s after)\n",
                median(plain), median(masked), median(masked) / median(plain), loadBefore.c_str(),
                loadAverage().c_str());
    return 0;
}

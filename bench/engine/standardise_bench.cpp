// The weighted sum with one standardisation per criterion against the plain weighted sum.
//
//   tavimo-standardise-bench FOLDER [SIZE] [CRITERIA] [RUNS] [THREADS] [int16|float32]
//
// Writes CRITERIA criteria of SIZE x SIZE cells (default 4000 and 10, tiled 256) into
// FOLDER: a smooth field from 100 to 900 with noise, so that neighbouring cells seldom share
// a value; Int16 by default (land-use codes, elevations in metres: scored through a table of
// every cell), Float32 (slopes, distances: scored cell by cell). Then,
// side by side in one run, each on THREADS threads (default 4, so that the figures stand
// above the noise of a shared machine), written uncompressed without overviews: the
// plain weighted sum, and the same sum with every criterion standardised by one function of
// each form. Prints the median of RUNS rounds (default 5) after one warm-up round, and each
// form's ratio to the plain sum. The target: at most 1.3 x the plain weighted sum.

#include "algebra/combination_method.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "algebra/suitability_classes.h"
#include "bench_criteria.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using tavimo::bench::Clock;
using tavimo::bench::median;
using tavimo::bench::secondsSince;
using tavimo::bench::writeCriteria;

struct Form {
    const char* name;
    const char* standardised; // %s: the criterion
};

// One function of each form, with control points inside the criteria's values so that most
// cells lie on the curve, not at its ends.
const Form kForms[] = {
    {"plain weighted sum", "%s"},
    {"fuzzy_linear", "fuzzy_linear([%s], 200, 400, 600, 800)"},
    {"fuzzy_sigmoidal", "fuzzy_sigmoidal([%s], 200, 400, 600, 800)"},
    {"fuzzy_jshaped", "fuzzy_jshaped([%s], 200, 400, 600, 800)"},
    {"piecewise", "piecewise([%s], 100, 0, 300, 0.5, 500, 1, 700, 0.2, 900, 0)"},
    {"reclass", "reclass([%s], below(200, 0), range(200, 400, 0.3), range(400, 600, 1), range(600, 800, 0.6), "
                "other(0.1))"},
};

std::string weightedSum(const Form& form, int n)
{
    std::string expression;
    for (int k = 0; k < n; ++k) {
        const std::string criterion = "R" + std::to_string(k);
        std::string operand = form.standardised;
        const auto at = operand.find("%s");
        operand.replace(at, 2, at > 0 && operand[at - 1] == '[' ? criterion : "[" + criterion + "]");
        char weight[32];
        std::snprintf(weight, sizeof weight, "%.17g", (k + 1.0) / (n * (n + 1) / 2.0));
        expression += (k == 0 ? "" : " + ") + operand + " * " + weight;
    }
    return expression;
}

void printLoad(const char* when)
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3) {
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [SIZE] [CRITERIA] [RUNS] [THREADS] [int16|float32]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int size = argc > 2 ? std::stoi(argv[2]) : 4000;
    const int n = argc > 3 ? std::stoi(argv[3]) : 10;
    const int runs = std::max(1, argc > 4 ? std::stoi(argv[4]) : 5);
    const unsigned threads = argc > 5 ? static_cast<unsigned>(std::stoul(argv[5])) : 4;
    const bool floats = argc > 6 && std::string(argv[6]) == "float32";
    const GDALDataType type = floats ? GDT_Float32 : GDT_Int16;
    const auto criteria = writeCriteria(folder, n, size, type, -9999, [size, type](unsigned seed) {
        return [size, type, random = std::mt19937(seed), phase = seed * 0.7](int y, std::vector<double>& row) mutable {
            for (int x = 0; x < size; ++x) {
                const double field = 500 + 380 * std::sin(x / 97.0 + phase) * std::cos(y / 131.0 - phase);
                const double noise = type == GDT_Int16 ? random() % 21 : (random() % 21000) / 1000.0;
                row[static_cast<std::size_t>(x)] = std::floor(field) + noise;
            }
        };
    });
    tavimo::algebra::OutputTarget target;
    target.path = folder + "/result.tif";
    target.overwrite = true;
    target.format.overviews = false;
    target.format.creationOptions = {"COMPRESS=NONE"};

    std::printf("%d %s criteria of %d x %d cells, %u threads of %u cores, median of %d rounds\n", n,
                floats ? "Float32" : "Int16", size, size, threads, std::max(1u, std::thread::hardware_concurrency()),
                runs);
    tavimo::algebra::ExecuteOptions options;
    options.threads = threads;

    struct Measured {
        std::string name;
        double target; // at most this many times the plain sum
        std::function<void()> run;
    };
    std::vector<Measured> measured;
    for (const Form& form : kForms) {
        measured.push_back({form.name, 1.3, [&, expression = weightedSum(form, n)] {
                                tavimo::algebra::execute(expression, criteria, target, options);
                            }});
    }
    // A study's decision beside it, as `tavimo run` makes it: exclusions (a criterion above a
    // limit, a range of another's values), the ordered weighted average of the criteria with
    // orness 0.3 outside them, and 5 classes at its quantiles with the area counts.
    std::vector<double> weights;
    for (int k = 0; k < n; ++k) {
        weights.push_back((k + 1.0) / (n * (n + 1) / 2.0));
    }
    std::vector<tavimo::algebra::ExclusionRule> rules(2);
    rules[0].raster = criteria[0];
    rules[0].above = 850;
    rules[1].raster = criteria[1 % n];
    rules[1].from = 100;
    rules[1].to = 180;
    tavimo::algebra::OutputTarget classTarget = target;
    classTarget.path = folder + "/classes.tif";
    // The parts of the decision, by round: the combination, the classes.
    std::vector<std::vector<double>> parts(2);
    const auto decide = [&] {
        auto start = Clock::now();
        const auto lap = [&](std::size_t part) {
            parts[part].push_back(secondsSince(start));
            start = Clock::now();
        };
        tavimo::algebra::CombinationMethod method;
        method.rule = tavimo::algebra::CombinationRule::OrderedWeightedAverage;
        method.alpha = tavimo::algebra::alphaOfOrness(0.3);
        method.weights = weights;
        const auto combined = tavimo::algebra::combineCriteria(method, criteria, target, options, rules);
        lap(0);
        tavimo::algebra::SuitabilityClassing classing;
        classing.result = {"result", target.path};
        classing.exclusions = rules;
        classing.breaks = tavimo::algebra::quantileBreaks(combined.statistics, 5);
        classing.labels = {"1", "2", "3", "4", "5"};
        classing.target = classTarget;
        tavimo::algebra::classifySuitability(classing, options);
        lap(1);
    };
    measured.push_back({"exclusions + owa + 5 classes", 1.5, decide});

    printLoad("before");
    // Rounds interleave the forms, so that a change in the machine's load meets all of them.
    std::vector<std::vector<double>> seconds(measured.size());
    for (int round = 0; round <= runs; ++round) {
        for (std::size_t f = 0; f < measured.size(); ++f) {
            const auto start = Clock::now();
            measured[f].run();
            if (round > 0) {
                seconds[f].push_back(secondsSince(start));
            }
        }
    }
    double plain = 0;
    for (std::size_t f = 0; f < measured.size(); ++f) {
        const double typical = median(seconds[f]);
        if (f == 0) {
            plain = typical;
            std::printf("%-30s %6.2f s\n", measured[f].name.c_str(), typical);
        } else {
            const double ratio = typical / plain;
            std::printf("%-30s %6.2f s  %.2f x the plain sum%s\n", measured[f].name.c_str(), typical, ratio,
                        ratio <= measured[f].target ? "" : "  (above the target)");
        }
    }
    std::printf("  of which: ordered weighted average with the exclusions %.2f s, classes %.2f s\n", median(parts[0]),
                median(parts[1]));
    printLoad("after");
    for (const auto& path : {target.path, classTarget.path}) {
        std::filesystem::remove(path);
    }
    return 0;
}

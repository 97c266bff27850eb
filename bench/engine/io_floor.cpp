// The engine's I/O floor: a parallel read of every input and one parallel write of the
// output, through the same bands, workers and writer as `tavimo calc`, with the arithmetic
// replaced by a copy of the first input. What `tavimo calc` takes beyond this, in the same
// output format, is the cost of evaluating the expression.
//
// Usage: tavimo-engine-io-floor --output OUT.tif [--threads N] [--co KEY=VALUE]...
//                               [--no-overviews] NAME=RASTER...

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/expression_parser.h"
#include "algebra/program_execution.h"

#include <cstdlib>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

namespace algebra = tavimo::algebra;

constexpr const char* kUsage =
    "usage: tavimo-engine-io-floor --output OUT.tif [--threads N] [--co KEY=VALUE]... [--no-overviews] NAME=RASTER...\n";

int main(int argc, char** argv)
{
    algebra::OutputTarget target;
    target.overwrite = true;
    algebra::ExecuteOptions options;
    std::vector<algebra::BoundRaster> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output" && i + 1 < argc) {
            target.path = argv[++i];
        } else if (arg == "--co" && i + 1 < argc) {
            target.format.creationOptions.push_back(argv[++i]);
        } else if (arg == "--no-overviews") {
            target.format.overviews = false;
        } else if (arg == "--threads" && i + 1 < argc) {
            options.threads = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (const auto equals = arg.find('='); equals != std::string::npos && equals > 0) {
            inputs.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (target.path.empty() || inputs.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        std::vector<std::string> names;
        for (const auto& input : inputs) {
            names.push_back(input.name);
        }
        const auto tree = algebra::parseExpression("[" + inputs.front().name + "]");
        const auto program = algebra::CompiledExpression::compile(*tree, names);
        std::vector<std::size_t> everySlot(inputs.size());
        std::iota(everySlot.begin(), everySlot.end(), 0);
        const auto result = algebra::executeProgram(program, inputs, everySlot, target, options);
        std::cout << result.path << '\n';
    } catch (const algebra::EngineError& error) {
        std::cerr << "tavimo-engine-io-floor: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

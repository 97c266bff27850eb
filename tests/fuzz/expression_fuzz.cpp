// Map algebra expressions as a user types them in the raster calculator or an analysis
// names them: parsed, compiled against twenty bound rasters, and evaluated over a chunk
// of cells that holds no-data, zeros, infinities and the extremes of Float32.

#include "algebra/compiled_expression.h"
#include "algebra/engine.h"
#include "algebra/expression_parser.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavimo::algebra;

constexpr std::size_t kCells = 16;

std::vector<std::string> boundNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("R" + std::to_string(i));
    }
    names.push_back("slope");
    return names;
}

std::vector<double> awkwardCells()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {0,
            -0.0,
            1,
            -1,
            0.5,
            -9999,
            3.4028234663852886e+38,
            -3.4028234663852886e+38,
            inf,
            -inf,
            std::numeric_limits<double>::quiet_NaN(),
            1e-310,
            255,
            7,
            1e300,
            -1e300};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> names = boundNames();
    static const std::vector<double> cells = awkwardCells();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto tree = parseExpression(text);
        const CompiledExpression program = CompiledExpression::compile(*tree, names);
        std::vector<InputCells> inputs(names.size());
        for (InputCells& input : inputs) {
            input.cells = cells.data();
            input.type = CellType::Float64;
            input.noData = BandNoData::ofReal(-9999);
        }
        EvaluationScratch scratch(program);
        std::vector<float> result(kCells);
        program.evaluate(inputs.data(), 0, kCells, result.data(), scratch);
    } catch (const EngineError&) {
        // A message for the user: the expected outcome of most inputs.
    }
    return 0;
}

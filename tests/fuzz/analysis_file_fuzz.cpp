// Analysis files of `tavimo run`: the JSON text and every check made before a raster is
// opened.

#include "cli/analysis_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tavimo::cli::parseAnalysis(text, "analysis.json", "/study");
    } catch (const tavimo::cli::AnalysisError&) {
    }
    return 0;
}

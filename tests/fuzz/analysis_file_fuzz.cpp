// Analysis files of `tavimo run`: the JSON text and every check made before a raster is
// opened.

#include "study/analysis_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        tavimo::study::parseAnalysis(text, "analysis.json", "/study");
    } catch (const tavimo::analysis::AnalysisError&) {
    }
    return 0;
}

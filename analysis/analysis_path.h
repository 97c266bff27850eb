#pragma once

#include <filesystem>
#include <string>

namespace tavimo::analysis {

// A path field of the file: the text as written and the path it resolves to (relative
// paths are taken from the analysis file's folder, not from the working directory).
struct AnalysisPath {
    std::string field; // "criteria[0].raster", "output.report"
    std::string text;
    std::filesystem::path path;
};

} // namespace tavimo::analysis

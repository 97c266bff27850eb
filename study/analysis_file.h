#pragma once

#include "analysis/analysis_file.h"
#include "algebra/engine.h"

#include <filesystem>
#include <string>

namespace tavimo::study {

// The analysis file as analysis::readAnalysisFile reads it, and then its output options
// as GDAL's driver takes them. Throws AnalysisError naming the file and the field.
analysis::Analysis readAnalysisFile(const std::string& fileName);

// The same from the file's text; relative paths are resolved against baseFolder.
analysis::Analysis parseAnalysis(const std::string& text, const std::string& fileName,
                                 const std::filesystem::path& baseFolder);

// The file's output options as the map algebra writes them, and back.
algebra::OutputFormat outputFormatOf(const analysis::OutputFileOptions& options);
analysis::OutputFileOptions outputFileOptionsOf(const algebra::OutputFormat& format);

} // namespace tavimo::study

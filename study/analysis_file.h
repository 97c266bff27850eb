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

// One "standardise" as analysis::parseStandardise reads it, and then checked by the scoring
// functions' own rules (control points that ascend, ...) as the file's criteria are. Throws
// AnalysisError naming the field.
analysis::CriterionScoring parseStandardise(const std::string& text, const std::string& field,
                                            const std::string& label);

// The control points ascend, the points of a curve too, a table's ranges are not empty: by
// the scoring functions' own rules, so that the file and `tavimo calc` accept the same.
// Throws AnalysisError naming scoring.field after fileName.
void checkScoring(const analysis::CriterionScoring& scoring, const std::string& fileName);

// The file's output options as the map algebra writes them, and back.
algebra::OutputFormat outputFormatOf(const analysis::OutputFileOptions& options);
analysis::OutputFileOptions outputFileOptionsOf(const algebra::OutputFormat& format);

} // namespace tavimo::study

#pragma once

// The readers of the analysis file's "constraints" and "classes", beside the reader of the
// rest of the file: every field checked before a cell is read, each fault naming its field.

#include "analysis/analysis_file.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tavimo::analysis {

struct DecisionFieldReader {
    // Called with the fault (naming the field); does not return.
    std::function<void(const std::string&)> fail;
    // A path to read (a raster, features) and a path to write, as the analysis file's reader
    // resolves them.
    std::function<AnalysisPath(const nlohmann::json&, const std::string& field, const std::string& meaning)> input;
    std::function<AnalysisPath(const nlohmann::json&, const std::string& field, const std::string& meaning)> output;
};

std::vector<AnalysisConstraint> readConstraints(const nlohmann::json& value,
                                                const std::vector<AnalysisCriterion>& criteria,
                                                const DecisionFieldReader& reader);

AnalysisClasses readClasses(const nlohmann::json& value, const DecisionFieldReader& reader);

// classes: the analysis's classes, which "class" (and the default, the best class) needs.
AnalysisSites readSites(const nlohmann::json& value, const std::optional<AnalysisClasses>& classes,
                        const DecisionFieldReader& reader);

} // namespace tavimo::analysis

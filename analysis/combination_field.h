#pragma once

// The reader of the analysis file's "combine" field, beside the reader of the rest of the file.

#include "analysis/combination_method.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace tavimo::analysis {

// "combine": "owa", or {"method": "owa", "alpha": 2} / {"method": "owa", "orness": 0.3}.
// fail is called with the fault (naming the field) and does not return.
AnalysisCombination readCombination(const nlohmann::json& value, const std::function<void(const std::string&)>& fail);

} // namespace tavimo::analysis

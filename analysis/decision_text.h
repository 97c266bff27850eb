#pragma once

// The analysis file's decision fields ("constraints", "combine", "classes", "sites") written
// from the model, in the form the reader takes back: what a front end that sets them in its
// own controls saves, and runs, so that `tavimo run` on the saved file does the same study.

#include "analysis/analysis_file.h"

#include <string>

namespace tavimo::analysis {

// analysisText with its four decision fields replaced by those of decisions, each left out
// where decisions has none (and "combine" for the weighted sum, the default), and every
// other field kept as written. A criterion's constraint names it by its descriptor in
// decisions.criteria; paths inside folder are written relative to it. Throws AnalysisError
// when analysisText is no JSON object.
std::string withDecisions(const std::string& analysisText, const Analysis& decisions, const std::string& folder);

} // namespace tavimo::analysis

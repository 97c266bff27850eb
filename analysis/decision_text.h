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

// newText with the decision fields of replacedText (the file it is about to replace) that
// newText does not have, after its own: what a front end that writes only the rest of the file
// (the wizard's criteria and judgements) keeps of the decisions saved into the file before.
// newText as it is when replacedText is no JSON object or has none.
std::string keepingDecisions(const std::string& newText, const std::string& replacedText);

} // namespace tavimo::analysis

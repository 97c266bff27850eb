#pragma once

// `tavimo run --format json`: the whole run in one JSON document for scripts, printed once
// every output is in place. It begins with the fields `tavimo weights --format json` gives
// for the judgements (eigenvalues, eigenvector, weights, cr, lambda_max, ...) and adds what
// the run made of them: how each criterion was prepared, the combination method, the result's
// range, every output written, the area table and the candidate sites.

#include "analysis/weight_sensitivity.h"
#include "study/analysis_run.h"

#include <string>

namespace tavimo::cli {

// The document, UTF-8 (bytes of a name or path that are not UTF-8 become U+FFFD), numbers
// in full precision; "classes" and "sites" are null for a study without them, a criterion's
// "standardise" null when its raster holds its scores.
// analysisFile: the file as the command line named it (the analysis's fileName is escaped
// for messages).
std::string runSummaryJson(const std::string& analysisFile, const study::CheckedAnalysis& checked,
                           const study::ComputedWeights& computed, const study::WrittenStudy& written,
                           const analysis::WeightSensitivity* sensitivity);

} // namespace tavimo::cli

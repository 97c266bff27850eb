#pragma once

// One analysis run inside Processing: the checks, the weights and the outputs of
// `tavimo run`, with progress and cancel through the algorithm's feedback.

#include "study/analysis_run.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QgsProcessingFeedback;

namespace tavimo::qgis::processing {

struct ExecutedAnalysis {
    study::ComputedWeights computed; // the 3n + 1 numbers of CalcAhpWeights and the guidance
    double lambdaMax = 0;
    double consistencyRatio = 0;
    QString summary; // as `tavimo run` prints it
};

// layerNames, when given, replace the raster file names in the report's layer column
// (QGIS's layer names, as the wizard writes them). Rasters read over the network are
// refused unless allowNetwork; outputs that exist already unless replacement allows it. Throws
// QgsProcessingException with the message `tavimo run` would give, the replacement's request
// naming the algorithm's own control.
ExecutedAnalysis executeAnalysis(analysis::Analysis analysis, const study::OutputReplacement& replacement,
                                 bool allowNetwork, QgsProcessingFeedback* feedback,
                                 const std::optional<std::vector<std::string>>& layerNames = std::nullopt);

// Only the weights: grid, matrix and CalcAhpWeights, as "Compute" does. Throws
// QgsProcessingException.
ExecutedAnalysis computeAnalysisWeights(const analysis::Analysis& analysis, QgsProcessingFeedback* feedback);

} // namespace tavimo::qgis::processing

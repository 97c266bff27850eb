#pragma once

// Weight uncertainty: samples of the weights from perturbed judgements or a group's people,
// and how `tavimo weights`, `tavimo run` and the Processing algorithms put them into words.

#include "core/numeric.h"
#include "analysis/weight_sampling.h"

#include <functional>
#include <string>
#include <vector>

namespace tavimo::analysis {

struct WeightSensitivity {
    analysis::WeightSamplingOptions options;
    bool fromPeople = false; // the samples are the weights of each person of a group
    analysis::WeightSamples samples;
    analysis::WeightUncertainty summary;
};

// Draws the samples from the matrix and sums them up against the matrix's own weights.
// Throws std::invalid_argument (too few samples could be computed, bad options).
WeightSensitivity sampleWeights(const core::Matrix& matrix, const std::vector<double>& weights,
                                const analysis::WeightSamplingOptions& options);

// A group's people as the samples: each person's own weights. The options record none of it
// (0 samples drawn): the texts say so.
WeightSensitivity peopleWeightSensitivity(const std::vector<core::Matrix>& matrices,
                                          const std::vector<double>& weights);

// For standard output: a heading line, then per criterion its mean, 5-95 % interval and how
// often its rank changed, to 4 decimals.
std::string weightIntervalLines(const std::vector<std::string>& names, const WeightSensitivity& sensitivity);

// The report's section on it, after the others: the sampling, the intervals (numbers as
// numberText writes them) and the file names of the maps written (may be empty).
std::string weightSensitivityReportSection(const std::vector<std::string>& names, const WeightSensitivity& sensitivity,
                                           const std::vector<std::pair<std::string, std::string>>& maps,
                                           const std::function<std::string(double)>& numberText);

} // namespace tavimo::analysis

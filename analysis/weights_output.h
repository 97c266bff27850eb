#pragma once

// The three ways `tavimo weights` prints an AHP result.

#include "analysis/consistency_guidance.h"
#include "analysis/group_report.h"
#include "analysis/weight_sensitivity.h"
#include "core/numeric.h"

#include <iosfwd>
#include <vector>

namespace tavimo::analysis {

// result: the 3n + 1 elements of CalcAhpWeights for n criteria.
struct WeightsResult {
    const core::Vector& values;
    int criteria;
    bool eigenvectorConverged;
    // The changes that lower CR; nothing to show when CR is within the limit.
    analysis::ConsistencyGuidance guidance = {};
    // Several matrices combined: each person's own result; empty for one matrix.
    std::vector<analysis::PersonResult> people = {};
    // A printed weight may be wrong (weights_accuracy.h): the summary says so.
    bool weightsInDoubt = false;
};

// One line per criterion with its weight, then λmax and CR, to 4 decimals, and the advice
// to revise when CR > 0.1 with the changes that help most; a line when a printed weight may be
// wrong.
void writeSummary(const WeightsResult& result, std::ostream& out);

// The 3n + 1 elements, one per line, each in its shortest round-trip form.
void writeRaw(const WeightsResult& result, std::ostream& out);

// {"eigenvalues": [...], "eigenvector": [...], "weights": [...], "cr": ..., "lambda_max": ...,
//  "eigenvector_converged": true|false, "suggestions": [...], "sequence": [...]}, numbers in
// full precision; with sampled weights also "uncertainty": {"samples", "spread", "seed",
// "failed", "eigenvector_unconverged", "mean", "low", "high", "rank_changes"}, low and high the
// 5th and 95th percentiles, rank_changes the share of the samples.
void writeJson(const WeightsResult& result, std::ostream& out, const WeightSensitivity* sensitivity = nullptr);

// The principal eigenvalue: the largest eigenvalue real part, the first on a tie.
double lambdaMax(const WeightsResult& result);

} // namespace tavimo::analysis

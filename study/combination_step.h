#pragma once

// The study's combination of its criteria by a method other than the weighted sum (which
// stays the map algebra's expression): its checks before a cell is read, its pass and its
// lines in the report.

#include "analysis/analysis_file.h"
#include "algebra/engine.h"
#include "core/numeric.h"

#include <string>

namespace tavimo::study {

bool combinesByWeightedSum(const analysis::Analysis& analysis);

// Throws AnalysisError naming the field when the method cannot be made from what the analysis
// asks for: standardised criteria (their scores are made inside the weighted sum's
// expression), or the uncertainty maps, whose exact form x'Sx holds for the weighted sum only.
void checkCombination(const analysis::Analysis& analysis);

// The combined result of the criteria with the AHP result's weights (as the weighted sum's
// expression writes them) into the file at path (a staged name: replaced). Throws
// EngineError, EngineCancelled when progress asked to stop.
algebra::ResultStatistics writeCombinedResult(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                              const std::string& path, unsigned threads,
                                              const algebra::ProgressCallback& progress);

// The report's last section on the method; empty for the weighted sum, whose report stays as
// it is.
std::string combinationReportSection(const analysis::Analysis& analysis);

} // namespace tavimo::study

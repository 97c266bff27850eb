#pragma once

// The study's combination of its criteria by a method other than the weighted sum (which
// stays the map algebra's expression): its checks before a cell is read, its pass and its
// lines in the report.

#include "analysis/analysis_file.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "core/numeric.h"

#include <optional>
#include <string>
#include <vector>

namespace tavimo::study {

bool combinesByWeightedSum(const analysis::Analysis& analysis);

// Each standardised criterion's scores as an expression of its raster [Rk]; empty for a
// plain criterion, whose raster is its scores. Every pass takes these: the weighted sum, the
// other methods and the uncertainty maps.
std::vector<std::string> scoredOperands(const analysis::Analysis& analysis);

// Throws AnalysisError naming the field when the method cannot be made from what the analysis
// asks for: the uncertainty maps, whose exact form x'Sx holds for the weighted sum only.
void checkCombination(const analysis::Analysis& analysis);

// The combined result of the criteria with the AHP result's weights (as the weighted sum's
// expression writes them) into the file at path (the run's staged name), no-data where the
// exclusion rules leave a cell out. Throws EngineError, EngineCancelled when progress asked to
// stop.
algebra::ResultStatistics writeCombinedResult(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                              const std::string& path, unsigned threads,
                                              const algebra::ProgressCallback& progress,
                                              const std::vector<algebra::ExclusionRule>& exclusions = {});

// The weighted sum of the criteria (criterion k's scores operands[k] where not empty, as the
// map algebra's expression), no-data where the exclusion rules leave a cell out, into the file
// at path (the run's staged name). Throws EngineError.
algebra::ResultStatistics writeExcludingWeightedSum(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                                    const std::vector<std::string>& operands, const std::string& path,
                                                    unsigned threads, const algebra::ProgressCallback& progress,
                                                    const std::vector<algebra::ExclusionRule>& exclusions);

// The report's last section on the method; empty for the weighted sum, whose report stays as
// it is.
std::string combinationReportSection(const analysis::Analysis& analysis);

} // namespace tavimo::study

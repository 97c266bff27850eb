#pragma once

// The analysis file's model as the command line names it: one reader, in the analysis layer,
// for `tavimo run`, the QGIS Processing algorithms and the wizard alike.

#include "analysis/analysis_file.h"

namespace tavimo::cli {

using analysis::Analysis;
using analysis::AnalysisCriterion;
using analysis::AnalysisError;
using analysis::AnalysisOutputs;
using analysis::AnalysisPath;
using analysis::AnalysisSensitivity;
using analysis::descriptorsOf;
using analysis::JudgementGroup;
using analysis::JudgementMatrix;
using analysis::JudgementPairs;
using analysis::kAnalysisFileVersion;
using analysis::MatrixJudgement;
using analysis::PairJudgement;
using analysis::PersonJudgement;

} // namespace tavimo::cli

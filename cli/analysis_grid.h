#pragma once

// The preference grid of an analysis file's judgements, as the command line names it.

#include "analysis/analysis_grid.h"
#include "cli/analysis.h"

namespace tavimo::cli {

using analysis::buildPreferenceGrid;
using analysis::JudgementGrid;
using analysis::PersonGrid;
using analysis::preferenceMatrix;

} // namespace tavimo::cli

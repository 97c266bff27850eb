/*
 * Defines the per-thread variables through which the dialogs share one analysis, empty or zero at
 * first.
 */
#include "state/analysis_state.h"

namespace tavimo::state {

thread_local std::int16_t criteriaCount = 0;
thread_local std::vector<CriterionRecord> criteriaList;
thread_local core::Matrix prefMatrix;
thread_local core::Vector ahpResult;
thread_local RasterInfo firstRasterInfo;
thread_local std::string outputWorkspacePath;

} // namespace tavimo::state

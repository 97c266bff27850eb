#pragma once

#include "analysis/analysis_file.h"

#include <string>
#include <vector>

namespace tavimo::study {

// Checks the criteria rasters from their headers alone, before any cell is read: each
// opens, is an integer raster (the only kind step 1 of the wizard offers as a criterion)
// unless the criterion standardises its raw values,
// and all lie on one grid. Returns each criterion's layer name, as the embedded GIS names
// a layer read from that file. Throws AnalysisError naming the field, or the two rasters
// and what differs.
std::vector<std::string> checkCriteriaRasters(const analysis::Analysis& analysis);

} // namespace tavimo::study

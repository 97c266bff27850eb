#pragma once

#include "analysis/analysis_file.h"

#include <string>
#include <vector>

namespace tavimo::study {

// What the criteria rasters' headers tell the run.
struct CriteriaRasters {
    // Each criterion's layer name, as the embedded GIS names a layer read from that file.
    std::vector<std::string> layerNames;
    // One for each criterion with more than one band: only band 1 takes part.
    std::vector<std::string> bandNotes;
};

// Checks the criteria rasters from their headers alone, before any cell is read: each
// opens, is an integer raster (the only kind step 1 of the wizard offers as a criterion)
// unless the criterion standardises its raw values,
// and all lie on one grid. Each file is opened once for all of it. Throws AnalysisError
// naming the field, or the two rasters and what differs.
CriteriaRasters checkCriteriaRasters(const analysis::Analysis& analysis);

} // namespace tavimo::study

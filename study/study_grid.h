#pragma once

// The grid every criterion of a study lies on, and so the result: the grid of the raster
// "grid": {"like": FILE} names, or else that of the first criterion given as a plain raster
// (one without "resample"). A study of slopes and distances alone has no such raster and
// must name its grid.

#include "analysis/analysis_file.h"

#include <array>
#include <string>

namespace tavimo::study {

struct StudyGrid {
    int width = 0;
    int height = 0;
    std::array<double, 6> geoTransform{}; // north up: no rotation terms
    std::string spatialReference;         // WKT; empty when the raster has none
    std::string path;                     // the raster it was taken from
    std::string field;                    // "grid.like", "criteria[0].raster"
};

// Throws AnalysisError naming the field when there is no raster to take the grid from, it
// cannot be opened, or its grid is rotated.
StudyGrid studyGridOf(const analysis::Analysis& analysis);

// True when some criterion is to be prepared (a slope, a distance, a resampled raster), so
// that the run needs a study grid before it reads a cell.
bool needsPreparation(const analysis::Analysis& analysis);

} // namespace tavimo::study

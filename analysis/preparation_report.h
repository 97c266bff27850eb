#pragma once

// The report's section on how each criterion was made: for a study whose criteria say how
// their raw values become scores, one line per criterion after the report's other sections,
// so that the result can be traced back to its raw sources. A study without preparation has
// no such section, and its report stays as it was.

#include "analysis/analysis_file.h"

#include <string>

namespace tavimo::analysis {

// Empty when no criterion is standardised, resampled or made from a terrain model or
// features; otherwise, with the report's CR LF line ends:
//
//   [criteria preparation]
//   slope<TAB>dem.tif<TAB>slope in degrees (GDAL DEM processing, Horn, edges computed), bilinear
//       onto the study grid; fuzzy sigmoidal, falling 0 to 30, onto 1 to 5
//   land use<TAB>landuse.tif<TAB>as read
std::string preparationReportSection(const Analysis& analysis);

} // namespace tavimo::analysis

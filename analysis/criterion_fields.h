#pragma once

// A criterion's fields as an analysis file writes them, without its descriptor: where its
// cells come from ("raster", "slope" or "distance", and "resample") and how they are scored
// ("standardise"). tavimo-map keeps them with a criterion layer it made from raw sources, in
// its map document, and Save analysis writes them for that layer, so that `tavimo run` makes
// the layer's cells again from the same sources.

#include "analysis/analysis_file.h"

#include <filesystem>
#include <string>

namespace tavimo::analysis {

// The fields as a JSON object's text, one line. Paths that lie in folder or below it are
// written relative to it; the others, and all of them when folder is empty, as the criterion
// holds them (absolute once read). Every number is written so that it reads back exactly.
std::string criterionFieldsText(const AnalysisCriterion& criterion, const std::filesystem::path& folder = {});

// The same read back by the analysis file's reader, refusals naming the fields as in a file
// ("slope.units"), relative paths resolved from baseFolder; label stands where a file's name
// would. Throws AnalysisError.
AnalysisCriterion parseCriterionFields(const std::string& text, const std::string& label,
                                       const std::filesystem::path& baseFolder);

// True when both texts state one criterion: the same source and options and the same scoring,
// their paths naming the same files however written. A text the reader refuses matches none.
bool sameCriterionFields(const std::string& first, const std::string& second);

// Whether the criterion's cells are made from raw sources or scored ("slope", "distance",
// "resample" or "standardise"), rather than read from its raster as they are.
bool isPrepared(const AnalysisCriterion& criterion);

} // namespace tavimo::analysis

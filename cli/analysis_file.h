#pragma once

#include "cli/analysis.h"

#include <string>

namespace tavimo::cli {

// Reads an analysis file and checks everything that can be checked without opening a
// raster: the JSON itself, every field's presence and type, the number of criteria,
// unique descriptors, judgements that name two different criteria and hold a positive
// number. Throws AnalysisError naming the file and the field.
//
//   {
//     "criteria": [{"descriptor": "slope", "raster": "slope_r.tif"}, ...],
//     "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}, ...]},
//                   or {"matrix": [[1, 3], ["1/3", 1]]},
//     "output": {"raster": "result.tif", "report": "result.txt", "quicklook": "result.png",
//                "options": ["COMPRESS=ZSTD"], "cog": false, "overviews": true}
//   }
Analysis readAnalysisFile(const std::string& fileName);

// The same from the file's text; relative paths are resolved against baseFolder.
Analysis parseAnalysis(const std::string& text, const std::string& fileName, const std::filesystem::path& baseFolder);

} // namespace tavimo::cli

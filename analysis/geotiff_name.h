#pragma once

// Results are GeoTIFFs; a name that promises another format ("x.png") would hold one
// that no program expecting a PNG can read.

#include <optional>
#include <string>

namespace tavimo::analysis {

// Nothing when path ends in .tif or .tiff (any case), else what is wrong with it, naming
// the file and saying what to do.
std::optional<std::string> geoTiffNameProblem(const std::string& path);

} // namespace tavimo::analysis

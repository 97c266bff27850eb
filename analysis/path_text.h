#pragma once

#include <string>

namespace tavimo::analysis {

// A path as an analysis file in folder writes it: relative to folder when it lies inside,
// else as given (and as given when folder is empty).
std::string pathTextFrom(const std::string& folder, const std::string& path);

} // namespace tavimo::analysis

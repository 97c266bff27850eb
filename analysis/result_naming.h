#pragma once

#include <QLocale>

#include <string>
#include <vector>

namespace tavimo::analysis {

// The base name of result layers: the first result of a map is "ahpResult1".
inline constexpr const char* kResultBaseName = "ahpResult";

// base followed by the next free number among layerNames: of every name that contains base
// and is longer than it, the part after its first len(base) characters is read as a number
// in the regional format and rounded (halves to even); the result is base followed by the
// largest such number plus one, or base followed by "1" when there is none above 0. A
// remainder too large to count on is ignored, so the result is never empty.
std::string uniqueLayerName(const std::string& base, const std::vector<std::string>& layerNames, const QLocale& locale);

} // namespace tavimo::analysis

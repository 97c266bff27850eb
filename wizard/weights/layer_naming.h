#pragma once

#include "host/api/application.h"

#include <QLocale>

#include <memory>
#include <string>
#include <vector>

namespace tavimo::wizard {

// base followed by the next free number among layerNames: of every name that contains base
// and is longer than it, the part after its first len(base) characters is read as a number
// in the regional format and rounded (halves to even); the result is base followed by the
// largest such number plus one, or base followed by "1" when there is none above 0. A
// remainder too large to count on is ignored, so the result is never empty.
std::string UniqueLayerName(const std::string& base, const std::vector<std::string>& layerNames,
                            const QLocale& locale);

// UniqueLayerName over the layers of the application's focus map, fetched anew. When the
// map cannot be read, shows "Failed in Creating duplicated layer name:" and the description,
// and gives base itself.
std::string GetUniqueLayerName(const std::string& base,
                               const std::shared_ptr<host::IApplication>& pApp);

} // namespace tavimo::wizard

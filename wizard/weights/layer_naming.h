#pragma once

#include "host/api/application.h"

#include <memory>
#include <string>

namespace tavimo::wizard {

// analysis::UniqueLayerName over the layers of the application's focus map, fetched anew.
// When the map cannot be read, shows "Failed in Creating duplicated layer name:" and the
// description, and gives base itself.
std::string GetUniqueLayerName(const std::string& base, const std::shared_ptr<host::IApplication>& pApp);

} // namespace tavimo::wizard

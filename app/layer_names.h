#pragma once

// tavimo-map keeps the names of the layers of its map unique: the AHP command finds a
// criterion's layer by name, so two layers of one name would read the same cells.

#include "gis/map.h"

#include <string>
#include <vector>

namespace tavimo::app {

// True when a layer of map other than except is named name.
bool layerNameTaken(const gis::Map& map, const std::string& name, const gis::Layer* except = nullptr);

// For layers about to join map, in the order given: each wanted name when neither a layer of
// the map nor an earlier of them has it, else "wanted (2)", "wanted (3)", ...: the first free.
// Time linear in the map's layers and the names (a thousand files of one name added at once
// once took time quadratic in them).
std::vector<std::string> freeLayerNames(const gis::Map& map, const std::vector<std::string>& wanted);

} // namespace tavimo::app

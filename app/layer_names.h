#pragma once

// tavimo-map keeps the names of the layers of its map unique: the AHP command finds a
// criterion's layer by name, so two layers of one name would read the same cells.

#include "gis/map.h"

#include <string>

namespace tavimo::app {

// True when a layer of map other than except is named name.
bool layerNameTaken(const gis::Map& map, const std::string& name, const gis::Layer* except = nullptr);

// wanted when no other layer has it, else "wanted (2)", "wanted (3)", ...: the first free.
std::string freeLayerName(const gis::Map& map, const std::string& wanted, const gis::Layer* except = nullptr);

} // namespace tavimo::app

#pragma once

#include <string>

namespace tavimo::raster {

// The name a desktop GIS gives a layer read from path: the file's base name without
// its extension ("/data/landuse.tif" → "landuse").
std::string layerNameFromPath(const std::string& path);

} // namespace tavimo::raster

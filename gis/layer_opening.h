#pragma once

#include "gis/layer.h"

#include <memory>
#include <string>

namespace tavimo::gis {

// A layer for a file the user picked: a raster layer when GDAL opens it as a raster,
// else a vector layer when OGR opens it. Throws HostError naming the file when neither
// does, so that a failed "add data" adds nothing. (To keep a layer whose file is gone,
// as a saved map does, use RasterLayer::fromFile or VectorLayer::fromFile.)
std::shared_ptr<Layer> openLayer(const std::string& path);

} // namespace tavimo::gis

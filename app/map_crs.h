#pragma once

#include "gis/map.h"

#include <QString>

#include <memory>
#include <vector>

namespace tavimo::app {

// The coordinate system the map is drawn in: that of its bottom layer that has one (the
// data the map was started with). Layers are not reprojected, so a layer in another system
// is drawn where its numbers fall, usually far away from the others. Null when no layer
// has one.
std::shared_ptr<host::ISpatialReference> mapSpatialReference(const gis::Map& map);

// Why layer is not where the map's other layers are ("The coordinate system of this layer,
// ..., differs from the map's, ..."), or empty when it is in the map's system or either
// system is unknown.
QString coordinateSystemWarning(const gis::Map& map, const gis::Layer& layer);

// One status-bar line on those of layers that are in another coordinate system than the
// map, naming them and saying what to do; empty when all agree.
QString coordinateSystemStatus(const gis::Map& map, const std::vector<std::shared_ptr<gis::Layer>>& layers);

} // namespace tavimo::app

#pragma once

// Finding the map layers that can serve as criteria. A usable criterion layer is a
// top-level layer of the map that is a raster layer, reports itself valid, and has an
// integer pixel type (not 9, 10, 11 or 12): "(must be integer)". Layers are identified by
// name: the first layer in map order whose name equals the text exactly.

#include "host/api/map.h"
#include "state/raster_info.h"

#include <QString>

class QListWidget;

namespace tavimo::wizard {

// Fills list with the names of the map's usable layers, in map order, and selects the
// first. Catches every failure itself: shows "Add RasterTypeLayer to ListBox:" and the
// description, keeps the names listed so far and selects nothing.
void ListRasterLayers(QListWidget& list, const host::IMap& map);

// The properties of the first layer named layerName. Fails (HostError) when there is no
// such layer, or when it is not a raster layer.
state::RasterInfo GetRasterInfo(const QString& layerName, const host::IMap& map);

// What keeps candidate off reference's grid, in one sentence for the user, or the empty
// text when the two can be combined: another spatial reference, another size in cells, or
// an extent or cell size that differs by more than the map algebra's tolerance (a fraction
// of a cell, host::kGridTolerance). No-data and pixel type take no part.
QString rasterInfoDifference(const state::RasterInfo& candidate, const state::RasterInfo& reference);

// True when RasterInfoDifference finds a difference. With showMessage, says so in a message
// box first: the fixed two lines, then what differs.
bool CompareRasterInfo(const state::RasterInfo& candidate, const state::RasterInfo& reference, bool showMessage);

// How many raster layers of the map are named layerName.
int rasterLayersNamed(const QString& layerName, const host::IMap& map);

} // namespace tavimo::wizard

#pragma once

#include "raster/raster.h"

#include <QString>

#include <optional>

namespace tavimo::app {

// The status bar's coordinate text, "x 485012.5  y 5566250.0", with as many decimals as
// one screen pixel (unitsPerPixel map units) can tell apart.
QString coordinateText(double x, double y, double unitsPerPixel);

// The status bar's cell text for the selected raster layer: "slope: 4", "soil: NoData",
// or empty when the cursor is outside the raster.
QString cellText(const QString& layerName, const std::optional<raster::CellReading>& cell);

} // namespace tavimo::app

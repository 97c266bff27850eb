#include "app/status_text.h"

#include <algorithm>
#include <cmath>

namespace tavimo::app {

QString coordinateText(double x, double y, double unitsPerPixel)
{
    // One more decimal than the pixel size shows none are invented; at most 8 (degrees
    // at the scale of millimetres).
    int decimals = 0;
    if (std::isfinite(unitsPerPixel) && unitsPerPixel > 0) {
        decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(unitsPerPixel))) + 1, 0, 8);
    }
    return QStringLiteral("x %1  y %2").arg(x, 0, 'f', decimals).arg(y, 0, 'f', decimals);
}

QString cellText(const QString& layerName, const std::optional<raster::CellReading>& cell)
{
    if (!cell) {
        return {};
    }
    if (!cell->value) {
        return QStringLiteral("%1: NoData").arg(layerName);
    }
    // Integer classes read as integers; a float cell with up to 7 significant digits,
    // what a Float32 holds.
    return QStringLiteral("%1: %2").arg(layerName, QString::number(*cell->value, 'g', 7));
}

} // namespace tavimo::app

/*
 * Converts points between map and image coordinates and computes the extents to show. Both
 * conversions measure from the view's top-left corner (xMin, yMax) and flip y, so each undoes the
 * other as long as view and image have a size.
 */
#include "raster/view_transform.h"

#include <algorithm>

namespace tavimo::raster {

MapPoint ViewTransform::toMap(MapPoint pixel) const
{
    return {view.xMin + pixel.x * pixelWidth(), view.yMax - pixel.y * pixelHeight()};
}

MapPoint ViewTransform::toImage(MapPoint map) const
{
    return {(map.x - view.xMin) / pixelWidth(), (view.yMax - map.y) / pixelHeight()};
}

host::Envelope fitToImage(const host::Envelope& extent, int width, int height)
{
    double extentWidth = extent.xMax - extent.xMin;
    double extentHeight = extent.yMax - extent.yMin;
    // Only a point needs a size given here; a line gets its missing side from the aspect ratio
    // below.
    if (extentWidth <= 0 && extentHeight <= 0) {
        extentWidth = extentHeight = 1;
    }
    // Sides below 1 count as 1, which avoids dividing by zero. A 10 × 10 extent on a 200 × 100
    // image has aspect 2 and widens to 20 × 10.
    const double imageAspect = static_cast<double>(std::max(width, 1)) / static_cast<double>(std::max(height, 1));
    // Grow the side that is short for the image's aspect ratio.
    if (extentWidth < extentHeight * imageAspect) {
        extentWidth = extentHeight * imageAspect;
    } else {
        extentHeight = extentWidth / imageAspect;
    }
    const double centreX = (extent.xMin + extent.xMax) / 2;
    const double centreY = (extent.yMin + extent.yMax) / 2;
    return {centreX - extentWidth / 2, centreY - extentHeight / 2, centreX + extentWidth / 2,
            centreY + extentHeight / 2};
}

host::Envelope unite(const host::Envelope& a, const host::Envelope& b)
{
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}

} // namespace tavimo::raster

#pragma once

#include "host/api/raster.h"

namespace tavimo::raster {

// A point in map coordinates, or in image pixels (x to the right, y down, (0, 0) the
// top-left corner of the top-left pixel).
struct MapPoint {
    double x = 0;
    double y = 0;
};

// How a map extent lies on an image of width × height pixels: the extent's top-left
// corner on the image's top-left corner, its bottom-right on the image's bottom-right.
// Pixels are square only when the extent has the image's aspect ratio (see fitToImage).
struct ViewTransform {
    host::Envelope view;
    int width = 0;
    int height = 0;

    double pixelWidth() const { return (view.xMax - view.xMin) / width; }   // map units
    double pixelHeight() const { return (view.yMax - view.yMin) / height; } // map units
    MapPoint toMap(MapPoint pixel) const;
    MapPoint toImage(MapPoint map) const;
};

// The smallest extent around extent, centred on it, with the aspect ratio of a
// width × height image, so that pixels come out square. An empty extent (a point, a
// line) grows to one map unit.
host::Envelope fitToImage(const host::Envelope& extent, int width, int height);

// The smallest extent holding both.
host::Envelope unite(const host::Envelope& a, const host::Envelope& b);

} // namespace tavimo::raster

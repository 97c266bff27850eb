#pragma once

#include "raster/rgba_image.h"
#include "host/api/raster.h"

class OGRGeometry;

namespace tavimo::gis {

// Draws geometry onto image showing view: lines and polygon rings one pixel wide,
// points as 3 × 3 squares, curves through their linear approximation, collections part
// by part. Parts outside the image are clipped, however far away they lie.
void drawOutline(const OGRGeometry& geometry, raster::Rgba color, raster::RgbaImage& image, const host::Envelope& view);

} // namespace tavimo::gis

#pragma once

#include "raster/raster.h"
#include "raster/rgba_image.h"
#include "host/api/renderer.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavimo::raster {

// Draws band `bandNumber` (1-based) of raster onto the part of image that view covers,
// each image pixel taking the cell under its centre (nearest neighbour). Values are
// stretched linearly over colors from range.minimum to range.maximum; no-data and NaN
// cells, and every cell when range is empty, are left transparent. Reads at most one
// image's worth of cells, whatever the raster's size. Throws HostError when the cells
// cannot be read.
void drawStretchedBand(const Raster& raster, int bandNumber, const std::optional<ValueRange>& range,
                       const std::vector<host::RgbColor>& colors, RgbaImage& image, const host::Envelope& view);

// Draws band `bandNumber` of raster as drawStretchedBand does, each cell that is not no-data
// in the colour colourOf gives its value (a transparent colour leaves it out).
void drawBand(const Raster& raster, int bandNumber, RgbaImage& image, const host::Envelope& view,
              const std::function<Rgba(double)>& colourOf);

// The index into a list of `count` colours of value stretched over range: the nearest
// of round((value − min) / (max − min) · (count − 1)), clamped; 0 when max == min.
int stretchIndex(double value, const ValueRange& range, int count);

} // namespace tavimo::raster

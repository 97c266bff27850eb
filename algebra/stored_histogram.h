#pragma once

// A band's histogram kept in the raster's own metadata, as the items GDAL's ERDAS Imagine
// and KEA drivers report (STATISTICS_HISTOMIN, STATISTICS_HISTOMAX, STATISTICS_HISTONUMBINS,
// STATISTICS_HISTOBINVALUES): GeoTIFF keeps them inside the file, so that the histogram
// travels with the result and no side file is written beside it.

#include "algebra/engine.h"

#include <optional>

class GDALRasterBand;

namespace tavimo::algebra {

// Sets the items on the band, to be written when its file is closed. Throws EngineError.
void storeHistogram(GDALRasterBand& band, const ValueHistogram& histogram);

// The band's histogram from these items; empty when they are missing or do not agree.
std::optional<ValueHistogram> storedHistogram(GDALRasterBand& band);

} // namespace tavimo::algebra

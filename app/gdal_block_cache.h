#pragma once

// tavimo-map's share of memory for GDAL's block cache. GDAL keeps every block it decodes
// until its cache is full, 5 % of the machine's memory by default: painting a large raster
// without overviews once (every block of it read to pick the cells under the pixels) held
// over a gigabyte. A viewer needs the blocks of the view only.

#include <cstdint>

namespace tavimo::app {

inline constexpr std::int64_t kViewerBlockCacheBytes = std::int64_t{128} << 20;

// Caps GDAL's block cache at kViewerBlockCacheBytes, unless the user chose a size with
// GDAL_CACHEMAX (in the environment or GDAL's configuration).
void limitGdalBlockCache();

} // namespace tavimo::app

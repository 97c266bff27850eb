#pragma once

// The creation options the engine hands to GDAL for an OutputFormat: the user's, over the
// engine's defaults, checked against the driver before a cell is read.

#include "algebra/engine.h"

#include <string>
#include <utility>
#include <vector>

namespace tavimo::algebra {

using CreationOptions = std::vector<std::pair<std::string, std::string>>; // KEY (upper case), VALUE

struct StoredFormat {
    int tileSize = 256;      // cells a side of the output's square tiles
    CreationOptions geotiff; // for the GeoTIFF the engine writes
    bool overviews = true;
    bool cloudOptimised = false;
    CreationOptions cog; // with cloudOptimised: for the COG driver's copy of that GeoTIFF
};

// Throws EngineError, as checkOutputFormat() does. `threads` is the number of threads the
// engine works on, which GDAL's compression gets too.
StoredFormat storedFormat(const OutputFormat& format, unsigned threads);

// The overview levels of a raster (factors 2, 4, ...), averaged down until the whole raster
// fits one tile, and never smaller than one cell a tile.
int overviewLevels(int width, int height, int tileSize);

} // namespace tavimo::algebra

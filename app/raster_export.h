#pragma once

#include "gis/raster_layer.h"

#include <stdexcept>
#include <string>

namespace tavimo::app {

class ExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saves a copy of the layer's raster (every band, georeference, no-data and statistics)
// as a GeoTIFF at path. The copy is written beside the target under a temporary name and
// takes its place only when complete, so a failed export leaves an old file intact.
// Throws ExportError with GDAL's reason when the layer is invalid, the target is the
// layer's own file, or the copy cannot be written.
void exportRasterAsGeoTiff(const gis::RasterLayer& layer, const std::string& path);

} // namespace tavimo::app

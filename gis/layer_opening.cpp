/*
 * Probes a path once with GDAL to learn what it holds, then lets the matching layer class open it
 * by path. Failures become a HostError, so the caller gets either a layer or an exception.
 */
#include "gis/layer_opening.h"

#include "gis/gdal_support.h"
#include "gis/raster_layer.h"
#include "gis/vector_layer.h"

#include <gdal_priv.h>

namespace tavimo::gis {

std::shared_ptr<Layer> openLayer(const std::string& path)
{
    ensureGdalRegistered();
    {
        QuietGdalErrors quiet;
        GDALDatasetH handle = GDALOpenEx(path.c_str(),
                                         GDAL_OF_RASTER | GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                         nullptr, nullptr, nullptr);
        if (!handle) {
            throw host::HostError("Cannot open " + quoted(path) + " as a raster or as vector data: " +
                                  lastGdalError(path, "GDAL does not recognise it"));
        }
        // Both counts must be read before the handle is closed.
        const bool raster = GDALGetRasterCount(handle) > 0;
        const bool vector = GDALDatasetGetLayerCount(handle) > 0;
        GDALClose(handle);
        if (!raster && !vector) {
            throw host::HostError(quoted(path) + " holds neither raster bands nor vector layers");
        }
        // Raster bands win: a file with both bands and vector layers becomes a raster layer.
        if (!raster) {
            return VectorLayer::fromFile(path);
        }
    }
    auto layer = RasterLayer::fromFile(path);
    // fromFile() reports unreachable data through valid() rather than by throwing, so the problem
    // is turned into an exception here.
    if (!layer->valid()) {
        throw host::HostError(layer->dataProblem());
    }
    return layer;
}

} // namespace tavimo::gis

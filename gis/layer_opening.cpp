/*
 * Turns a path picked by the user into a layer, or throws with a reason. The path is first checked
 * for being a special file, then opened once through GDAL only to learn whether it holds raster
 * bands or vector layers. The layer is then made from the path, not from that probing dataset.
 */
#include "gis/layer_opening.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "gis/raster_layer.h"
#include "gis/vector_layer.h"
#include "input/spoken_text.h"
#include "input/text_file.h"

#include <gdal_priv.h>

namespace tavimo::gis {
namespace {

// The context of this layer's texts in the translations.
constexpr const char* kTexts = "tavimo::gis";

} // namespace

std::shared_ptr<Layer> openLayer(const std::string& path)
{
    if (const auto reason = input::specialFileReason(path)) {
        throw host::HostError(input::spokenText(
            kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "Cannot open %1: %2; a layer's data is a file or a folder"),
            {raster::quoted(path), *reason}));
    }
    gdal::ensureGdalRegistered();
    {
        // Must exist before the open and until the failure text is built, because that text comes
        // from the error recorded while it is alive.
        gdal::QuietGdalErrors quiet;
        const gdal::DatasetHandle dataset = gdal::openDataset(path, GDAL_OF_RASTER | GDAL_OF_VECTOR | GDAL_OF_READONLY |
                                                                        GDAL_OF_VERBOSE_ERROR);
        if (!dataset) {
            throw host::HostError(input::spokenText(
                kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "Cannot open %1 as a raster or as vector data: %2"),
                {raster::quoted(path),
                 gdal::gdalFailureText(path, input::spokenText(kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "GDAL does "
                                                                                                        "not "
                                                                                                        "recognise "
                                                                                                        "it")))}));
        }
        const bool raster = dataset->GetRasterCount() > 0;
        const bool vector = dataset->GetLayerCount() > 0;
        if (!raster && !vector) {
            throw host::HostError(input::spokenText(
                kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "%1 holds neither raster bands nor vector layers"),
                {raster::quoted(path)}));
        }
        // Bands win: a file holding both rasters and vector layers falls through and becomes a
        // raster layer.
        if (!raster) {
            return VectorLayer::fromFile(path);
        }
    }
    auto layer = RasterLayer::fromFile(path);
    // fromFile() does not open anything and reports no failure itself; valid() makes the first
    // attempt, and its reason becomes the exception here.
    if (!layer->valid()) {
        throw host::HostError(layer->dataProblem());
    }
    return layer;
}

} // namespace tavimo::gis

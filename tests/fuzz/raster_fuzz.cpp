// Raster files as a map opens them: whatever GDAL makes of the bytes, the layer either
// says what is wrong or gives its properties, a drawing and the cell under a point, and
// the engine's grid check answers with a message.

#include "algebra/engine.h"
#include "gis/raster_layer.h"
#include "raster/rgba_image.h"
#include "host/api/host_error.h"

#include <cpl_vsi.h>
#include <gdal.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

// A file may declare any size in a few bytes; beyond these the work is GDAL's reading of a
// huge grid or block (which it allocates whole), not ours.
constexpr double kMaximumCells = 1 << 20;
constexpr double kMaximumBlockBytes = 64 << 20;

bool withinLimits(const char* path)
{
    GDALDatasetH dataset = GDALOpenEx(path, GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset) {
        return true; // the layer's own error path
    }
    bool within = static_cast<double>(GDALGetRasterXSize(dataset)) * GDALGetRasterYSize(dataset) <= kMaximumCells;
    for (int band = 1; within && band <= GDALGetRasterCount(dataset); ++band) {
        GDALRasterBandH handle = GDALGetRasterBand(dataset, band);
        int blockWidth = 0;
        int blockHeight = 0;
        GDALGetBlockSize(handle, &blockWidth, &blockHeight);
        within = static_cast<double>(blockWidth) * blockHeight *
                     GDALGetDataTypeSizeBytes(GDALGetRasterDataType(handle)) <=
                 kMaximumBlockBytes;
    }
    GDALClose(dataset);
    return within;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        GDALAllRegister();
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // GDAL's block cache would otherwise grow towards a share of the machine's memory
        // over millions of files and pass the fuzzer's memory limit.
        GDALSetCacheMax64(64 << 20);
        return true;
    }();
    (void)registered;
    const std::string path = "/vsimem/fuzz.tif";
    VSILFILE* file = VSIFileFromMemBuffer(path.c_str(), const_cast<GByte*>(data), static_cast<vsi_l_offset>(size),
                                          FALSE);
    if (!file) {
        return 0;
    }
    VSIFCloseL(file);

    if (withinLimits(path.c_str())) {
        const auto layer = tavimo::gis::RasterLayer::fromFile(path);
        if (layer->valid()) {
            try {
                layer->raster()->properties();
                layer->render(8, 8);
                if (const auto extent = layer->extent()) {
                    layer->readCell((extent->xMin + extent->xMax) / 2, (extent->yMin + extent->yMax) / 2);
                }
                tavimo::algebra::checkAlignment({{"R0", path}, {"R1", path}});
            } catch (const tavimo::host::HostError&) {
            } catch (const tavimo::algebra::EngineError&) {
            }
        }
    }
    VSIUnlink(path.c_str());
    return 0;
}

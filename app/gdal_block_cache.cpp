#include "app/gdal_block_cache.h"

#include <cpl_conv.h>
#include <gdal.h>

namespace tavimo::app {

void limitGdalBlockCache()
{
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) != nullptr) {
        return; // the user's own choice
    }
    GDALSetCacheMax64(kViewerBlockCacheBytes);
}

} // namespace tavimo::app

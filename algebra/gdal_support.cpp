/*
 * Turns GDAL's failures into EngineError: a raster open that yields no handle ends in an exception
 * carrying GDAL's own text, so callers receive a usable dataset or none.
 */
#include "algebra/gdal_support.h"

#include <gdal.h>

namespace tavimo::algebra {

void throwGdalFailure(const std::string& doing, ErrorCategory category, const std::string& path,
                      const std::string& advice)
{
    throw EngineError(doing + ": " + gdal::gdalFailureText(path) + advice, category);
}

DatasetHandle openRaster(const std::string& path, const std::string& doing)
{
    // Cleared first, so that an older error cannot supply the failure text.
    resetGdalError();
    DatasetHandle dataset = gdal::openDataset(path, GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR);
    if (!dataset) {
        throwGdalFailure(doing, ErrorCategory::InputUnreadable, path);
    }
    return dataset;
}

} // namespace tavimo::algebra

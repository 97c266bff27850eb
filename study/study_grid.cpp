/*
 * Finds the raster whose grid a study takes and reads its size, geotransform and spatial reference
 * through GDAL. needsPreparation answers from the analysis alone, without opening a file, while
 * studyGridOf opens the chosen raster and throws when it gives no usable grid.
 */
#include "study/study_grid.h"

#include "gdal/gdal_support.h"
#include "input/printable_text.h"
#include "study/study_language.h"

#include <gdal_priv.h>

namespace tavimo::study {

bool needsPreparation(const analysis::Analysis& analysis)
{
    for (const auto& criterion : analysis.criteria) {
        if (criterion.source != analysis::CriterionSource::Raster || criterion.resample) {
            return true;
        }
    }
    // A named grid counts as well: even when every criterion is a plain raster, the answer is then
    // true.
    return analysis.gridLike.has_value();
}

StudyGrid studyGridOf(const analysis::Analysis& analysis)
{
    // A named grid wins. Otherwise the null test in the loop keeps the first plain raster: with a
    // slope, a resampled raster and two plain ones, the third criterion gives the grid.
    const analysis::AnalysisPath* source = analysis.gridLike ? &*analysis.gridLike : nullptr;
    for (const auto& criterion : analysis.criteria) {
        if (source == nullptr && criterion.source == analysis::CriterionSource::Raster && !criterion.resample) {
            source = &criterion.raster;
        }
    }
    if (source == nullptr) {
        throw analysis::AnalysisError(translated(
            QT_TRANSLATE_NOOP("tavimo::study",
                              "%1: no criterion is a raster as it is, so the study has no grid to lie on; add "
                              "\"grid\": {\"like\": \"FILE\"} with a raster on the grid the result should have"),
            {analysis.fileName}));
    }
    const std::string where = analysis.fileName + ": " + source->field + ": ";
    gdal::ensureGdalRegistered();
    const gdal::QuietGdalErrors quiet;
    const auto dataset = gdal::openDataset(source->path.string(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    if (!dataset) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot open the raster \"%1\": %2"),
                               {input::echoed(source->path.string()), gdal::gdalFailureText(source->path.string())}));
    }
    StudyGrid grid;
    grid.width = dataset->GetRasterXSize();
    grid.height = dataset->GetRasterYSize();
    // The call fills the array, so it must come before the tests of elements 2 and 4, the rotation
    // terms. A raster without a geotransform is refused here too, since the call then does not
    // return CE_None.
    if (dataset->GetGeoTransform(grid.geoTransform.data()) != CE_None || grid.geoTransform[2] != 0 ||
        grid.geoTransform[4] != 0) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                 "\"%1\" has no north-up georeferencing (a geotransform without "
                                                 "rotation); a study grid needs one"),
                               {input::echoed(source->path.string())}));
    }
    if (const OGRSpatialReference* reference = dataset->GetSpatialRef()) {
        // exportToWkt allocates the text for the caller, so it is copied into the grid first and
        // then released with CPLFree.
        char* wkt = nullptr;
        reference->exportToWkt(&wkt);
        grid.spatialReference = wkt ? wkt : "";
        CPLFree(wkt);
    }
    grid.path = source->path.string();
    grid.field = source->field;
    return grid;
}

} // namespace tavimo::study

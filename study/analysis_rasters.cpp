#include "study/analysis_rasters.h"

#include "study/study_language.h"
#include "algebra/engine.h"
#include "raster/layer_name.h"
#include "raster/raster.h"
#include "host/api/raster.h"

#include <gdal_priv.h>

#include <exception>
#include <system_error>

namespace tavimo::study {
namespace {

void checkIntegerRaster(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion)
{
    const auto& raster = criterion.raster;
    const auto where = analysis.fileName + ": " + raster.field + ": ";
    const auto name = "\"" + raster.path.string() + "\"";

    std::error_code error;
    if (!std::filesystem::exists(raster.path, error) && !raster.text.starts_with("/vsi")) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP(
                                   "tavimo::study",
                                   "there is no raster %1 (a relative path starts at the analysis file's folder)"),
                               {name}));
    }
    try {
        const auto opened = raster::Raster::open(raster.path.string());
        // Raw values (metres, degrees) are what a standardised criterion is made from.
        if (!criterion.scoring && host::isNonIntegerPixelType(opened->properties().pixelType)) {
            const char* type = GDALGetDataTypeName(opened->band(1).GetRasterDataType());
            throw analysis::AnalysisError(
                where +
                translated(
                    QT_TRANSLATE_NOOP(
                        "tavimo::study",
                        "%1 holds %2 cells; a criterion must be an integer (classified) raster, reclassify it first"),
                    {name, type}));
        }
    } catch (const analysis::AnalysisError&) {
        throw;
    } catch (const std::exception& failure) {
        throw analysis::AnalysisError(where + failure.what());
    }
}

} // namespace

std::vector<std::string> checkCriteriaRasters(const analysis::Analysis& analysis)
{
    std::vector<std::string> layerNames;
    for (const auto& criterion : analysis.criteria) {
        checkIntegerRaster(analysis, criterion);
        layerNames.push_back(raster::layerNameFromPath(criterion.raster.path.string()));
    }
    // Bound under their descriptors, so that the engine's message names the criteria.
    std::vector<algebra::BoundRaster> rasters;
    for (const auto& criterion : analysis.criteria) {
        rasters.push_back({criterion.descriptor, criterion.raster.path.string()});
    }
    try {
        algebra::checkAlignment(rasters);
    } catch (const algebra::EngineError& error) {
        throw analysis::AnalysisError(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "%1: the criteria rasters do not lie on one grid: %2"),
                       {analysis.fileName, error.what()}));
    }
    return layerNames;
}

} // namespace tavimo::study

/*
 * Opens the raster of each criterion and refuses the analysis with an AnalysisError when one is
 * missing, has an unsuitable cell type or lies off the common grid. The rasters pass through in
 * two stages: each is first checked by itself, then all are described and compared together. The
 * open handles are shared by both stages and by the band notes, matched to the criteria by index.
 * The caller gets back layer names and notes, while the handles held here are released on return.
 */
#include "study/analysis_rasters.h"

#include "study/study_language.h"
#include "algebra/engine.h"
#include "algebra/grid_alignment.h"
#include "algebra/input_raster.h"
#include "gdal/gdal_support.h"
#include "input/printable_text.h"
#include "raster/layer_name.h"
#include "raster/raster.h"
#include "host/api/raster.h"

#include <gdal_priv.h>

#include <exception>
#include <memory>
#include <system_error>

namespace tavimo::study {
namespace {

// The criterion's raster, open.
std::shared_ptr<raster::Raster> checkIntegerRaster(const analysis::Analysis& analysis,
                                                   const analysis::AnalysisCriterion& criterion)
{
    const auto& raster = criterion.raster;
    const auto where = analysis.fileName + ": " + raster.field + ": ";
    const auto name = "\"" + raster.path.string() + "\"";

    std::error_code error;
    // GDAL's virtual paths (/vsizip/, /vsicurl/ and the like) are unknown to the file system, so a
    // name written that way skips this test and is left to the open below. The error code keeps
    // exists() from throwing its own exception without the field's name.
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
        return opened;
    } catch (const analysis::AnalysisError&) {
        // Already begins with the file and field; the next handler would put them in front a
        // second time.
        throw;
    } catch (const std::exception& failure) {
        throw analysis::AnalysisError(where + failure.what());
    }
}

} // namespace

CriteriaRasters checkCriteriaRasters(const analysis::Analysis& analysis)
{
    CriteriaRasters checked;
    std::vector<std::shared_ptr<raster::Raster>> opened;
    for (const auto& criterion : analysis.criteria) {
        // One entry per criterion, in order: the loops below rely on opened[k] belonging to
        // criteria[k].
        opened.push_back(checkIntegerRaster(analysis, criterion));
        checked.layerNames.push_back(raster::layerNameFromPath(criterion.raster.path.string()));
    }
    // Described under their descriptors, so that the engine's message names the criteria.
    std::vector<algebra::InputRaster> described;
    try {
        const gdal::QuietGdalErrors quiet;
        for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
            const auto& criterion = analysis.criteria[k];
            described.push_back(
                algebra::describeDataset(opened[k]->dataset(), {criterion.descriptor, criterion.raster.path.string()}));
        }
        algebra::checkSameGrid(described);
    } catch (const algebra::EngineError& error) {
        throw analysis::AnalysisError(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "%1: the criteria rasters do not lie on one grid: %2"),
                       {analysis.fileName, error.what()}));
    }
    for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
        const auto& criterion = analysis.criteria[k];
        // A raster of 3 bands gives a note "band 1 of 3", one of a single band gives none, so
        // bandNotes can be shorter than layerNames and must not be indexed by criterion.
        if (const int bands = opened[k]->bandCount(); bands > 1) {
            checked.bandNotes.push_back(
                translated(QT_TRANSLATE_NOOP("tavimo::study", "%1: %2: band 1 of %3 of \"%4\" is used"),
                           {analysis.fileName, criterion.raster.field, std::to_string(bands),
                            input::echoed(criterion.raster.path.string())}));
        }
    }
    return checked;
}

} // namespace tavimo::study

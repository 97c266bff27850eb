/*
 * Opens the criteria one by one and stops at the first that is missing, unreadable, without bands
 * or not of integer cells. Once each has passed alone, the engine compares their grids, and its
 * refusal leaves here as an AnalysisError like the others.
 */
#include "cli/analysis_rasters.h"

#include "gis/algebra/engine.h"

#include <gdal.h>
#include <cpl_error.h>

#include <memory>
#include <system_error>

namespace tavimo::cli {
namespace {

struct DatasetCloser {
    // Runs on return and on throw alike, but not for a null handle, so a failed open closes
    // nothing.
    void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, DatasetCloser>;

void checkIntegerRaster(const Analysis& analysis, const AnalysisCriterion& criterion)
{
    const auto& raster = criterion.raster;
    const auto where = analysis.fileName + ": " + raster.field + ": ";
    const auto name = "\"" + raster.path.string() + "\"";

    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined counts as missing. GDAL's /vsi names are not on the disk and go straight to the
    // open.
    std::error_code error;
    if (!std::filesystem::exists(raster.path, error) && !raster.text.starts_with("/vsi")) {
        throw AnalysisError(where + "there is no raster " + name +
                            " (relative paths start at the analysis file's folder)");
    }
    // Clears earlier errors, so that the reason quoted after a failed open belongs to this raster.
    CPLErrorReset();
    Dataset dataset(GDALOpenEx(raster.path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                               nullptr, nullptr, nullptr));
    if (!dataset) {
        const std::string reason = CPLGetLastErrorMsg();
        throw AnalysisError(where + "cannot read " + name + " as a raster" +
                            (reason.empty() ? std::string() : ": " + reason));
    }
    if (GDALGetRasterCount(dataset.get()) < 1) {
        throw AnalysisError(where + name + " holds no raster band");
    }
    // Band 1 alone decides: Byte passes, Float32 fails the first test, CInt16 passes that one and
    // fails the second.
    const GDALDataType type = GDALGetRasterDataType(GDALGetRasterBand(dataset.get(), 1));
    // Complex integers count as complex, 64-bit integers as integers, as in step 1.
    if (!GDALDataTypeIsInteger(type) || GDALDataTypeIsComplex(type)) {
        throw AnalysisError(where + name + " holds " + GDALGetDataTypeName(type) +
                            " cells; a criterion must be an integer (classified) raster, reclassify it first");
    }
}

} // namespace

void checkCriteriaRasters(const Analysis& analysis)
{
    // Without registered drivers every open below would fail; calling it again does no harm.
    GDALAllRegister();
    for (const auto& criterion : analysis.criteria) {
        checkIntegerRaster(analysis, criterion);
    }
    // The rasters are named by their criteria, so that the engine's message points at them.
    std::vector<gis::algebra::BoundRaster> rasters;
    for (const auto& criterion : analysis.criteria) {
        rasters.push_back({criterion.descriptor, criterion.raster.path.string()});
    }
    try {
        gis::algebra::checkAlignment(rasters);
    } catch (const gis::algebra::EngineError& error) {
        throw AnalysisError(analysis.fileName + ": the criteria rasters do not lie on one grid: " +
                            error.what());
    }
}

} // namespace tavimo::cli

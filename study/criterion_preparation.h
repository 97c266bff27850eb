#pragma once

// Criteria made from raw sources, GDAL doing the geometry: a raster on another grid or
// coordinate system warped onto the study grid ("resample"), the slope of a terrain model
// (GDAL's DEM processing, Horn's method, edges computed, on the model's own grid, then
// warped), the distance to features (burnt onto the study grid with every cell they touch,
// then GDAL's proximity in georeferenced units from cell centres). Each prepared criterion
// is then read like any raster on the study grid; what is cell-wise (the scores) happens in
// the pass that builds the result.

#include "algebra/engine.h"
#include "analysis/analysis_file.h"
#include "study/study_grid.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavimo::study {

// The files of the prepared criteria, in a hidden folder beside the result (on the same disk,
// not in memory), removed with this object. The folder stays locked while its run lives; the
// folders of runs that died there (a crash, kill -9) are removed on the way and listed.
class PreparedCriteria {
public:
    explicit PreparedCriteria(const std::filesystem::path& besideFolder);
    ~PreparedCriteria();
    PreparedCriteria(const PreparedCriteria&) = delete;
    PreparedCriteria& operator=(const PreparedCriteria&) = delete;

    std::string file(const std::string& name) const;
    // The folders of dead runs that were removed on the way.
    const std::vector<std::string>& leftoversRemoved() const { return m_leftovers; }

private:
    std::filesystem::path m_folder;
    int m_besideFd = -1;
    int m_folderFd = -1;
    std::string m_folderName;
    std::vector<std::string> m_leftovers;
};

// Metres per degree at a latitude on the WGS 84 ellipsoid, for the slope of a terrain model
// in geographic coordinates: the geometric mean of a degree along the meridian and a degree
// along the parallel, so that GDAL's one horizontal scale errs alike (by at most the square
// root of the ratio of the two) east-west and north-south.
double metresPerDegree(double latitude);

// Prepares every criterion that is no plain raster on the study grid and points its
// raster.path at the prepared file (raster.text and raster.field stay as written, for
// messages and the report). Checks that the plain rasters lie on the study grid. Throws
// AnalysisError naming the field, with GDAL's reason where it gave one. progress hears of
// GDAL's slope, burning and proximity steps (0..1 over all criteria); when it returns false
// GDAL stops and EngineCancelled is thrown.
std::shared_ptr<PreparedCriteria> prepareCriteria(analysis::Analysis& analysis, const StudyGrid& grid,
                                                  const algebra::ProgressCallback& progress = {});

} // namespace tavimo::study

#pragma once

// A criterion layer made from one raw source, as tavimo-map's "Prepare criterion..." makes it:
// the raw values on the study grid (the raster's own cells, the slope of a terrain model, the
// distance to features), made by the study's own preparation (criterion_preparation.h); their
// histogram and the scoring curve over it, for the preview; and the scores written as an
// integer raster by the map algebra expression the study fuses into its pass, rounded to
// whole numbers, so that a study made from the same sources gives the same cells.

#include "algebra/engine.h"
#include "analysis/analysis_file.h"
#include "study/criterion_preparation.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavimo::study {

// The raw values of one criterion on the study grid, in a hidden folder removed with this
// object. The criterion's "standardise" plays no part here.
class RawCriterionValues {
public:
    // criterion: its source ("raster", "slope" or "distance") and options, its raster.field
    // naming it in messages ("slope.dem"); gridRaster: the raster whose grid the values lie on
    // (for a raster or a terrain model usually itself); scratchFolder: where the hidden folder
    // goes; label names the criterion in messages. progress hears of GDAL's steps; a false
    // from it stops them (EngineCancelled). Throws AnalysisError.
    RawCriterionValues(analysis::AnalysisCriterion criterion, const std::string& gridRaster,
                       const std::filesystem::path& scratchFolder, const std::string& label,
                       const algebra::ProgressCallback& progress = {});

    // The raster of the raw values: the source itself for a raster on its own grid.
    const std::string& file() const { return m_file; }
    const analysis::AnalysisCriterion& criterion() const { return m_criterion; }
    const std::string& gridRaster() const { return m_gridRaster; }
    // A file of the hidden folder, for work that follows from these values.
    std::string scratchFile(const std::string& name) const { return m_prepared->file(name); }

    // GDAL's histogram of the values (no-data left out) in `buckets` equal buckets from the
    // lowest to the highest value; empty counts when every cell is no-data.
    algebra::ValueHistogram histogram(int buckets) const;

private:
    analysis::AnalysisCriterion m_criterion;
    std::string m_gridRaster;
    std::shared_ptr<PreparedCriteria> m_prepared;
    std::string m_file;
};

// The scores at the values x, as the study's pass computes them (the same expression, the
// same code), no-data as NaN. Throws AnalysisError when the scoring cannot be computed (control
// points that do not ascend), naming scoring.field.
std::vector<double> scoresAt(const analysis::CriterionScoring& scoring, const std::vector<double>& x,
                             const std::string& label);

// How whole scores are stored: the smallest GDAL integer type holding the scoring's scale
// with a no-data value beyond it (Byte with 255, Int16 with -32768, Int32 with its lowest).
struct ScoreStorage {
    enum class Type { Byte, Int16, Int32 };
    Type type = Type::Byte;
    std::int64_t noData = 255;
};

// Throws AnalysisError, naming scoring.field, when the scores lie beyond what Int32 holds.
ScoreStorage scoreStorageOf(const analysis::CriterionScoring& scoring, const std::string& label);

// Writes the scores of values, rounded to whole numbers (scoring.round is set on the way), as
// a tiled GeoTIFF of the ScoreStorage type at path, on the values' grid exactly. An existing
// file is refused unless overwrite, and replaced only once the new one is complete; nothing is
// left behind on failure or cancel. progress: the fraction done; false cancels
// (EngineCancelled). Throws AnalysisError, EngineError or files::FileError.
void writeScoreRaster(const RawCriterionValues& values, analysis::CriterionScoring scoring, const std::string& path,
                      bool overwrite, const algebra::ProgressCallback& progress = {});

} // namespace tavimo::study

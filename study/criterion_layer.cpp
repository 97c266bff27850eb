/*
 * Prepares one criterion outside a full study and scores it with the study's own code. The
 * constructor runs prepareCriteria on an analysis of one criterion, and the file it yields feeds
 * both the histogram and writeScoreRaster. scoresAt and writeScoreRaster build their scores from
 * the same scoringExpression over [R0], though only the writer forces rounding. Writing takes two
 * passes: the engine computes the scores into the hidden folder, then GDAL's warper stores them as
 * integers under a staged name that is committed last. The hidden folder belongs to the
 * RawCriterionValues, which must therefore outlive any use of its files.
 */
#include "study/criterion_layer.h"

#include "algebra/compiled_expression.h"
#include "algebra/expression_parser.h"
#include "analysis/criterion_scoring.h"
#include "files/staged_file.h"
#include "gdal/argument_list.h"
#include "gdal/gdal_support.h"
#include "input/printable_text.h"
#include "study/analysis_file.h"
#include "study/analysis_run.h"
#include "study/study_grid.h"
#include "study/study_language.h"

#include <gdal_priv.h>
#include <gdal_utils.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavimo::study {
namespace {

[[noreturn]] void refuse(const std::string& label, const std::string& fault)
{
    // The exception carries the fault twice, with the label in front and alone.
    throw analysis::AnalysisError(label + ": " + fault, fault);
}

const char* gdalTypeName(ScoreStorage::Type type)
{
    switch (type) {
    case ScoreStorage::Type::Byte:
        return "Byte";
    case ScoreStorage::Type::Int16:
        return "Int16";
    case ScoreStorage::Type::Int32:
        break;
    }
    return "Int32";
}

} // namespace

RawCriterionValues::RawCriterionValues(analysis::AnalysisCriterion criterion, const std::string& gridRaster,
                                       const std::filesystem::path& scratchFolder, const std::string& label,
                                       const algebra::ProgressCallback& progress)
    : m_criterion(std::move(criterion)),
      m_gridRaster(gridRaster)
{
    analysis::Analysis analysis;
    analysis.fileName = label;
    analysis.criteria = {m_criterion};
    // Without its scoring the criterion is prepared as raw values. The change is made to the copy,
    // so criterion() still returns the scoring it was given.
    analysis.criteria[0].scoring.reset();
    // The grid is named outright instead of being taken from the criterion, whose source may be
    // features with no cells of their own.
    analysis.gridLike = analysis::AnalysisPath{"grid", gridRaster, gridRaster};
    // Only its folder counts: the prepared files go into a hidden folder there.
    analysis.outputs.raster.path = scratchFolder / "criterion.tif";
    const StudyGrid grid = studyGridOf(analysis);
    m_prepared = prepareCriteria(analysis, grid, progress);
    // Read only after prepareCriteria, which points the path at the file it made. A raster that
    // needed no preparation keeps its own path.
    m_file = analysis.criteria[0].raster.path.string();
}

algebra::ValueHistogram RawCriterionValues::histogram(int buckets) const
{
    gdal::ensureGdalRegistered();
    const gdal::QuietGdalErrors quiet;
    algebra::ValueHistogram histogram;
    const auto dataset = gdal::openDataset(m_file, GDAL_OF_RASTER | GDAL_OF_READONLY);
    // A file that does not open, or fewer than one bucket, gives an empty histogram and no
    // exception.
    if (!dataset || buckets < 1) {
        return histogram;
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    double range[2] = {0, 0};
    // TRUE lets GDAL take an approximate range from an overview or a sample, which keeps a large
    // raster quick. Cells beyond that range are still counted below, in the end buckets.
    if (band->ComputeRasterMinMax(TRUE, range) != CE_None || !std::isfinite(range[0]) || !std::isfinite(range[1])) {
        return histogram; // every cell no-data
    }
    histogram.low = range[0];
    // Equal buckets need a width above zero: a raster that holds 7 in each cell gets the range 7
    // to 8.
    histogram.high = range[1] > range[0] ? range[1] : range[0] + 1;
    std::vector<GUIntBig> counts(static_cast<std::size_t>(buckets));
    // Out of range included: GDAL's last bucket ends before the highest value, which it
    // then counts there.
    if (band->GetHistogram(histogram.low, histogram.high, buckets, counts.data(), TRUE, TRUE, GDALDummyProgress,
                           nullptr) != CE_None) {
        return {};
    }
    histogram.counts.assign(counts.begin(), counts.end());
    return histogram;
}

std::vector<double> scoresAt(const analysis::CriterionScoring& scoring, const std::vector<double>& x,
                             const std::string& label)
{
    checkScoring(scoring, label);
    const auto program = algebra::CompiledExpression::compile(
        *algebra::parseExpression(analysis::scoringExpression(scoring, "[R0]")), {"R0"});
    algebra::EvaluationScratch scratch(program);
    const double noData = -std::numeric_limits<double>::max();
    std::vector<double> cells = x;
    // The evaluator is told of no-data by a value, so NaN inputs are swapped for the lowest
    // double, which is then declared as the input's no-data.
    std::replace_if(
        cells.begin(), cells.end(), [](double value) { return std::isnan(value); }, noData);
    const algebra::InputCells input{cells.data(), algebra::CellType::Float64, algebra::BandNoData::ofReal(noData)};
    std::vector<float> scores(cells.size());
    // The cells go through in chunks of at most kChunkCells, and the last takes what is left: with
    // chunks of 4, ten values would go as 4, 4 and 2.
    for (std::size_t first = 0; first < cells.size(); first += algebra::kChunkCells) {
        program.evaluate(&input, first, std::min(algebra::kChunkCells, cells.size() - first), scores.data(), scratch);
    }
    std::vector<double> result;
    for (const float score : scores) {
        result.push_back(score == algebra::kOutputNoDataCell ? std::nan("") : static_cast<double>(score));
    }
    return result;
}

ScoreStorage scoreStorageOf(const analysis::CriterionScoring& scoring, const std::string& label)
{
    analysis::CriterionScoring whole = scoring;
    // The scale is measured with rounding on, as writeScoreRaster stores the scores, so the type
    // is chosen for the whole numbers that will be written.
    whole.round = true;
    const auto [first, second] = analysis::scoringScale(whole);
    if (std::isnan(first)) {
        return {}; // every score no-data
    }
    const double low = std::min(first, second);
    const double high = std::max(first, second);
    // The top value is kept for no-data, so 0 to 254 fits a Byte, while 0 to 255 or -1 to 100 goes
    // on to Int16.
    if (low >= 0 && high <= 254) {
        return {ScoreStorage::Type::Byte, 255};
    }
    if (low >= -32767 && high <= 32767) {
        return {ScoreStorage::Type::Int16, -32768};
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    // The lowest Int32 is the no-data value, hence the strict comparison on that side. A double
    // holds each Int32 exactly, so the limits compare without rounding.
    if (low > kLowest && high <= std::numeric_limits<std::int32_t>::max()) {
        return {ScoreStorage::Type::Int32, std::numeric_limits<std::int32_t>::min()};
    }
    refuse(label, translated(QT_TRANSLATE_NOOP("tavimo::study",
                                               "field \"%1\" gives scores from %2 to %3, beyond what an integer "
                                               "raster holds; choose scores between -2147483647 and 2147483647"),
                             {scoring.field, batchNumberText(low), batchNumberText(high)}));
}

void writeScoreRaster(const RawCriterionValues& values, analysis::CriterionScoring scoring, const std::string& path,
                      bool overwrite, const algebra::ProgressCallback& progress)
{
    // Set before the storage is chosen and the expression built, so that both see the rounded
    // scoring.
    scoring.round = true;
    const std::string label = values.criterion().raster.field;
    checkScoring(scoring, label);
    const ScoreStorage storage = scoreStorageOf(scoring, label);
    files::StagedFile staged(path, overwrite ? files::Existing::Replace : files::Existing::Refuse);

    // The scores as the study's pass computes them, into the hidden folder, then stored as
    // whole numbers by GDAL's warper with the integer type's no-data: a copy cell for cell,
    // since the grid does not change. The working type is given: left to itself, the warper
    // works in the integer type and takes the Float32 no-data for a value clamped to 0.
    algebra::OutputTarget scores;
    scores.path = values.scratchFile("scores.tif");
    // Several scorings can be written from the same raw values, each over the last one's scratch
    // file.
    scores.overwrite = true;
    scores.format.overviews = false;
    scores.format.creationOptions = {"COMPRESS=NONE"};
    algebra::ExecuteOptions options;
    // The engine's pass fills the first nine tenths of the progress: half done is reported as
    // 0.45.
    options.progress = [&progress](double fraction) { return !progress || progress(fraction * 0.9); };
    algebra::execute(analysis::scoringExpression(scoring, "[R0]"), {{"R0", values.file()}}, scores, options);

    gdal::ensureGdalRegistered();
    const gdal::QuietGdalErrors quiet;
    const auto source = gdal::openDataset(scores.path, GDAL_OF_RASTER | GDAL_OF_READONLY);
    double transform[6];
    if (!source || source->GetGeoTransform(transform) != CE_None) {
        throw algebra::EngineError(gdal::gdalFailureText(scores.path), algebra::ErrorCategory::InputUnreadable);
    }
    gdal::ArgumentList arguments({"-of", "GTiff", "-ot", gdalTypeName(storage.type), "-wt", "Float64", "-r", "near",
                                  "-srcnodata", batchNumberText(algebra::kOutputNoData), "-dstnodata",
                                  std::to_string(storage.noData), "-co", "TILED=YES", "-co", "COMPRESS=DEFLATE", "-co",
                                  "BIGTIFF=IF_SAFER"});
    GDALWarpAppOptions* warpOptions = GDALWarpAppOptionsNew(arguments.data(), nullptr);
    struct Progress {
        const algebra::ProgressCallback& callback;
        static int CPL_STDCALL report(double fraction, const char*, void* data)
        {
            const auto& callback = static_cast<Progress*>(data)->callback;
            // The warp fills the last tenth: half done is reported as 0.95. FALSE makes GDAL stop
            // with CPLE_UserInterrupt, which is how a cancel is recognised below.
            return !callback || callback(0.9 + 0.1 * std::clamp(fraction, 0.0, 1.0)) ? TRUE : FALSE;
        }
    } stored{progress};
    GDALWarpAppOptionsSetProgress(warpOptions, Progress::report, &stored);
    GDALDatasetH sources[] = {GDALDataset::ToHandle(source.get())};
    int usageError = 0;
    // Clears what earlier calls left, so that the error number read after the warp belongs to the
    // warp.
    gdal::resetGdalError();
    GDALDatasetH written = GDALWarp(staged.path().c_str(), nullptr, 1, sources, warpOptions, &usageError);
    GDALWarpAppOptionsFree(warpOptions);
    if (written == nullptr) {
        if (CPLGetLastErrorNo() == CPLE_UserInterrupt) {
            throw algebra::EngineCancelled(
                translated(QT_TRANSLATE_NOOP("tavimo::study", "The scores were not written: cancelled.")));
        }
        throw algebra::EngineError(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot write the scores to \"%1\": %2"),
                       {input::echoed(path), gdal::gdalFailureText(staged.path())}),
            algebra::ErrorCategory::OutputUnwritable);
    }
    // The warper works out its own geotransform from the extent; the grid's is kept exactly.
    GDALDataset::FromHandle(written)->SetGeoTransform(transform);
    // Cleared again, since GDALClose is judged here only by the error it leaves behind.
    gdal::resetGdalError();
    GDALClose(written); // writes what is left: a full disk shows here
    if (CPLGetLastErrorType() >= CE_Failure) {
        throw algebra::EngineError(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot write the scores to \"%1\": %2"),
                       {input::echoed(path), gdal::gdalFailureText(staged.path())}),
            algebra::ErrorCategory::OutputUnwritable);
    }
    // Reached only after a close without error; each failure above throws before the new file can
    // take the place of an old one.
    staged.commit();
}

} // namespace tavimo::study

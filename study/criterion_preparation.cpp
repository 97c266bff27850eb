/*
 * Gives the criteria that need it a raster on the study grid and points their raster.path at the
 * result. prepareCriteria checks the plain rasters, makes a locked hidden folder beside the
 * output, then takes the criteria in order: slopes through gdaldem, distances through a burnt
 * raster, resampled rasters through a warp. The warps are virtual rasters that read their source
 * later, so the returned PreparedCriteria has to live until the run has read them; its destructor
 * deletes the folder. Progress travels through the thread-local t_step, set only while
 * prepareCriteria works, and failPreparing asks it whether a failure was really a cancel.
 */
#include "study/criterion_preparation.h"

#include "algebra/engine.h"
#include "files/locked_folder.h"
#include "files/stage_hook.h"
#include "files/staged_file.h"
#include "gdal/feature_condition.h"
#include "gdal/argument_list.h"
#include "gdal/gdal_support.h"
#include "input/printable_text.h"
#include "study/study_language.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <system_error>
#include <vector>

namespace tavimo::study {
namespace {

// The shortest text that reads back to the same double, for GDAL's options.
std::string exactText(double value)
{
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so to_chars has room. It writes no closing null, so the length comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The geometries of the layer's features that meet condition, in a layer of their own in
// memory with the layer's spatial reference; empty when GDAL cannot make it.
gdal::DatasetHandle selectedFeatures(OGRLayer& layer, const gdal::FeatureCondition& condition)
{
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("Memory");
    gdal::DatasetHandle selection(memory ? memory->Create("", 0, 0, 0, GDT_Unknown, nullptr) : nullptr);
    // wkbUnknown lets the layer take points, lines and polygons alike. It gets no fields, since
    // only the geometries are burnt later.
    OGRLayer* selected = selection ? selection->CreateLayer(layer.GetName(), layer.GetSpatialRef(), wkbUnknown, nullptr)
                                   : nullptr;
    if (selected == nullptr) {
        return {};
    }
    // Starts again from the first feature, wherever an earlier read of the layer stopped.
    layer.ResetReading();
    for (auto& feature : layer) {
        // A feature without a geometry has no place to measure a distance to, so it is left out
        // whatever the condition says.
        if (feature->GetGeometryRef() == nullptr || !condition.matches(*feature)) {
            continue;
        }
        OGRFeature copy(selected->GetLayerDefn());
        copy.SetGeometry(feature->GetGeometryRef());
        // One failed copy gives up the whole selection: with a feature missing, the distances
        // around it would come out too long without a word.
        if (selected->CreateFeature(&copy) != OGRERR_NONE) {
            return {};
        }
    }
    return selection;
}

// GDAL's progress of one step of one criterion, as a fraction of the whole preparation; a
// step GDAL stopped because the caller asked is a cancel, not a failure.
class StepProgress {
public:
    // At least one criterion is counted, so that enter never divides by zero. The callback is kept
    // by reference and has to outlive this object.
    StepProgress(const algebra::ProgressCallback& callback, std::size_t criteria)
        : m_callback(callback),
          m_criteria(static_cast<double>(std::max<std::size_t>(criteria, 1)))
    {
    }

    // The part of criterion k from `from` to `to` (0..1 of that criterion).
    void enter(std::size_t k, double from, double to)
    {
        // With four criteria, the part from 0.2 to 1 of criterion 1 covers 0.3 to 0.5 of the
        // whole.
        m_from = (static_cast<double>(k) + from) / m_criteria;
        m_to = (static_cast<double>(k) + to) / m_criteria;
    }

    static int CPL_STDCALL report(double fraction, const char*, void* data)
    {
        // GDAL hands back the pointer it was given with the callback. It is used without a null
        // check, so a StepProgress must be in force when a step starts.
        auto* self = static_cast<StepProgress*>(data);
        if (!self->m_callback) {
            return TRUE;
        }
        // GDAL's fraction is clamped, then laid over the range set by enter, so the caller's
        // progress does not leave that range.
        if (!self->m_callback(self->m_from + (self->m_to - self->m_from) * std::clamp(fraction, 0.0, 1.0))) {
            // Noted here because GDAL afterwards reports only that the step failed. The flag is
            // not cleared again, so a later failure in the same preparation also counts as the
            // cancel.
            self->m_cancelled = true;
            return FALSE;
        }
        return TRUE;
    }

    bool cancelled() const { return m_cancelled; }

private:
    const algebra::ProgressCallback& m_callback;
    double m_criteria;
    double m_from = 0;
    double m_to = 1;
    bool m_cancelled = false;
};

// The step in progress, so that a failure after the caller's cancel is said as a cancel.
thread_local StepProgress* t_step = nullptr;
// The index of the criterion being prepared, for a step such as distanceRaster that divides its
// criterion's share of the progress.
thread_local std::size_t t_stepCriterion = 0;

// A failure of a criterion's preparation, with GDAL's reason.
[[noreturn]] void failPreparing(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                                const std::string& what)
{
    // Asked before the message is used: a step stopped by the caller fails like any other, and
    // would otherwise be reported as a fault of the criterion.
    if (t_step != nullptr && t_step->cancelled()) {
        throw algebra::EngineCancelled(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "The preparation of the criteria was cancelled.")));
    }
    throw analysis::AnalysisError(analysis.fileName + ": " + criterion.raster.field + ": " + what);
}

std::string gdalReason(const analysis::AnalysisCriterion& criterion)
{
    return gdal::gdalFailureText(criterion.raster.path.string());
}

// A prepared raster is finished only once GDAL has closed it: a full disk often shows only
// then, for the tiles it kept in its cache, and the run would read a file of empty tiles.
void closePrepared(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                   GDALDatasetH prepared, const std::string& path)
{
    if (const auto failure = gdal::closeDataset(prepared)) {
        // Two steps up from the file: out/.tavimo-criteria-x/criterion0.vrt gives out, the folder
        // the user chose, instead of the hidden one. With a relative path the result can be empty,
        // which is shown as a full stop.
        const std::string folder = std::filesystem::path(path).parent_path().parent_path().string();
        // A failure of the disk, not of the analysis file: the run failed rather than was refused.
        throw algebra::EngineError(
            analysis.fileName + ": " + criterion.raster.field + ": " +
                translated(QT_TRANSLATE_NOOP("tavimo::study",
                                             "GDAL could not write its prepared raster (%1); free some space "
                                             "on the disk holding \"%2\", or choose another output folder"),
                           {*failure, input::echoed(folder.empty() ? std::string(".") : folder)}),
            algebra::ErrorCategory::OutputUnwritable);
    }
}

void closePrepared(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                   gdal::DatasetHandle& prepared, const std::string& path)
{
    // release() gives up ownership first, so the handle does not close the dataset a second time.
    closePrepared(analysis, criterion, GDALDataset::ToHandle(prepared.release()), path);
}

gdal::DatasetHandle openRaster(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion)
{
    // Cleared so that the reason given on failure comes from this open and not from an earlier
    // call.
    gdal::resetGdalError();
    auto dataset = gdal::openDataset(criterion.raster.path.string(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    if (!dataset) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot open the raster \"%1\": %2"),
                                 {input::echoed(criterion.raster.path.string()), gdalReason(criterion)}));
    }
    return dataset;
}

bool liesOnGrid(GDALDataset& dataset, const StudyGrid& grid)
{
    double transform[6];
    // A raster without a geotransform has no known place, so it does not count as lying on the
    // grid, even at the right size.
    if (dataset.GetRasterXSize() != grid.width || dataset.GetRasterYSize() != grid.height ||
        dataset.GetGeoTransform(transform) != CE_None) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        // Compared exactly, with no tolerance: a raster that is off by the last digit is warped
        // instead of being read as it stands.
        if (transform[i] != grid.geoTransform[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    OGRSpatialReference studyReference;
    const OGRSpatialReference* reference = dataset.GetSpatialRef();
    // Two missing spatial references agree; one missing against one present does not.
    if (grid.spatialReference.empty() || reference == nullptr) {
        return grid.spatialReference.empty() && reference == nullptr;
    }
    studyReference.importFromWkt(grid.spatialReference.c_str());
    // IsSame compares what the references mean, so two different spellings of one WKT still match.
    return reference->IsSame(&studyReference) != 0;
}

// gdalwarp onto the study grid, into a virtual raster that warps as it is read: nothing is
// written but the VRT's few lines.
std::string warpOntoGrid(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                         GDALDataset& source, const std::string& method, const StudyGrid& grid,
                         const std::string& target)
{
    const auto& t = grid.geoTransform;
    const double xmin = t[0];
    // The extent follows from the origin, the cell size and the cell count. With a top of 1000, a
    // cell height of -10 and 50 rows, ymin is 500. The rotation terms t[2] and t[4] play no part.
    const double xmax = t[0] + t[1] * grid.width;
    const double ymax = t[3];
    const double ymin = t[3] + t[5] * grid.height;
    // Giving both the extent and the size fixes the cells to those of the grid; with the extent
    // alone, gdalwarp would choose its own resolution.
    std::vector<std::string> arguments = {"-of",
                                          "VRT",
                                          "-r",
                                          method,
                                          "-te",
                                          exactText(xmin),
                                          exactText(ymin),
                                          exactText(xmax),
                                          exactText(ymax),
                                          "-ts",
                                          std::to_string(grid.width),
                                          std::to_string(grid.height)};
    // Without a reference on the grid no target is named, and gdalwarp keeps the source's.
    if (!grid.spatialReference.empty()) {
        arguments.insert(arguments.end(), {"-t_srs", grid.spatialReference});
    }
    gdal::ArgumentList list(std::move(arguments));
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(list.data(), nullptr);
    GDALDatasetH sources[] = {GDALDataset::ToHandle(&source)};
    int usageError = 0;
    gdal::resetGdalError();
    GDALDatasetH warped = GDALWarp(target.c_str(), nullptr, 1, sources, options, &usageError);
    GDALWarpAppOptionsFree(options);
    if (warped == nullptr) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot warp it onto the study grid: %1"),
                                 {gdalReason(criterion)}));
    }
    // The VRT's text reaches the disk at the latest with this close, so its success is checked
    // before the path is handed on.
    closePrepared(analysis, criterion, warped, target);
    return target;
}

std::string warpedRaster(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                         const StudyGrid& grid, const PreparedCriteria& files, std::size_t index)
{
    const auto source = openRaster(analysis, criterion);
    // resample is read without a check: prepareCriteria calls this only for a raster criterion
    // that has one.
    return warpOntoGrid(analysis, criterion, *source, *criterion.resample, grid,
                        files.file("criterion" + std::to_string(index) + ".vrt"));
}

// gdaldem slope, Horn's method, the edges computed, on the terrain model's own grid. A model
// in degrees of latitude and longitude gets the metres of a degree at its centre as its
// horizontal scale, so that heights in metres over degrees do not give slopes near 90°.
std::string slopeRaster(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                        const StudyGrid& grid, const PreparedCriteria& files, std::size_t index)
{
    const auto dem = openRaster(analysis, criterion);
    // Horn's method needs the eight neighbours of a cell, so without -compute_edges the outermost
    // rows and columns would be no-data.
    std::vector<std::string> arguments = {
        "-of", "GTiff", "-alg", "Horn", "-compute_edges", "-co", "TILED=YES", "-co", "BIGTIFF=IF_SAFER"};
    if (criterion.slopeInPercent) {
        arguments.push_back("-p");
    }
    const OGRSpatialReference* reference = dem->GetSpatialRef();
    double transform[6];
    if (reference != nullptr && reference->IsGeographic() && dem->GetGeoTransform(transform) == CE_None) {
        // GetAngularUnits gives radians per unit, which this turns into degrees per unit: 1 for
        // degrees, 0.9 for grads.
        const double degreesPerUnit = reference->GetAngularUnits() * 180 / std::numbers::pi;
        // The latitude halfway down the raster: a top of 48, a cell height of -0.001 and 2000 rows
        // give 47.
        const double centre = (transform[3] + transform[5] * dem->GetRasterYSize() / 2.0) * degreesPerUnit;
        // gdaldem divides by this scale to bring horizontal units to the heights' unit. It wants
        // metres per unit of the raster, hence the factor degreesPerUnit once more.
        arguments.insert(arguments.end(), {"-s", exactText(metresPerDegree(centre) * degreesPerUnit)});
    }
    gdal::ArgumentList list(std::move(arguments));
    GDALDEMProcessingOptions* options = GDALDEMProcessingOptionsNew(list.data(), nullptr);
    // The slope fills the whole share of its criterion, the range prepareCriteria entered before
    // the call.
    GDALDEMProcessingOptionsSetProgress(options, StepProgress::report, t_step);
    const std::string slopeFile = files.file("criterion" + std::to_string(index) + "_slope.tif");
    int usageError = 0;
    gdal::resetGdalError();
    GDALDatasetH slope = GDALDEMProcessing(slopeFile.c_str(), GDALDataset::ToHandle(dem.get()), "slope", nullptr,
                                           options, &usageError);
    GDALDEMProcessingOptionsFree(options);
    if (slope == nullptr) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot compute the slope: %1"),
                                 {gdalReason(criterion)}));
    }
    // Taken into a handle at once, so that the dataset is closed if the warp below throws.
    gdal::DatasetHandle slopeDataset(GDALDataset::FromHandle(slope));
    // A terrain model already on the study grid, with no resampling asked for, gives a slope that
    // is used as it is.
    if (!criterion.resample && liesOnGrid(*slopeDataset, grid)) {
        closePrepared(analysis, criterion, slopeDataset, slopeFile);
        return slopeFile;
    }
    // The warp's description names the slope file, which is read only when the run reads it.
    const std::string warped = warpOntoGrid(analysis, criterion, *slopeDataset, criterion.resample.value_or("bilinear"),
                                            grid, files.file("criterion" + std::to_string(index) + ".vrt"));
    // Closed after the warp, which needs the dataset open, and before the run reads the VRT, which
    // depends on the tiles written here.
    closePrepared(analysis, criterion, slopeDataset, slopeFile);
    return warped;
}

gdal::DatasetHandle createOnGrid(const std::string& path, GDALDataType type, const StudyGrid& grid)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    gdal::ArgumentList options({"TILED=YES", "BIGTIFF=IF_SAFER"});
    // A single band of the grid's size. On failure the handle stays empty, and the caller turns
    // that into the message.
    gdal::DatasetHandle dataset(driver->Create(path.c_str(), grid.width, grid.height, 1, type, options.data()));
    if (dataset) {
        double transform[6];
        std::copy(grid.geoTransform.begin(), grid.geoTransform.end(), transform);
        dataset->SetGeoTransform(transform);
        if (!grid.spatialReference.empty()) {
            dataset->SetProjection(grid.spatialReference.c_str());
        }
    }
    return dataset;
}

// gdal_rasterize -at -burn 1 onto the study grid, then gdal_proximity.py -distunits GEO.
// `where` goes to OGR as the layer's attribute filter, as written: never into SQL of ours.
std::string distanceRaster(const analysis::Analysis& analysis, const analysis::AnalysisCriterion& criterion,
                           const StudyGrid& grid, const PreparedCriteria& files, std::size_t index)
{
    gdal::resetGdalError();
    const auto features = gdal::openDataset(criterion.raster.path.string(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
    if (!features) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot open the features \"%1\": %2"),
                                 {input::echoed(criterion.raster.path.string()), gdalReason(criterion)}));
    }
    // Without a layer name the first layer is taken.
    OGRLayer* layer = criterion.layer ? features->GetLayerByName(criterion.layer->c_str()) : features->GetLayer(0);
    if (layer == nullptr) {
        std::string names;
        // The message lists the layers there are, so that a misspelt name can be put right from
        // it.
        for (int i = 0; i < features->GetLayerCount(); ++i) {
            names += std::string(names.empty() ? "" : ", ") + "\"" + features->GetLayer(i)->GetName() + "\"";
        }
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "\"%1\" has no layer %2; its layers: %3"),
                                 {input::echoed(criterion.raster.path.string()),
                                  criterion.layer ? "\"" + input::echoed(*criterion.layer) + "\"" : std::string("0"),
                                  names.empty() ? std::string("none") : names}));
    }
    // The features "where" selects, copied into memory: the condition is evaluated by OGR's
    // expression grammar here, never handed to the driver, which may paste it into SQL.
    gdal::DatasetHandle selection;
    // selection is declared outside this block because layer points into it until the features
    // have been burnt.
    if (criterion.where) {
        gdal::resetGdalError();
        const gdal::FeatureCondition condition(*layer, *criterion.where);
        // A condition that does not compile is refused before a feature is read, so a mistyped
        // filter does not pass for one that selects nothing.
        if (!condition.compiled()) {
            throw analysis::AnalysisError(
                analysis.fileName + ": " + criterion.raster.field + ": " +
                translated(QT_TRANSLATE_NOOP("tavimo::study", "OGR does not take the filter \"where\" %1: %2"),
                           {"\"" + input::echoed(*criterion.where) + "\"", gdalReason(criterion)}));
        }
        selection = selectedFeatures(*layer, condition);
        if (!selection) {
            failPreparing(analysis, criterion,
                          translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot select the features: %1"),
                                     {gdalReason(criterion)}));
        }
        layer = selection->GetLayer(0);
    }
    // Nothing burnt would leave the proximity step without a cell to measure to. TRUE asks for the
    // count even where the driver has to read the layer for it.
    if (layer->GetFeatureCount(TRUE) == 0) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                   "no feature of layer \"%1\" is left to measure the distance to; "
                                                   "check \"where\" and the layer"),
                                 {input::echoed(layer->GetName())}));
    }
    const std::string burntFile = files.file("criterion" + std::to_string(index) + "_features.tif");
    const std::string distanceFile = files.file("criterion" + std::to_string(index) + "_distance.tif");
    // The burnt raster needs only 0 and 1, so a Byte does; the distances are fractions and take
    // Float32.
    auto burnt = createOnGrid(burntFile, GDT_Byte, grid);
    auto distance = createOnGrid(distanceFile, GDT_Float32, grid);
    if (!burnt || !distance) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot create the distance raster: %1"),
                                 {gdal::gdalFailureText(distanceFile)}));
    }
    int bands[] = {1};
    OGRLayerH layers[] = {OGRLayer::ToHandle(layer)};
    double burn[] = {1};
    // Burns each cell a geometry touches. By default a polygon must cover a cell's centre, so a
    // small one between centres would vanish and have no distances around it.
    gdal::ArgumentList rasterizeOptions({"ALL_TOUCHED=TRUE"});
    gdal::resetGdalError();
    // Moves the progress to the step's range and returns the pointer GDAL gets, as part of the
    // call's arguments and so before the step starts. For the first of two criteria, the burning
    // reports 0 to 0.1 and the proximity 0.1 to 0.5.
    const auto progressOf = [](double from, double to) {
        if (t_step != nullptr) {
            t_step->enter(t_stepCriterion, from, to);
        }
        return t_step;
    };
    if (GDALRasterizeLayers(GDALDataset::ToHandle(burnt.get()), 1, bands, 1, layers, nullptr, nullptr, burn,
                            rasterizeOptions.data(), StepProgress::report, progressOf(0, 0.2)) != CE_None) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot burn the features onto the study "
                                                                    "grid: %1"),
                                 {gdalReason(criterion)}));
    }
    // VALUES=1 makes the burnt cells the targets; DISTUNITS=GEO gives the distance in the grid's
    // units instead of cells. Three cells away on a grid of 10 metres is 30.
    gdal::ArgumentList proximityOptions({"VALUES=1", "DISTUNITS=GEO"});
    if (GDALComputeProximity(burnt->GetRasterBand(1), distance->GetRasterBand(1), proximityOptions.data(),
                             StepProgress::report, progressOf(0.2, 1)) != CE_None) {
        failPreparing(analysis, criterion,
                      translated(QT_TRANSLATE_NOOP("tavimo::study", "GDAL cannot compute the distances: %1"),
                                 {gdalReason(criterion)}));
    }
    // Closed by hand, not left to the handles, because a destructor could not report a failed
    // write.
    closePrepared(analysis, criterion, burnt, burntFile);
    closePrepared(analysis, criterion, distance, distanceFile);
    return distanceFile;
}

// How the folder of a run's prepared criteria is named; a live run keeps it locked.
const std::string kPreparedPrefix = ".tavimo-criteria-";

// The plain rasters must lie on the study grid, as on one grid with each other today.
void checkPlainRasters(const analysis::Analysis& analysis, const StudyGrid& grid)
{
    std::vector<algebra::BoundRaster> rasters{{"grid", grid.path}};
    for (const auto& criterion : analysis.criteria) {
        // Slopes, distances and resampled rasters are left out: they are brought onto the grid
        // later, and their sources may lie on any other.
        if (criterion.source == analysis::CriterionSource::Raster && !criterion.resample) {
            rasters.push_back({criterion.descriptor, criterion.raster.path.string()});
        }
    }
    try {
        algebra::checkAlignment(rasters);
    } catch (const algebra::EngineError& error) {
        // The engine's error becomes an AnalysisError, since the fault lies in what the analysis
        // names, and the message adds the remedy.
        throw analysis::AnalysisError(translated(
            QT_TRANSLATE_NOOP("tavimo::study", "%1: the criteria rasters do not lie on one grid: %2"),
            {analysis.fileName,
             std::string(error.what()) +
                 translated(QT_TRANSLATE_NOOP("tavimo::study", " Add \"resample\" to warp a criterion onto it."))}));
    }
}

} // namespace

PreparedCriteria::PreparedCriteria(const std::filesystem::path& besideFolder)
{
    // An output named without a folder has an empty parent path, which stands for the current
    // folder.
    const std::string beside = besideFolder.empty() ? "." : besideFolder.string();
    const auto cannotCreate = [&beside](const std::string& reason) {
        return analysis::AnalysisError(
            translated(QT_TRANSLATE_NOOP("tavimo::study", "cannot create a folder for the prepared criteria in "
                                                          "\"%1\": %2"),
                       {input::echoed(beside), reason}));
    };
    // The descriptor is kept for the life of the object: the folder is reserved, and later
    // removed, relative to it.
    m_besideFd = ::open(beside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_besideFd < 0) {
        throw cannotCreate(std::generic_category().message(errno));
    }
    // Clears folders left by runs that ended without their destructor. It comes before the new
    // folder is reserved, and folders still in use are told apart by their lock.
    m_leftovers = files::removeDeadFolders(m_besideFd, besideFolder.string(), kPreparedPrefix, "");
    // The destructor does not run for a constructor that throws, so the catch has to close
    // m_besideFd itself.
    try {
        const files::LockedFolder folder = files::reserveLockedFolder(m_besideFd, kPreparedPrefix, "", beside);
        m_folderFd = folder.fd;
        m_folderName = folder.name;
    } catch (const files::FileError& error) {
        ::close(m_besideFd);
        throw cannotCreate(error.systemError() != 0 ? std::generic_category().message(error.systemError())
                                                    : std::string(error.what()));
    }
    m_folder = besideFolder / m_folderName;
    files::stageReached("criteria being prepared");
}

PreparedCriteria::~PreparedCriteria()
{
    // Removal works through the two descriptors, so they are closed only afterwards.
    files::removeFolderAndContents(m_besideFd, m_folderFd, m_folderName);
    ::close(m_folderFd);
    ::close(m_besideFd);
}

std::string PreparedCriteria::file(const std::string& name) const
{
    // Only joins the names; the file itself is made by whoever writes to the path.
    return (m_folder / name).string();
}

double metresPerDegree(double latitude)
{
    // The lengths of a degree on WGS 84 by their usual series in the latitude.
    const double phi = latitude * std::numbers::pi / 180;
    // The first series is the length of a degree northwards, the second that of a degree
    // eastwards, which shrinks towards the poles.
    const double meridian = 111132.954 - 559.822 * std::cos(2 * phi) + 1.175 * std::cos(4 * phi);
    const double parallel = 111412.84 * std::cos(phi) - 93.5 * std::cos(3 * phi) + 0.118 * std::cos(5 * phi);
    // gdaldem takes one scale for both directions, so the two lengths are merged into their
    // geometric mean: about 110,946 metres at the equator and 78,847 at 60 degrees.
    return std::sqrt(meridian * parallel);
}

std::shared_ptr<PreparedCriteria> prepareCriteria(analysis::Analysis& analysis, const StudyGrid& grid,
                                                  const algebra::ProgressCallback& progress)
{
    gdal::ensureGdalRegistered();
    const gdal::QuietGdalErrors quiet;
    // Runs before the folder is made, so an analysis refused here leaves nothing on the disk.
    checkPlainRasters(analysis, grid);
    auto files = std::make_shared<PreparedCriteria>(analysis.outputs.raster.path.parent_path());
    StepProgress steps(progress, analysis.criteria.size());
    // Clears t_step on each way out, exceptions included. It would otherwise point at steps, which
    // ends with this function.
    struct StepInForce {
        explicit StepInForce(StepProgress& step) { t_step = &step; }
        ~StepInForce() { t_step = nullptr; }
        StepInForce(const StepInForce&) = delete;
        StepInForce& operator=(const StepInForce&) = delete;
    } inForce(steps);
    for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
        auto& criterion = analysis.criteria[k];
        t_stepCriterion = k;
        // Gives the criterion its full share of the progress; distanceRaster later divides it
        // further.
        steps.enter(k, 0, 1);
        std::string prepared;
        switch (criterion.source) {
        case analysis::CriterionSource::Slope:
            prepared = slopeRaster(analysis, criterion, grid, *files, k);
            break;
        case analysis::CriterionSource::Distance:
            prepared = distanceRaster(analysis, criterion, grid, *files, k);
            break;
        case analysis::CriterionSource::Raster:
            // A raster without resample was already checked against the grid; prepared stays empty
            // and the run reads the source directly.
            if (criterion.resample) {
                prepared = warpedRaster(analysis, criterion, grid, *files, k);
            }
            break;
        }
        if (!prepared.empty()) {
            // Replaced only once the preparation is done, so messages raised on the way still name
            // the user's own source.
            criterion.raster.path = prepared;
        }
    }
    // The caller has to hold this as long as the paths in analysis are read, since the last owner
    // to go takes the files with it. When a step throws, that happens here and the folder is
    // removed.
    return files;
}

} // namespace tavimo::study

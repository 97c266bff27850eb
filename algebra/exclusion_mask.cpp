/*
 * Turns the features of a vector layer into a raster of distances on the grid of another raster.
 * The features that meet the condition are brought onto the grid's spatial reference, burnt as 1
 * into a raster in memory, and GDAL's proximity then measures from the burnt cells into a GeoTIFF.
 * Each stage needs the one before it, and a failure at a stage is thrown as an error that names
 * what could not be done.
 */
#include "algebra/exclusion_mask.h"

#include "algebra/gdal_support.h"
#include "gdal/feature_condition.h"

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

namespace tavimo::algebra {

namespace {

// GDAL takes its options as text. Seventeen significant digits are enough for a double to come
// back unchanged, so the no-data value written through the options equals the one set on the band.
std::string numberText(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

} // namespace

void rasteriseFeatures(const FeatureExclusion& exclusion, const std::string& gridOf, const std::string& target)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    const DatasetHandle grid = openRaster(gridOf, "Cannot read the grid of the exclusions from " + gridOf);
    resetGdalError();
    const DatasetHandle features = gdal::openDataset(exclusion.features, GDAL_OF_VECTOR | GDAL_OF_READONLY);
    if (!features) {
        throwGdalFailure("Cannot read the features to exclude from " + exclusion.features,
                         ErrorCategory::InputUnreadable, exclusion.features);
    }
    // An empty layer name means the first layer. Either lookup gives null when there is no such
    // layer, and the message below tells the two cases apart.
    OGRLayer* layer = exclusion.layer.empty() ? features->GetLayer(0)
                                              : features->GetLayerByName(exclusion.layer.c_str());
    if (layer == nullptr) {
        throw EngineError("The features " + exclusion.features + " hold no layer " +
                              (exclusion.layer.empty() ? std::string("at all") : "named " + exclusion.layer) +
                              "; name one of its layers.",
                          ErrorCategory::InputUnreadable);
    }
    resetGdalError();
    // The condition is compiled against this layer before any raster is made, so a mistake in it
    // is reported before the target is created.
    const gdal::FeatureCondition condition(*layer, exclusion.where);
    if (!condition.compiled()) {
        throwGdalFailure(
            "The condition \"" + exclusion.where + "\" on the features of " + exclusion.features + " cannot be read",
            ErrorCategory::Usage, exclusion.features, "; write one attribute condition such as \"type = 'water'\".");
    }
    const int width = grid->GetRasterXSize();
    const int height = grid->GetRasterYSize();
    // The identity transform stands in when the grid has none: one unit a cell, from the origin.
    double transform[6] = {0, 1, 0, 0, 0, 1};
    grid->GetGeoTransform(transform);
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    // The memory raster starts at 0, so a cell that no feature touches stays 0 and is not a source
    // for the proximity below.
    const DatasetHandle burnt(memory->Create("", width, height, 1, GDT_Byte, nullptr));
    if (!burnt) {
        throwGdalFailure("Cannot make room for the features of " + exclusion.features, ErrorCategory::OutputUnwritable);
    }
    burnt->SetGeoTransform(transform);
    burnt->SetProjection(grid->GetProjectionRef());
    // The features' geometries on the grid's spatial reference.
    const OGRSpatialReference* gridReference = grid->GetSpatialRef();
    const OGRSpatialReference* featureReference = layer->GetSpatialRef();
    std::unique_ptr<OGRCoordinateTransformation> toGrid;
    // Coordinates are transformed only when both references are known and differ. If either is
    // missing, the features are taken to lie in the grid's coordinates already.
    if (gridReference != nullptr && featureReference != nullptr && !gridReference->IsSame(featureReference)) {
        toGrid.reset(OGRCreateCoordinateTransformation(featureReference, gridReference));
        if (!toGrid) {
            throwGdalFailure("Cannot bring the features of " + exclusion.features +
                                 " onto the grid's spatial reference",
                             ErrorCategory::MisalignedGrid, exclusion.features);
        }
    }
    std::vector<std::unique_ptr<OGRGeometry>> geometries;
    layer->ResetReading();
    for (auto& feature : *layer) {
        // A feature without a geometry has nothing to burn and is passed over, whatever its
        // attributes say.
        if (feature->GetGeometryRef() == nullptr || !condition.matches(*feature)) {
            continue;
        }
        // The feature owns its geometry and goes away with its turn of the loop, so a copy is kept
        // and transformed.
        std::unique_ptr<OGRGeometry> geometry(feature->GetGeometryRef()->clone());
        if (toGrid && geometry->transform(toGrid.get()) != OGRERR_NONE) {
            throwGdalFailure("Cannot bring feature " + std::to_string(feature->GetFID()) + " of " + exclusion.features +
                                 " onto the grid's spatial reference",
                             ErrorCategory::MisalignedGrid, exclusion.features);
        }
        geometries.push_back(std::move(geometry));
    }
    // The handles only borrow the geometries, so `geometries` must stay alive and unchanged until
    // the burning is done.
    std::vector<OGRGeometryH> handles;
    for (const auto& geometry : geometries) {
        handles.push_back(OGRGeometry::ToHandle(geometry.get()));
    }
    int bands[1] = {1};
    const std::vector<double> burn(handles.size(), 1.0);
    // By default GDAL burns only the cells whose centre lies in a polygon. ALL_TOUCHED also takes
    // those it merely crosses, so that narrow features leave no gaps.
    char** rasterise = CSLSetNameValue(nullptr, "ALL_TOUCHED", "TRUE");
    resetGdalError();
    // When no feature matches, nothing is burnt and no cell is a source. The target is still
    // written, with no-data throughout, so a rule on it excludes nothing.
    const CPLErr burning = handles.empty()
                               ? CE_None
                               : GDALRasterizeGeometries(burnt.get(), 1, bands, static_cast<int>(handles.size()),
                                                         handles.data(), nullptr, nullptr, burn.data(), rasterise,
                                                         nullptr, nullptr);
    // The option list is freed before the result is checked, since the throw below would otherwise
    // leak it.
    CSLDestroy(rasterise);
    if (burning != CE_None) {
        throwGdalFailure("Cannot burn the features of " + exclusion.features + " onto the grid",
                         ErrorCategory::InputUnreadable, exclusion.features);
    }
    GDALDriver* geotiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    char** creation = CSLSetNameValue(nullptr, "TILED", "YES");
    const DatasetHandle distance(geotiff->Create(target.c_str(), width, height, 1, GDT_Float32, creation));
    CSLDestroy(creation);
    if (!distance) {
        throwGdalFailure("Cannot write the exclusion of " + exclusion.features, ErrorCategory::OutputUnwritable,
                         target);
    }
    distance->SetGeoTransform(transform);
    distance->SetProjection(grid->GetProjectionRef());
    distance->GetRasterBand(1)->SetNoDataValue(kOutputNoData);
    // Within the buffer in the grid's own units; without one, a tenth of a cell: the cells the
    // features touch, at distance 0.
    char** proximity = CSLSetNameValue(nullptr, "VALUES", "1");
    proximity = CSLSetNameValue(proximity, "DISTUNITS", exclusion.buffer > 0 ? "GEO" : "PIXEL");
    // With a buffer of 500 on cells of 100 units, a cell three cells from a burnt one gets 300,
    // and one six cells away is beyond the limit. Without a buffer, the nearest neighbour is
    // already a whole pixel away, more than 0.1, so only burnt cells get a distance.
    proximity = CSLSetNameValue(proximity, "MAXDIST",
                                numberText(exclusion.buffer > 0 ? exclusion.buffer : 0.1).c_str());
    // Cells out of reach get this value. It has to be the one declared on the band, or readers
    // would take them for real distances.
    proximity = CSLSetNameValue(proximity, "NODATA", numberText(kOutputNoData).c_str());
    resetGdalError();
    const CPLErr measuring = GDALComputeProximity(burnt->GetRasterBand(1), distance->GetRasterBand(1), proximity,
                                                  nullptr, nullptr);
    CSLDestroy(proximity);
    if (measuring != CE_None) {
        throwGdalFailure("Cannot measure the buffer around the features of " + exclusion.features,
                         ErrorCategory::OutputUnwritable, target);
    }
}

} // namespace tavimo::algebra

#pragma once

// Per-cell uncertainty of a weighted sum, in one streaming pass over the criteria.
//
// The weighted sum R = w . x is linear in the weights, so over weight samples of mean mu and
// covariance S every sample's result has the variance x' S x at a cell whose criteria hold x:
// the standard deviation map costs one pass, not one weighted sum per sample. Beside it the
// pass can write which criterion's weight the cell is most sensitive to (one at a time, the
// other weights renormalised: dR/dw_k = (x_k - R) / (1 - w_k); the first of equal ones) and
// the fraction of the samples whose result exceeds a threshold, counted sample by sample. A
// cell where any criterion is no-data is no-data in every map, as in the weighted sum.
//
// Given the study's exclusion rules (exclusion_mask.h), applied in the same pass, an excluded cell
// is marked as the result and the class raster mark it: no-data in the Float32 maps, and
// kSensitivityExcluded ("excluded", apart from no-data) in the sensitivity map.

#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {

// The sensitivity map's no-data value, and its class of cells that no weight moves (every
// criterion holds the result's own value there). Criterion k (from 0) is class k + 1.
inline constexpr std::uint8_t kSensitivityNoData = 255;
inline constexpr std::uint8_t kSensitivityNone = 0;
inline constexpr std::size_t kMostSensitivityCriteria = 254;
// An excluded cell in the sensitivity map, the class raster's value for it; with exclusions
// the map holds one criterion fewer.
inline constexpr std::uint8_t kSensitivityExcluded = 254;

struct WeightUncertaintyModel {
    std::vector<double> weights;    // the analysis's weights, by criterion
    std::vector<double> covariance; // of the weight samples, n x n row-major
    // Each sample's weights, needed only for the exceedance map.
    std::vector<std::vector<double>> samples;
    std::optional<double> threshold;
};

struct UncertaintyMapTargets {
    // Files to write; an empty path is a map not wanted. An existing file is refused
    // unless overwrite.
    std::string deviation;   // Float32: the standard deviation of the result over the samples
    std::string sensitivity; // Byte: the most sensitive criterion, with a raster attribute table
    std::string exceedance;  // Float32: the fraction of the samples whose result is above the threshold
    // Instead of a deviation path: the deviation map under the first free name
    // "<deviationStem><n>.tif" in this folder, never over a file, as results are named.
    std::string deviationFolder;
    std::string deviationStem = "uncertainty";
    std::int64_t deviationFirstNumber = 1; // the first <n> tried
    bool overwrite = false;
    // The paths are names inside the caller's staging, written directly (OutputTarget::staged).
    bool staged = false;
    // The criteria's names in the sensitivity map's attribute table, by criterion.
    std::vector<std::string> descriptors;
    // How the maps are stored: as the result is, the same creation options, tiles, overviews
    // and cloud-optimised copy for the Float32 maps. The sensitivity map of classes takes the
    // tiles and the compression when it is lossless (otherwise DEFLATE: a lossy codec would
    // change classes) and overviews of the nearest class; it stays a plain tiled GeoTIFF.
    OutputFormat format;
};

struct UncertaintyMapResult {
    std::string deviationPath; // where the deviation map went, when one was written
    ResultStatistics deviation;
    ResultStatistics exceedance;
};

// criteria are the weighted sum's rasters in criterion order (their names serve messages
// only). scores[k], where given and not empty, is criterion k's scores as a map algebra
// expression of its raster [R<k>], as the weighted sum standardises it: the maps are made of
// the scores, as the weighted sum is. exclusions, when given, are the study's exclusion rules
// on the criteria's grid. Throws EngineError, and EngineCancelled when the progress callback
// asked to stop; then nothing is left behind.
UncertaintyMapResult computeUncertaintyMaps(const std::vector<BoundRaster>& criteria,
                                            const WeightUncertaintyModel& model, const UncertaintyMapTargets& targets,
                                            const ExecuteOptions& options = {},
                                            const std::vector<std::string>& scores = {},
                                            const std::vector<ExclusionRule>& exclusions = {});

// Stores the sensitivity map's attribute table (its classes named by the descriptors) with the
// map at path again. GeoTIFF keeps the table only in GDAL's .aux.xml beside the file, which a
// staged file leaves behind: a caller that moves the map into place itself calls this after.
// excluded: the map was made with exclusions, and names its class of excluded cells.
// Throws EngineError.
void nameSensitivityClasses(const std::string& path, const std::vector<std::string>& descriptors,
                            bool excluded = false);

} // namespace tavimo::algebra

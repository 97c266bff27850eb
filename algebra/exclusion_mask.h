#pragma once

// The cells left out of a study, by rules on rasters of the criteria's grid. The passes over
// the criteria (the weighted sum's expression, the other combination methods, the classes,
// the uncertainty maps) take the rules themselves and test each cell as they compute it
// (excluded_cells.h); no mask is written.
//
// A cell is excluded when any rule excludes it; a rule's raster that is no-data at the cell
// excludes nothing there.

#include "algebra/engine.h"

#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {

struct ExclusionRule {
    BoundRaster raster;         // on the criteria's grid
    std::vector<double> values; // these values are excluded,
    std::optional<double> from; // and those from `from` to `to`, both included,
    std::optional<double> to;
    std::optional<double> above; // and those strictly above,
    std::optional<double> below; // or strictly below
};

// execute() (engine.h), with the cells the rules exclude no-data in the result. Throws
// EngineError.
ExecuteResult executeExcluding(const std::string& expression, const std::vector<BoundRaster>& inputs,
                               const std::vector<ExclusionRule>& exclusions, const OutputTarget& output,
                               const ExecuteOptions& options = {});

struct FeatureExclusion {
    std::string features; // any vector file OGR opens
    std::string layer;    // empty: the first layer
    std::string where;    // an attribute condition in OGR's expression grammar (never SQL); empty: all
    double buffer = 0;    // metres (the grid's units) around the features, 0: the cells they touch
};

// Burns the features onto a Byte raster on the grid of `gridOf` (GDAL's rasteriser, every
// cell a feature touches), and with a buffer measures each cell's distance to them (GDAL's
// proximity) into a Float32 raster at target: the distance where it is within the buffer,
// no-data elsewhere; without a buffer, 0 under a feature and no-data elsewhere. A rule
// {"raster": target, "from": 0, "to": buffer} excludes them. Throws EngineError naming the file.
void rasteriseFeatures(const FeatureExclusion& exclusion, const std::string& gridOf, const std::string& target);

} // namespace tavimo::algebra

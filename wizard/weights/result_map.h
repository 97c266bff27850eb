#pragma once

// The result map: the weighted sum of the criteria rasters, computed by the host's map
// algebra and added to the focus map as a new layer "ahpResult<n>" drawn from red to green.

#include "analysis/weight_sampling.h"
#include "core/numeric.h"
#include "host/api/application.h"
#include "state/criterion_record.h"

#include <memory>
#include <string>
#include <vector>

namespace tavimo::wizard {

// The last raster layer of the map, in map order, whose name is layerName: the layer a
// criterion of that layer name stands for. Nothing when there is none.
std::shared_ptr<host::IRasterLayer> lastRasterLayerNamed(const host::IMap& map, const std::string& layerName);

// True when every criterion names its layer; otherwise shows "Reclassified layer list is
// not complete!" for the first that does not, and gives false.
bool CheckReclassLayerList(const std::vector<state::CriterionRecord>& criteria);

enum class ResultMapOutcome { Added, Failed, Cancelled };

// Binds the raster of each criterion's layer (the last raster layer of that name in map
// order) as R0, R1, ..., executes the weighted sum with the weights of ahpResult into the
// workspace outputWorkspacePath, and adds the result layer to focusMap. Reports its own
// failures ("AddRastersMapAlgb: " and a description that names the criterion concerned by
// its descriptor and layer and says what to do) and then adds nothing; a criterion whose
// layer is no longer a raster layer of the map, or whose file is gone, is such a failure.
// A cancel by the user adds nothing and shows nothing.
// With uncertainty, the standard deviation of the result over its weight samples is computed
// by the host as well (host/api/uncertainty_map.h) and added above the result as
// "<result layer> uncertainty"; a host that cannot is such a failure, and neither is added.
ResultMapOutcome AddRastersMapAlgb(const std::vector<state::CriterionRecord>& criteria, const core::Vector& ahpResult,
                                   const std::shared_ptr<host::IMap>& focusMap,
                                   const std::shared_ptr<host::IApplication>& pApp,
                                   const analysis::WeightUncertainty* uncertainty = nullptr);

// A renderer that stretches band 0 of the layer's raster over a ramp of 255 colours from
// pure red (lowest) to pure green (highest), or between the colours given.
std::shared_ptr<host::IRasterStretchColorRampRenderer> CreateStretchRenderer(const host::IRasterLayer& layer,
                                                                             host::IHostFactory& factory,
                                                                             host::RgbColor lowest = {255, 0, 0},
                                                                             host::RgbColor highest = {0, 255, 0});

// The layer name of the uncertainty map beside the result layer resultLayerName.
std::string uncertaintyLayerName(const std::string& resultLayerName);

} // namespace tavimo::wizard

#pragma once

#include "host/api/raster.h"

#include <memory>
#include <string>
#include <vector>

namespace tavimo::host {

// A capability a host's map algebra operation may offer besides expressions: the per-cell
// standard deviation of a weighted sum of the bound rasters over weight samples. The rasters
// are the criteria in the order they were bound, and the result is stored in the operation's
// output workspace under a fresh name built from its output name. A host without it does not
// implement this interface; one that has it for some rasters only throws HostError for the
// others, saying so.
class IWeightUncertaintyMap : public virtual IHostObject {
public:
    // weights by criterion; covariance of the weight samples, n x n row-major.
    virtual std::shared_ptr<IRaster> executeDeviation(const std::vector<double>& weights,
                                                      const std::vector<double>& covariance) = 0;
};

} // namespace tavimo::host

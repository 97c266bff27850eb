#pragma once

#include "host/api/raster.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavimo::host {

// How far the grids of rasters may differ and still be combined cell by cell, as a fraction
// of a cell: at their origins, and at the far edge of the raster for the cell size. The
// hosts' map algebra accepts exactly this, so step 1 refuses what it would refuse.
inline constexpr double kGridTolerance = 1e-3;

// A folder in which new rasters are stored.
class IRasterWorkspace : public virtual IHostObject {
public:
    virtual std::string path() const = 0;
};

class IRasterWorkspaceFactory : public virtual IHostObject {
public:
    // Opens the folder; an empty path means the host's default result folder.
    // parentWindow is 0: no window is shown.
    virtual std::shared_ptr<IRasterWorkspace> openFromFile(const std::string& folder, long parentWindow) = 0;
};

class IMapAlgebraOperation : public virtual IHostObject {
public:
    virtual void setOutputWorkspace(std::shared_ptr<IRasterWorkspace> workspace) = 0;
    // The name the caller gives its results. A host that keeps them as files names each
    // "<name><n>" with the first number free in the workspace, so that no result replaces
    // another.
    virtual void setOutputName(const std::string& name) = 0;
    // The first <n> such a host tries (1 unless set): a caller that names the result's layer
    // after its file gives the first number whose layer name is free, so that the two agree.
    virtual void setFirstOutputNumber(std::int64_t number) = 0;
    // The raster can then be written as [name] in an expression.
    virtual void bindRaster(std::shared_ptr<IRaster> raster, const std::string& name) = 0;
    // Evaluates the expression (decimal point ".") cell by cell into a new raster stored
    // in the output workspace. A host may show progress while it runs; a cancel by the
    // user is a failure like any other.
    virtual std::shared_ptr<IRaster> execute(const std::string& expression) = 0;
};

} // namespace tavimo::host

#pragma once

#include "host/api/raster.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavimo::host {

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// A ramp between two colours. createRamp() builds size() colours, interpolated linearly
// in RGB from the from-colour (first) to the to-colour (last).
class IAlgorithmicColorRamp : public virtual IHostObject {
public:
    virtual void setSize(int size) = 0;
    virtual int size() const = 0;
    virtual void setFromColor(RgbColor color) = 0;
    virtual void setToColor(RgbColor color) = 0;
    virtual void createRamp() = 0;
    virtual std::vector<RgbColor> colors() const = 0; // empty until createRamp()
};

class IRasterRenderer : public virtual IHostObject {
public:
    virtual void setRaster(std::shared_ptr<IRaster> raster) = 0;
    virtual void update() = 0;
};

// Draws band bandIndex (0-based) stretched linearly from the raster's minimum to its
// maximum over the ramp's colours.
class IRasterStretchColorRampRenderer : public virtual IRasterRenderer {
public:
    virtual void setBandIndex(int bandIndex) = 0;
    virtual int bandIndex() const = 0;
    virtual void setColorRamp(std::shared_ptr<IAlgorithmicColorRamp> ramp) = 0;
    virtual std::shared_ptr<IAlgorithmicColorRamp> colorRamp() const = 0;
};

} // namespace tavimo::host

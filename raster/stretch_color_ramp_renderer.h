#pragma once

#include "hosting/color_ramp.h"
#include "raster/raster_renderer.h"

#include <memory>

namespace tavimo::raster {

// Draws band (bandIndex + 1) of a raster stretched 2–98 % over the colours of a ramp
// (see RasterRenderer). The ramp is read when drawing, so a ramp built after it was set
// is drawn with its new colours.
class StretchColorRampRenderer final : public RasterRenderer, public host::IRasterStretchColorRampRenderer {
public:
    RendererKind kind() const override { return RendererKind::StretchedColorRamp; }

    // 0-based. Throws HostError below 0; an index past the raster's bands fails when
    // the renderer updates or draws.
    void setBandIndex(int bandIndex) override;
    int bandIndex() const override { return bandIndexValue(); }
    void setColorRamp(std::shared_ptr<host::IAlgorithmicColorRamp> ramp) override;
    std::shared_ptr<host::IAlgorithmicColorRamp> colorRamp() const override { return m_ramp; }

protected:
    std::vector<host::RgbColor> stretchColors() const override;

private:
    std::shared_ptr<host::IAlgorithmicColorRamp> m_ramp;
};

} // namespace tavimo::raster

/*
 * Hands the ramp's current colours and the checked band index to the base renderer.
 */
#include "raster/stretch_color_ramp_renderer.h"

namespace tavimo::raster {

void StretchColorRampRenderer::setBandIndex(int bandIndex)
{
    setBandIndexValue(bandIndex);
}

void StretchColorRampRenderer::setColorRamp(std::shared_ptr<host::IAlgorithmicColorRamp> ramp)
{
    m_ramp = std::move(ramp);
}

std::vector<host::RgbColor> StretchColorRampRenderer::stretchColors() const
{
    // Without a ramp the list is empty, on which draw throws HostError.
    return m_ramp ? m_ramp->colors() : std::vector<host::RgbColor>{};
}

} // namespace tavimo::raster

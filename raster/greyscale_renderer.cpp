/*
 * Supplies the 256 colours of the stretch, interpolated on the first call and copied out
 * afterwards.
 */
#include "raster/greyscale_renderer.h"

#include "hosting/color_ramp.h"

namespace tavimo::raster {

std::vector<host::RgbColor> GreyscaleRenderer::stretchColors() const
{
    static const std::vector<host::RgbColor> greys = hosting::interpolateColors({0, 0, 0}, {255, 255, 255}, 256);
    return greys;
}

} // namespace tavimo::raster

#pragma once

#include "raster/raster_renderer.h"

namespace tavimo::raster {

// The renderer of a raster layer that has none of its own: band 1 stretched 2–98 %
// over 256 greys from black to white (see RasterRenderer).
class GreyscaleRenderer final : public RasterRenderer {
public:
    RendererKind kind() const override { return RendererKind::Greyscale; }

protected:
    std::vector<host::RgbColor> stretchColors() const override;
};

} // namespace tavimo::raster

#include "raster/raster_renderer.h"

#include "raster/cumulative_cut.h"
#include "raster/quoted_text.h"
#include "raster/raster_drawing.h"

namespace tavimo::raster {

namespace {

std::shared_ptr<Raster> rasterOfThisGis(const std::shared_ptr<host::IRaster>& raster)
{
    if (!raster) {
        return nullptr;
    }
    if (auto ours = std::dynamic_pointer_cast<Raster>(raster)) {
        return ours;
    }
    return Raster::open(raster->dataSource());
}

// The renderer's band is an index from 0, as the host API, the AHP command and map
// documents write it ("band": 0); the raster's own message would count from 1.
void requireBand(const Raster& raster, int bandIndex)
{
    const int count = raster.bandCount();
    if (bandIndex >= count) {
        throw host::HostError(
            "The raster " + quoted(raster.dataSource()) + " has no band index " + std::to_string(bandIndex) +
            " (band indices count from 0; it has " + std::to_string(count) +
            (count == 1 ? " band, index 0)" : " bands, indices 0 to " + std::to_string(count - 1) + ")"));
    }
}

} // namespace

void RasterRenderer::setRaster(std::shared_ptr<host::IRaster> raster)
{
    m_raster = rasterOfThisGis(raster);
}

void RasterRenderer::update()
{
    if (!m_raster) {
        throw host::HostError("The renderer has no raster: set its raster before updating it");
    }
    m_rangeRaster.reset(); // read the range again: the file may have new statistics
    rangeOf(m_raster);
}

void RasterRenderer::setBandIndexValue(int bandIndex)
{
    if (bandIndex < 0) {
        throw host::HostError("A band index starts at 0; " + std::to_string(bandIndex) + " is no band");
    }
    m_bandIndex = bandIndex;
}

const std::optional<ValueRange>& RasterRenderer::rangeOf(const std::shared_ptr<Raster>& raster) const
{
    if (m_rangeRaster != raster || m_rangeBand != bandNumber()) {
        requireBand(*raster, m_bandIndex);
        // Clear first, so that a failed read is tried again next time.
        m_rangeRaster.reset();
        m_range = cumulativeCutRange(*raster, bandNumber());
        m_rangeRaster = raster;
        m_rangeBand = bandNumber();
    }
    return m_range;
}

void RasterRenderer::draw(const std::shared_ptr<Raster>& raster, RgbaImage& image, const host::Envelope& view) const
{
    const std::vector<host::RgbColor> colors = stretchColors();
    if (colors.empty()) {
        throw host::HostError("The renderer's colour ramp has no colours: build the ramp first");
    }
    drawStretchedBand(*raster, bandNumber(), rangeOf(raster), colors, image, view);
}

} // namespace tavimo::raster

#pragma once

#include "raster/raster.h"
#include "raster/rgba_image.h"
#include "host/api/renderer.h"

#include <memory>
#include <optional>

namespace tavimo::raster {

// How a layer is drawn, for a host's legend or layer properties.
enum class RendererKind {
    Greyscale,          // a raster stretched from black to white (the default)
    StretchedColorRamp, // a raster stretched over a colour ramp
    VectorOutline,      // a vector layer's lines, polygon outlines and points
    ClassColors,        // a classified raster in the colours of its own colour table
};

// The renderers of this GIS's raster layers. Both stretch one band linearly over a list
// of colours from min to max, the band's cumulative 2–98 % cut (see cumulativeCutRange):
// value v gets colour round((v − min) / (max − min) · (n − 1)), clamped to the list, so
// the few cells beyond the cut take the end colours; a band whose cells all hold one
// value gets the first colour; no-data and NaN cells stay transparent. The range comes
// from approximate statistics, read once and kept until the raster or band changes.
class RasterRenderer : public virtual host::IRasterRenderer {
public:
    virtual RendererKind kind() const = 0;

    // The raster whose range the stretch uses. Null clears it; a raster of another host
    // is opened again from its data source (throws HostError when that fails).
    void setRaster(std::shared_ptr<host::IRaster> raster) override;
    // Reads the range of the renderer's raster now. Throws HostError when it has none
    // or its cells cannot be read.
    void update() override;

    std::shared_ptr<Raster> raster() const { return m_raster; }
    int bandNumber() const { return m_bandIndex + 1; } // 1-based, as GDAL counts

    // Draws the band of `raster` (the layer's raster; its range is read once and kept)
    // onto the part of image that view covers. Throws HostError when cells cannot be
    // read or the renderer has no colours.
    virtual void draw(const std::shared_ptr<Raster>& raster, RgbaImage& image, const host::Envelope& view) const;

    // For a legend, without reading anything: the colours from the low end to the high
    // end, and the range of the stretch as last read for drawing (empty before that).
    std::vector<host::RgbColor> legendColors() const { return stretchColors(); }
    std::optional<ValueRange> rangeReadLast() const { return m_rangeRaster ? m_range : std::nullopt; }

protected:
    virtual std::vector<host::RgbColor> stretchColors() const = 0;
    void setBandIndexValue(int bandIndex);
    int bandIndexValue() const { return m_bandIndex; }

private:
    const std::optional<ValueRange>& rangeOf(const std::shared_ptr<Raster>& raster) const;

    std::shared_ptr<Raster> m_raster;
    int m_bandIndex = 0;
    // The range last read, and of which raster and band (none read yet when
    // m_rangeRaster is null).
    mutable std::shared_ptr<Raster> m_rangeRaster;
    mutable int m_rangeBand = 0;
    mutable std::optional<ValueRange> m_range;
};

} // namespace tavimo::raster

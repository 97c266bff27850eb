#pragma once

#include "raster/raster_renderer.h"

#include <string>
#include <vector>

namespace tavimo::raster {

// One value of a classified raster as its file describes it: the colour of its colour table
// and the name its attribute table gives it (empty when it gives none).
struct RasterClass {
    int value = 0;
    Rgba colour;
    std::string name;
};

// The classes of band `bandNumber` of raster, in the order of their values: the values its
// attribute table names (its name column, else its first text column), in the colours of
// its colour table; without an attribute table, each value of the colour table that is not
// transparent, unnamed. Empty for a band without a colour table.
std::vector<RasterClass> rasterClasses(const Raster& raster, int bandNumber = 1);

// Whether band 1 of raster has a colour table: such a raster is drawn by its classes.
bool hasColourTable(const Raster& raster);

// Draws band 1 of a classified raster cell by cell in the colours of its own colour table,
// as desktop GISs draw a paletted raster: no stretch; a value that is no class (see
// rasterClasses) and no-data stay transparent. Its legend is one entry per class.
class ClassColorRenderer final : public RasterRenderer {
public:
    RendererKind kind() const override { return RendererKind::ClassColors; }
    void draw(const std::shared_ptr<Raster>& raster, RgbaImage& image, const host::Envelope& view) const override;

    // The classes of the raster last drawn, for a legend (empty before the first drawing).
    const std::vector<RasterClass>& classesReadLast() const { return m_classes; }

protected:
    std::vector<host::RgbColor> stretchColors() const override;

private:
    mutable std::shared_ptr<Raster> m_classesRaster; // whose classes m_classes holds
    mutable std::vector<RasterClass> m_classes;
};

} // namespace tavimo::raster

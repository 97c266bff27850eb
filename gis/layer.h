#pragma once

#include "raster/raster_renderer.h"
#include "raster/rgba_image.h"
#include "host/api/map.h"

#include <memory>
#include <optional>
#include <string>

namespace tavimo::gis {

enum class LayerKind { Raster, Vector };

// A layer of this GIS's map: a name, a data source, and a way of drawing it. A layer
// whose data cannot be reached (file missing, moved, unreadable) stays usable as an
// object: it reports valid() == false and why (dataProblem()), has no extent, and draws
// nothing, like a broken data link in a desktop GIS.
class Layer : public virtual host::ILayer {
public:
    std::string name() const override { return m_name; }
    void setName(const std::string& name) override { m_name = name; }

    virtual LayerKind kind() const = 0;
    // The path the layer reads, as it was given (also when it cannot be reached).
    virtual std::string dataSource() const = 0;
    // Why the data cannot be reached (GDAL's reason, naming the file); empty when valid.
    virtual std::string dataProblem() const = 0;
    virtual raster::RendererKind rendererKind() const = 0;
    // The extent in the layer's own coordinates; empty when the layer is invalid (or a
    // vector layer has no features).
    virtual std::optional<host::Envelope> extent() const = 0;
    // Null when the layer is invalid or its data has no georeference.
    virtual std::shared_ptr<host::ISpatialReference> spatialReference() const = 0;
    // Draws the layer onto image, which shows the map extent view. Layers are drawn in
    // their own coordinates: this GIS does not reproject. An invalid layer draws nothing.
    // Throws HostError when valid data cannot be read.
    virtual void draw(raster::RgbaImage& image, const host::Envelope& view) const = 0;
    // Tries to open the data source again (a file put back, a drive mounted); returns
    // valid().
    virtual bool reconnect() = 0;

    // Hidden layers stay in the map but Map::draw skips them. New layers are visible.
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    explicit Layer(std::string name) : m_name(std::move(name)) {}

private:
    std::string m_name;
    bool m_visible = true;
};

} // namespace tavimo::gis

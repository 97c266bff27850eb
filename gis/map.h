#pragma once

#include "gis/layer.h"
#include "raster/rgba_image.h"
#include "host/api/map.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::gis {

// A map: an ordered list of layers, index 0 at the top (drawn last, over the others),
// as a desktop GIS's table of contents lists them. Holds only layers of this GIS; the
// same layer object may be listed more than once.
class Map final : public host::IMap {
public:
    explicit Map(std::string name = "Layers");

    std::string name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    std::int32_t layerCount() const override;
    // Throws HostError when index is outside 0 .. layerCount() − 1.
    std::shared_ptr<host::ILayer> layer(std::int32_t index) const override;
    // At the top (index 0). Throws HostError for null or a layer of another host.
    void addLayer(std::shared_ptr<host::ILayer> layer) override;

    const std::vector<std::shared_ptr<Layer>>& layers() const { return m_layers; }
    std::shared_ptr<Layer> layerAt(std::int32_t index) const; // throws as layer() does
    // index 0 .. layerCount(): the layer then sits at index (layerCount() appends it at
    // the bottom). Throws HostError like addLayer, or for an index out of range.
    void insertLayer(std::int32_t index, std::shared_ptr<host::ILayer> layer);
    // Returns the removed layer. Throws HostError for an index out of range.
    std::shared_ptr<Layer> removeLayer(std::int32_t index);
    // All layers at once, top first, with one notice to the observers: a document of
    // thousands of layers would otherwise have every observer look at the whole list once
    // per layer, in time quadratic in the layers. Throws HostError for a null layer, leaving
    // the map as it was.
    void replaceLayers(std::vector<std::shared_ptr<Layer>> layers);
    // The layer at `from` ends at index `to`, the others keeping their order. Throws
    // HostError when either is out of range.
    void moveLayer(std::int32_t from, std::int32_t to);
    // The first index holding layer, or −1.
    std::int32_t indexOf(const host::ILayer& layer) const;

    // The extent around every valid layer; empty when there is none.
    std::optional<host::Envelope> fullExtent() const;
    // Draws the visible layers, bottom first, onto image showing view. A layer that fails
    // to draw is left out and its failure returned ("<layer name>: <description>"), so
    // one bad layer never stops the map from drawing.
    std::vector<std::string> draw(raster::RgbaImage& image, const host::Envelope& view) const;

    // Called after every change of the layer list (add, insert, remove, move), on the
    // thread that made it, so that a host's layer list and map view follow changes made
    // by a command. Returns an id for removeObserver.
    int addObserver(std::function<void()> layersChanged);
    void removeObserver(int id);

private:
    std::shared_ptr<Layer> checkedLayer(const std::shared_ptr<host::ILayer>& layer) const;
    void checkIndex(std::int32_t index, std::int32_t limit) const;
    void notify() const;

    std::string m_name;
    std::vector<std::shared_ptr<Layer>> m_layers;
    std::map<int, std::function<void()>> m_observers;
    int m_nextObserver = 1;
};

// The document of this GIS: a map document with one map, always its focus map.
class MapDocument final : public host::IMapDocument {
public:
    MapDocument();

    std::shared_ptr<host::IMap> focusMap() const override { return m_map; }
    std::shared_ptr<Map> map() const { return m_map; }

private:
    std::shared_ptr<Map> m_map;
};

} // namespace tavimo::gis

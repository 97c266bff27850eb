/*
 * Keeps the ordered layer list of a map, draws it and tells observers when it changes. Layers
 * coming from the host's interface pass through checkedLayer(), so the list holds only non-null
 * layers of this GIS and the other methods use them without checking. Changes to the list finish
 * before notify() runs, so an observer that reads the map sees the new order.
 */
#include "gis/map.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "raster/view_transform.h"

#include <algorithm>

namespace tavimo::gis {

Map::Map(std::string name) : m_name(std::move(name)) {}

std::int32_t Map::layerCount() const
{
    return static_cast<std::int32_t>(m_layers.size());
}

void Map::checkIndex(std::int32_t index, std::int32_t limit) const
{
    if (index < 0 || index >= limit) {
        throw host::HostError("There is no layer at index " + std::to_string(index) + ": the map " +
                              raster::quoted(m_name) + " holds " + std::to_string(layerCount()) +
                              (layerCount() == 1 ? " layer" : " layers"));
    }
}

std::shared_ptr<host::ILayer> Map::layer(std::int32_t index) const
{
    return layerAt(index);
}

std::shared_ptr<Layer> Map::layerAt(std::int32_t index) const
{
    checkIndex(index, layerCount());
    return m_layers[static_cast<std::size_t>(index)];
}

std::shared_ptr<Layer> Map::checkedLayer(const std::shared_ptr<host::ILayer>& layer) const
{
    if (!layer) {
        throw host::HostError("No layer was given to add to the map " + raster::quoted(m_name));
    }
    auto ours = std::dynamic_pointer_cast<Layer>(layer);
    if (!ours) {
        throw host::HostError("The layer " + raster::quoted(layer->name()) +
                              " was not made by this GIS and cannot be added to its map");
    }
    return ours;
}

void Map::addLayer(std::shared_ptr<host::ILayer> layer)
{
    insertLayer(0, std::move(layer));
}

void Map::insertLayer(std::int32_t index, std::shared_ptr<host::ILayer> layer)
{
    auto ours = checkedLayer(layer);
    // The index just past the end is allowed here, unlike in checkIndex(), since it appends. This
    // is also what lets addLayer() put the first layer into an empty map at index 0.
    if (index != layerCount()) {
        checkIndex(index, layerCount());
    }
    m_layers.insert(m_layers.begin() + index, std::move(ours));
    notify();
}

std::shared_ptr<Layer> Map::removeLayer(std::int32_t index)
{
    checkIndex(index, layerCount());
    auto removed = m_layers[static_cast<std::size_t>(index)];
    m_layers.erase(m_layers.begin() + index);
    notify();
    return removed;
}

void Map::replaceLayers(std::vector<std::shared_ptr<Layer>> layers)
{
    // The whole list is checked before the old one is replaced, so a null entry throws with the
    // map unchanged and no observer called.
    for (const auto& layer : layers) {
        checkedLayer(layer);
    }
    m_layers = std::move(layers);
    notify();
}

void Map::moveLayer(std::int32_t from, std::int32_t to)
{
    checkIndex(from, layerCount());
    checkIndex(to, layerCount());
    if (from == to) {
        return;
    }
    // Here `to` is the index in the final list, so it needs no correction after the erase. With A
    // B C D, moving 0 to 2 erases A, leaving B C D, and inserts it at 2: B C A D. Moving 3 to 1
    // gives A D B C.
    auto moved = m_layers[static_cast<std::size_t>(from)];
    m_layers.erase(m_layers.begin() + from);
    m_layers.insert(m_layers.begin() + to, std::move(moved));
    notify();
}

std::int32_t Map::indexOf(const host::ILayer& layer) const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        // Compares identity, not names or paths. Both sides are pointers to the ILayer base, so
        // the addresses can be compared.
        if (static_cast<const host::ILayer*>(m_layers[i].get()) == &layer) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::optional<host::Envelope> Map::fullExtent() const
{
    std::optional<host::Envelope> extent;
    for (const auto& layer : m_layers) {
        if (auto own = layer->extent()) {
            extent = extent ? raster::unite(*extent, *own) : *own;
        }
    }
    return extent;
}

std::vector<std::string> Map::draw(raster::RgbaImage& image, const host::Envelope& view) const
{
    std::vector<std::string> failures;
    // Goes from the last index to 0, so that the top layer is painted over the others.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        if (!(*layer)->visible()) {
            continue;
        }
        try {
            (*layer)->draw(image, view);
        } catch (const std::exception& failure) {
            // Whatever the failed layer had already painted stays in the image; the loop goes on
            // with the layer above it.
            failures.push_back((*layer)->name() + ": " + failure.what());
        }
    }
    return failures;
}

int Map::addObserver(std::function<void()> layersChanged)
{
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // observer.
    const int id = m_nextObserver++;
    m_observers.emplace(id, std::move(layersChanged));
    return id;
}

void Map::removeObserver(int id)
{
    m_observers.erase(id);
}

void Map::notify() const
{
    // A copy: an observer may remove itself (or another) while being told.
    const auto observers = m_observers;
    // An observer removed during this round is still called in it, because the copy keeps it; one
    // added during the round is first called at the next change.
    for (const auto& [id, observer] : observers) {
        if (observer) {
            observer();
        }
    }
}

MapDocument::MapDocument() : m_map(std::make_shared<Map>()) {}

} // namespace tavimo::gis

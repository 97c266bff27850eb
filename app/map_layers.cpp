/*
 * Makes the layers of a gis::Map from document records and reads such records back from a map.
 * Loading builds all layers in a local list and hands them to the map in a single step; saving
 * walks the map's layers in order. layerFromRecord and recordOf mirror each other, so a new field
 * of LayerRecord has to be handled in both or it is lost on the next save.
 */
#include "app/map_layers.h"

#include "hosting/color_ramp.h"
#include "gis/raster_layer.h"
#include "raster/stretch_color_ramp_renderer.h"
#include "gis/vector_layer.h"

namespace tavimo::app {

namespace {

// The ramp's size as the AHP command builds it; any size draws the same two ends.
constexpr int kRampSize = 255;

// Both the renderer's type and the layer's kind must say it is a stretched ramp; anything else is
// recorded as the default renderer.
RendererSettings rendererSettingsOf(const gis::RasterLayer& layer)
{
    RendererSettings settings;
    auto ramp = std::dynamic_pointer_cast<host::IRasterStretchColorRampRenderer>(layer.renderer());
    if (!ramp || layer.rendererKind() != raster::RendererKind::StretchedColorRamp) {
        return settings;
    }
    settings.kind = RendererSettings::Kind::StretchedColorRamp;
    settings.band = ramp->bandIndex();
    // Without a ramp the default colours, red to green, stay in the settings.
    if (const auto colors = ramp->colorRamp()) {
        if (const auto gisRamp = std::dynamic_pointer_cast<hosting::AlgorithmicColorRamp>(colors)) {
            settings.fromColor = gisRamp->fromColor();
            // Another sort of ramp is reduced to its first and last built colours; what lies
            // between is not stored. A ramp with no colours leaves the defaults.
            settings.toColor = gisRamp->toColor();
        } else if (const auto built = colors->colors(); !built.empty()) {
            settings.fromColor = built.front();
            settings.toColor = built.back();
        }
    }
    return settings;
}

} // namespace

std::shared_ptr<host::IRasterStretchColorRampRenderer> stretchRenderer(const RendererSettings& settings,
                                                                       host::IHostFactory& factory)
{
    auto ramp = factory.newAlgorithmicColorRamp();
    ramp->setSize(kRampSize);
    ramp->setFromColor(settings.fromColor);
    ramp->setToColor(settings.toColor);
    // Size and both ends are set before this call, which builds the colours from them.
    ramp->createRamp();
    auto renderer = factory.newStretchColorRampRenderer();
    renderer->setBandIndex(settings.band);
    renderer->setColorRamp(ramp);
    return renderer;
}

std::shared_ptr<gis::Layer> layerFromRecord(const LayerRecord& record, host::IHostFactory& factory)
{
    std::shared_ptr<gis::Layer> layer;
    if (record.type == LayerType::Raster) {
        auto raster = gis::RasterLayer::fromFile(record.source);
        if (record.renderer.kind == RendererSettings::Kind::StretchedColorRamp) {
            // Not updated here: the stretch reads its range when it first draws, and an
            // invalid layer keeps the renderer for when its file comes back.
            raster->setRenderer(stretchRenderer(record.renderer, factory));
        }
        raster->setPreparation(record.preparation);
        layer = raster;
    } else {
        auto vector = gis::VectorLayer::fromFile(record.source);
        // Left unset, the layer keeps the colour it was made with.
        if (record.renderer.outlineColor) {
            vector->setOutlineColor(*record.renderer.outlineColor);
        }
        layer = vector;
    }
    layer->setName(record.name);
    layer->setVisible(record.visible);
    return layer;
}

bool loadLayers(const MapDocumentContents& contents, gis::Map& map, host::IHostFactory& factory,
                const std::function<bool(std::size_t read, std::size_t total)>& progress)
{
    // Build every layer first, so that a map is never left half replaced.
    std::vector<std::shared_ptr<gis::Layer>> layers;
    layers.reserve(contents.layers.size());
    for (const auto& record : contents.layers) {
        layers.push_back(layerFromRecord(record, factory));
        // The answer is not used: an invalid layer is loaded too and keeps its place.
        layers.back()->valid(); // reads the layer's description once; the map's views ask next
        // Three layers give the calls (1, 3), (2, 3) and (3, 3); answering false even to the last
        // one leaves the map unchanged. An empty document makes no call and still empties the map.
        if (progress && !progress(layers.size(), contents.layers.size())) {
            return false;
        }
    }
    map.replaceLayers(std::move(layers));
    return true;
}

LayerRecord recordOf(const gis::Layer& layer)
{
    LayerRecord record;
    record.name = layer.name();
    record.type = layer.kind() == gis::LayerKind::Raster ? LayerType::Raster : LayerType::Vector;
    record.source = layer.dataSource();
    record.visible = layer.visible();
    if (const auto* raster = dynamic_cast<const gis::RasterLayer*>(&layer)) {
        record.renderer = rendererSettingsOf(*raster);
        record.preparation = raster->preparation();
    } else if (const auto* vector = dynamic_cast<const gis::VectorLayer*>(&layer)) {
        // Black is the outline a layer has without a colour of its own, so it is stored as unset.
        // A document that spelled out "#000000" is saved without it and draws the same.
        if (vector->outlineColor() != host::RgbColor{0, 0, 0}) {
            record.renderer.outlineColor = vector->outlineColor();
        }
    }
    return record;
}

// The extent stays empty here, because it belongs to the view and not to the map; a caller that
// wants it saved has to fill it in.
MapDocumentContents contentsOf(const gis::Map& map, const std::string& title)
{
    MapDocumentContents contents;
    contents.title = title;
    for (const auto& layer : map.layers()) {
        contents.layers.push_back(recordOf(*layer));
    }
    return contents;
}

} // namespace tavimo::app

#include "app/map_crs.h"

#include "gis/map.h"
#include "raster/spatial_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavimo::app {
namespace {

// A layer that counts how often its validity is asked: each ask of a file layer looks at
// the file.
class CountedLayer final : public gis::Layer {
public:
    CountedLayer(const std::string& name, std::shared_ptr<host::ISpatialReference> reference, int& asked)
        : Layer(name),
          m_reference(std::move(reference)),
          m_asked(asked)
    {
    }
    gis::LayerKind kind() const override { return gis::LayerKind::Raster; }
    bool valid() const override
    {
        ++m_asked;
        return true;
    }
    std::string dataSource() const override { return name() + ".tif"; }
    std::string dataProblem() const override { return {}; }
    raster::RendererKind rendererKind() const override { return raster::RendererKind::Greyscale; }
    std::optional<host::Envelope> extent() const override { return std::nullopt; }
    std::shared_ptr<host::ISpatialReference> spatialReference() const override { return m_reference; }
    void draw(raster::RgbaImage&, const host::Envelope&) const override {}
    bool reconnect() override { return true; }

private:
    std::shared_ptr<host::ISpatialReference> m_reference;
    int& m_asked;
};

// The status line names the layers in another system than the map's (its bottom layer's)
// and looks at each layer a fixed number of times: finding the map's system once per layer
// walked the whole map for each, which made opening a document quadratic in its layers.
TEST(MapCrs, StatusNamesTheOtherLayersAndLooksAtEachLayerAFixedNumberOfTimes)
{
    int asked = 0;
    gis::Map map;
    constexpr int kLayers = 200;
    std::vector<std::shared_ptr<gis::Layer>> layers;
    layers.push_back(
        std::make_shared<CountedLayer>("land", raster::SpatialReference::fromUserInput("EPSG:32633"), asked));
    layers.push_back(
        std::make_shared<CountedLayer>("wells", raster::SpatialReference::fromUserInput("EPSG:4326"), asked));
    for (int i = 2; i < kLayers; ++i) {
        // No coordinate system: the search for the map's, from the bottom up, passes them.
        layers.push_back(std::make_shared<CountedLayer>("tile " + std::to_string(i), nullptr, asked));
    }
    map.replaceLayers(layers);

    asked = 0;
    const QString status = coordinateSystemStatus(map, map.layers());
    EXPECT_EQ(status.toStdString(),
              "Not in the map's coordinate system, WGS 84, and not reprojected: \"land\" (WGS 84 / UTM zone 33N). "
              "Right-click a layer and choose Zoom to layer to see it.");
    EXPECT_LE(asked, 3 * kLayers);
}

} // namespace
} // namespace tavimo::app

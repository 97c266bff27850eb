#include "app/layer_names.h"

#include "gis/raster_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavimo::app {
namespace {

gis::Map mapOf(const std::vector<std::string>& names)
{
    std::vector<std::shared_ptr<gis::Layer>> layers;
    for (const auto& name : names) {
        // No file needed: a layer whose file is missing keeps its name.
        auto layer = gis::RasterLayer::fromFile("/nonexistent/" + name + ".tif");
        layer->setName(name);
        layers.push_back(layer);
    }
    gis::Map map;
    map.replaceLayers(layers);
    return map;
}

struct NamingCase {
    const char* what;
    std::vector<std::string> onTheMap;
    std::vector<std::string> wanted;
    std::vector<std::string> given;
};

TEST(LayerNames, EachAddedLayerGetsTheFirstNameNeitherTheMapNorAnEarlierOneHas)
{
    const std::vector<NamingCase> cases = {
        {"free names kept", {"roads"}, {"slope", "soil"}, {"slope", "soil"}},
        {"taken on the map", {"slope"}, {"slope"}, {"slope (2)"}},
        {"taken by an earlier file", {}, {"slope", "slope", "slope"}, {"slope", "slope (2)", "slope (3)"}},
        {"numbers taken on the map skipped",
         {"slope", "slope (2)", "slope (4)"},
         {"slope", "slope", "slope"},
         {"slope (3)", "slope (5)", "slope (6)"}},
        // A file named like a numbered layer is numbered on its own name.
        {"a numbered name wanted", {"slope", "slope (2)"}, {"slope (2)", "slope"}, {"slope (2) (2)", "slope (3)"}},
        {"a wanted name taken by a later number",
         {},
         {"slope", "slope", "slope (2)"},
         {"slope", "slope (2)", "slope (2) (2)"}},
        {"names compared exactly", {"Slope"}, {"slope", "slope "}, {"slope", "slope "}},
    };
    for (const auto& c : cases) {
        const gis::Map map = mapOf(c.onTheMap);
        EXPECT_EQ(freeLayerNames(map, c.wanted), c.given) << c.what;
    }
}

// Thousands of files of one name, as tiles from many folders: each gets the next free
// number, a number the map holds skipped (the time it takes is measured in bench/map).
TEST(LayerNames, ManyFilesOfOneNameAreNumberedInOrder)
{
    const gis::Map map = mapOf({"tile", "tile (3)"});
    const std::vector<std::string> names = freeLayerNames(map, std::vector<std::string>(20000, "tile"));
    ASSERT_EQ(names.size(), 20000u);
    EXPECT_EQ(names[0], "tile (2)");
    EXPECT_EQ(names[1], "tile (4)");
    EXPECT_EQ(names.back(), "tile (20002)");
}

} // namespace
} // namespace tavimo::app

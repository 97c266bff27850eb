#include "app/map_layers.h"

#include "gis/application.h"
#include "gis/map.h"
#include "raster/rgba_image.h"
#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;

std::size_t openFiles()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// A document of many layers holds open only the files of the layers drawn: once it held
// one per layer (and ran out of descriptors, memory and time on 16000).
TEST(MapLayers, ADocumentOfManyLayersOpensOnlyTheFilesItDraws)
{
    gis::testing::ScratchFolder scratch;
    constexpr int kFiles = 50;
    constexpr int kVisible = 3;
    MapDocumentContents contents;
    for (int i = 0; i < kFiles; ++i) {
        gis::testing::Grid grid;
        grid.geoTransform = {100.0 + 30 * i, 10, 0, 200, 0, -10};
        const std::string raster = gis::testing::writeGeoTiff(scratch.file("r" + std::to_string(i) + ".tif"), grid);
        contents.layers.push_back({"r" + std::to_string(i), LayerType::Raster, raster, i < kVisible, {}});
        const std::string vector = gis::testing::writeGeoJson(
            scratch.file("v" + std::to_string(i) + ".geojson"),
            {R"({"type": "Point", "coordinates": [)" + std::to_string(110 + 30 * i) + ", 190]}"});
        contents.layers.push_back({"v" + std::to_string(i), LayerType::Vector, vector, false, {}});
    }

    gis::Application application;
    gis::Map& map = *application.focusMap();
    // Whatever GDAL and PROJ keep open for good once used (their databases) is open now.
    {
        MapDocumentContents warmUp{"", {contents.layers[0], contents.layers[1]}};
        gis::Map other;
        loadLayers(warmUp, other, *application.factory());
        raster::RgbaImage image(4, 4);
        other.draw(image, *other.fullExtent());
        other.layers()[0]->spatialReference();
        other.layers()[1]->spatialReference();
    }
    const std::size_t before = openFiles();
    loadLayers(contents, map, *application.factory());
    ASSERT_EQ(map.layerCount(), 2 * kFiles);
    EXPECT_EQ(openFiles(), before);

    // Every layer's extent counts, and is read without keeping its file open.
    const auto extent = map.fullExtent();
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->xMax, 100.0 + 30 * (kFiles - 1) + 30);
    EXPECT_EQ(openFiles(), before);

    raster::RgbaImage image(40, 40);
    map.draw(image, *extent);
    EXPECT_LE(openFiles(), before + kVisible);
    for (const auto& layer : map.layers()) {
        EXPECT_TRUE(layer->valid()) << layer->name() << ": " << layer->dataProblem();
    }
}

// Opening a document tells the map's observers once, not once per layer: each of them looks
// at the whole list (the layer list rebuilds, the view finds the full extent), which per
// layer made opening quadratic in the layers. Stopped midway, the map stays as it was.
TEST(MapLayers, ADocumentReplacesTheLayersWithOneNoticeAndReportsEachLayerRead)
{
    gis::testing::ScratchFolder scratch;
    constexpr std::size_t kLayers = 40;
    MapDocumentContents contents;
    for (std::size_t i = 0; i < kLayers; ++i) {
        // Missing files: the layers are invalid but keep their places.
        contents.layers.push_back(
            {"r" + std::to_string(i), LayerType::Raster, scratch.file("r" + std::to_string(i) + ".tif"), true, {}});
    }
    gis::Application application;
    gis::Map& map = *application.focusMap();
    loadLayers(MapDocumentContents{"", {contents.layers[5]}}, map, *application.factory());
    int notices = 0;
    map.addObserver([&notices] { ++notices; });

    std::vector<std::pair<std::size_t, std::size_t>> reports;
    const auto stopAt = [&reports](std::size_t last) {
        return [&reports, last](std::size_t read, std::size_t total) {
            reports.emplace_back(read, total);
            return read < last;
        };
    };
    EXPECT_FALSE(loadLayers(contents, map, *application.factory(), stopAt(3)));
    EXPECT_EQ(notices, 0);
    ASSERT_EQ(map.layerCount(), 1);
    EXPECT_EQ(map.layer(0)->name(), "r5");
    EXPECT_EQ(reports, (std::vector<std::pair<std::size_t, std::size_t>>{{1, kLayers}, {2, kLayers}, {3, kLayers}}));

    reports.clear();
    EXPECT_TRUE(loadLayers(contents, map, *application.factory(), stopAt(kLayers + 1)));
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(map.layerCount(), static_cast<std::int32_t>(kLayers));
    for (std::size_t i = 0; i < kLayers; ++i) {
        EXPECT_EQ(map.layer(static_cast<std::int32_t>(i))->name(), "r" + std::to_string(i));
        EXPECT_EQ(reports[i], std::make_pair(i + 1, kLayers));
    }
    EXPECT_EQ(reports.size(), kLayers);
}

} // namespace
} // namespace tavimo::app

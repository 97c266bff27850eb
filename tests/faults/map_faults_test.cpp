// A corrupt GeoTIFF added to a map of the embedded GIS: the map keeps it as a layer that
// says what is wrong, draws everything else, and takes the file back once it is mended.

#include "gis/application.h"
#include "gis/map.h"
#include "gis/raster_layer.h"
#include "raster/rgba_image.h"
#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;
using gis::testing::Grid;

TEST(MapFaults, ACorruptGeoTiffIsALayerThatSaysWhatIsWrongAndSparesTheMap)
{
    struct Row {
        const char* fault;
        std::function<void(const fs::path&)> corrupt;
        bool opens; // the header survives: the layer is valid, its cells are not
    };
    const Row rows[] = {
        {"truncated inside its header", [](const fs::path& file) { fs::resize_file(file, 100); }, false},
        {"wrong magic",
         [](const fs::path& file) {
             std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
             stream.write("XY", 2);
         },
         false},
        {"cells cut off", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 3); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        gis::testing::ScratchFolder scratch;
        Grid grid;
        grid.width = 300;
        grid.height = 300;
        grid.cells.assign(300 * 300, 5);
        const std::string good = gis::testing::writeGeoTiff(scratch.file("good.tif"), grid);
        const fs::path broken = gis::testing::writeGeoTiff(scratch.file("broken.tif"), grid);
        const std::string original = contents(broken);
        row.corrupt(broken);

        gis::Application application;
        gis::Map& map = *application.focusMap();
        map.addLayer(gis::RasterLayer::fromFile(good));
        const auto layer = gis::RasterLayer::fromFile(broken.string());
        map.addLayer(layer);
        EXPECT_EQ(layer->valid(), row.opens);
        if (!row.opens) {
            EXPECT_EQ(layer->dataProblem().rfind("Cannot open the raster \"" + broken.string() + "\"", 0), 0u)
                << layer->dataProblem();
        }

        raster::RgbaImage image(30, 30);
        ASSERT_TRUE(map.fullExtent());
        map.draw(image, *map.fullExtent());
        // The good raster lies under the broken one and is drawn whatever became of it.
        EXPECT_NE(image.pixel(15, 15).alpha, 0);
        layer->readCell(115, 185); // a value or none, never a crash

        writeText(broken, original);
        if (!row.opens) {
            EXPECT_TRUE(layer->reconnect());
        }
        EXPECT_TRUE(layer->valid());
        EXPECT_EQ(layer->dataProblem(), "");
    }
}

} // namespace
} // namespace tavimo::faults

/*
 * Checks the map's layer list and what its layers answer when their data is present, missing or of
 * the wrong kind. Index 0 is the top of the map, and a newly added layer goes there. Layers are
 * built from file paths and stay usable, though invalid, when the file is absent; several tests
 * rely on this to work with names alone. Other tests reach the map through the host interfaces, as
 * a command does, or let a path decide between a raster and a vector layer.
 */
#include "gis/application.h"
#include "gis/layer_opening.h"
#include "gis/map.h"
#include "gis/raster_layer.h"
#include "gis/vector_layer.h"
#include "test_data.h"
#include "raster/layer_name.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavimo::gis {
namespace {

using testing::failureOf;
using testing::Grid;
using testing::ScratchFolder;
using testing::writeGeoJson;
using testing::writeGeoTiff;

std::vector<std::string> namesOf(const Map& map)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < map.layerCount(); ++i) {
        names.push_back(map.layer(i)->name());
    }
    return names;
}

// What a command sees of one layer when it walks the map through the host interfaces.
struct SeenLayer {
    std::string name;
    bool valid;
    // Tells whether the layer offers the raster interface, which a raster layer with a missing
    // file still does.
    bool raster;
    std::int32_t pixelType; // -1 when the raster cannot be asked
    friend bool operator==(const SeenLayer&, const SeenLayer&) = default;
};

// Lets a failed comparison print the fields in readable form; the test framework finds it because
// it shares the namespace of SeenLayer.
std::ostream& operator<<(std::ostream& out, const SeenLayer& seen)
{
    return out << "{" << seen.name << ", valid " << seen.valid << ", raster " << seen.raster << ", type "
               << seen.pixelType << "}";
}

// A map with three readable rasters of different cell types, a vector layer and a broken raster.
// Nothing writes moved.tif, so the bottom layer, index 4, starts out invalid.
class MixedMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        Grid integer;
        writeGeoTiff(m_scratch.file("landuse.tif"), integer);
        // The same grid is written again with another cell type, so only the pixel type tells the
        // two files apart.
        integer.type = GDT_Int16;
        writeGeoTiff(m_scratch.file("slope.tif"), integer);
        Grid floating;
        floating.type = GDT_Float32;
        writeGeoTiff(m_scratch.file("elevation.tif"), floating);
        writeGeoJson(m_scratch.file("roads.geojson"),
                     {R"({"type": "LineString", "coordinates": [[100, 170], [130, 200]]})"});

        // Added bottom first: each new layer goes on top.
        m_map.addLayer(RasterLayer::fromFile(m_scratch.file("moved.tif")));
        m_map.addLayer(VectorLayer::fromFile(m_scratch.file("roads.geojson")));
        m_map.addLayer(RasterLayer::fromFile(m_scratch.file("elevation.tif")));
        m_map.addLayer(RasterLayer::fromFile(m_scratch.file("slope.tif")));
        m_map.addLayer(RasterLayer::fromFile(m_scratch.file("landuse.tif")));
    }

    ScratchFolder m_scratch;
    Map m_map;
};

TEST_F(MixedMap, WalkedInMapOrderThroughTheHostInterfaces)
{
    // The interface reference limits the walk to what a host command can call.
    const host::IMap& walked = m_map;
    std::vector<SeenLayer> seen;
    for (std::int32_t i = 0; i < walked.layerCount(); ++i) {
        const auto layer = walked.layer(i);
        const auto raster = std::dynamic_pointer_cast<host::IRasterLayer>(layer);
        const bool valid = layer->valid();
        // A broken raster layer passes the cast, but its raster() throws; validity must be checked
        // before the pixel type is asked. Both the vector layer and the broken raster end up with
        // -1.
        seen.push_back(
            {layer->name(), valid, raster != nullptr, raster && valid ? raster->raster()->properties().pixelType : -1});
    }
    // The reverse of the order in which SetUp added them, as each layer went on top of the last.
    const std::vector<SeenLayer> expected = {
        {"landuse", true, true, host::kPixelUnsigned8},
        {"slope", true, true, host::kPixelSigned16},
        {"elevation", true, true, host::kPixelFloat32},
        {"roads", true, false, -1},
        {"moved", false, true, -1},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(MixedMap, MissingRasterStaysInTheMapAndSaysWhichFile)
{
    const auto broken = std::dynamic_pointer_cast<RasterLayer>(m_map.layerAt(4));
    ASSERT_NE(broken, nullptr);
    const std::string path = m_scratch.file("moved.tif");
    EXPECT_EQ(broken->dataSource(), path);
    EXPECT_EQ(broken->dataProblem(), "Cannot open the raster \"" + path + "\": No such file or directory");
    EXPECT_EQ(failureOf([&] { broken->raster(); }),
              "The data of layer \"moved\" cannot be reached: Cannot open the raster \"" + path +
                  "\": No such file or directory");
    // Gives null for the same missing file for which raster() throws, so callers of this one must
    // test the pointer.
    EXPECT_EQ(broken->openRaster(), nullptr);
    EXPECT_FALSE(broken->extent());
    EXPECT_FALSE(broken->readCell(115, 185));
    // A renderer is there even without data, so code that shows or edits it need not treat a
    // broken layer specially.
    EXPECT_EQ(broken->rendererKind(), raster::RendererKind::Greyscale);
    EXPECT_NE(broken->renderer(), nullptr);
    const raster::RgbaImage image = broken->render(4, 4);
    // 4 x 4 pixels of 4 bytes each, 64 zeros in all: the broken layer leaves its image fully
    // transparent.
    EXPECT_EQ(image.bytes, std::vector<std::uint8_t>(4 * 4 * 4, 0));

    // The file comes back: the link is repaired.
    writeGeoTiff(path, Grid{});
    // Tries the same path again, and on success the layer object in the map becomes valid and its
    // stored problem is cleared.
    EXPECT_TRUE(broken->reconnect());
    EXPECT_TRUE(broken->valid());
    EXPECT_EQ(broken->dataProblem(), "");
}

TEST_F(MixedMap, EveryLayerCanBeAskedEverythingAndTheMapDraws)
{
    for (const auto& layer : m_map.layers()) {
        SCOPED_TRACE(layer->name());
        // The loop includes the broken layer, so none of these questions may throw for want of
        // data.
        EXPECT_NO_THROW({
            layer->name();
            layer->valid();
            layer->extent();
            layer->spatialReference();
            layer->rendererKind();
            layer->dataSource();
        });
    }
    raster::RgbaImage image(8, 8);
    // The returned list stays empty although one layer is broken: a layer already known to be
    // invalid is not reported as a drawing failure.
    EXPECT_EQ(m_map.draw(image, {100, 170, 130, 200}), std::vector<std::string>{});
    // The broken layer has no extent and must neither empty nor stretch the union. The road alone
    // runs from corner to corner of the expected box.
    const auto extent = m_map.fullExtent();
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->xMin, 100);
    EXPECT_EQ(extent->yMin, 170);
    EXPECT_EQ(extent->xMax, 130);
    EXPECT_EQ(extent->yMax, 200);
}

TEST(LayerName, FileBaseNameWithoutExtension)
{
    // Only the last extension is cut, so dem.v2.img keeps "dem.v2", and a closing slash is
    // ignored, so a grid stored as a folder is named after that folder.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"/data/landuse.tif", "landuse"},       {"/data/dem.v2.img", "dem.v2"},
        {"/data/grids/elevation", "elevation"}, {"/data/grids/elevation/", "elevation"},
        {"relative/slope.asc", "slope"},
    };
    for (const auto& [path, name] : rows) {
        EXPECT_EQ(raster::layerNameFromPath(path), name) << path;
    }
}

class LayerList : public ::testing::Test {
protected:
    // No file is written for these layers. They are invalid but take their names from the path,
    // which is all the list tests need.
    std::shared_ptr<RasterLayer> layerNamed(const std::string& name)
    {
        auto layer = RasterLayer::fromFile(m_scratch.file(name + ".tif"));
        return layer;
    }

    ScratchFolder m_scratch;
    Map m_map;
};

TEST_F(LayerList, AddInsertRemoveAndMoveKeepTheOrder)
{
    int changes = 0;
    m_map.addObserver([&changes] { ++changes; });
    m_map.addLayer(layerNamed("c"));
    m_map.addLayer(layerNamed("a"));
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"a", "c"}));

    // The new layer takes the given index and pushes "c" down from 1 to 2.
    m_map.insertLayer(1, layerNamed("b"));
    // An index equal to the count, here 3, is allowed and appends.
    m_map.insertLayer(3, layerNamed("d")); // at the bottom
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"a", "b", "c", "d"}));

    // The target index counts after the layer has been taken out: without "a" the list is b, c, d,
    // and index 3 is then its end.
    m_map.moveLayer(0, 3);
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"b", "c", "d", "a"}));
    m_map.moveLayer(2, 0);
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"d", "b", "c", "a"}));

    const auto removed = m_map.removeLayer(1);
    EXPECT_EQ(removed->name(), "b");
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"d", "c", "a"}));
    // A layer no longer in the list gives -1, not an error.
    EXPECT_EQ(m_map.indexOf(*removed), -1);
    EXPECT_EQ(m_map.indexOf(*m_map.layerAt(2)), 2);
    // Two adds, two inserts, two moves and one removal, one notice each; the lookups in between
    // give none.
    EXPECT_EQ(changes, 7);
}

TEST_F(LayerList, IndexesOutsideTheListAreRefusedWithTheCount)
{
    m_map.addLayer(layerNamed("a"));
    m_map.addLayer(layerNamed("b"));
    const std::string outside = "There is no layer at index 2: the map \"Layers\" holds 2 layers";
    // With two layers the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(failureOf([&] { m_map.layer(2); }), outside);
    EXPECT_EQ(failureOf([&] { m_map.layer(-1); }), "There is no layer at index -1: the map \"Layers\" holds 2 layers");
    EXPECT_EQ(failureOf([&] { m_map.removeLayer(2); }), outside);
    EXPECT_EQ(failureOf([&] { m_map.moveLayer(0, 2); }), outside);
    // Inserting allows one more position than the other calls, up to the count itself, so 3 is the
    // first index refused.
    EXPECT_EQ(failureOf([&] { m_map.insertLayer(3, layerNamed("c")); }),
              "There is no layer at index 3: the map \"Layers\" holds 2 layers");
    // The refused calls changed nothing, including the move whose source index was valid.
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"b", "a"}));
}

// A layer another host made: this map cannot draw it.
class ForeignLayer final : public host::ILayer {
public:
    std::string name() const override { return "foreign"; }
    void setName(const std::string&) override {}
    bool valid() const override { return true; }
};

TEST_F(LayerList, OnlyLayersOfThisGisAreAdded)
{
    // Having the host interface is not enough: the map refuses the layer when it is added, not
    // later when it would be drawn.
    EXPECT_EQ(failureOf([&] { m_map.addLayer(std::make_shared<ForeignLayer>()); }),
              "The layer \"foreign\" was not made by this GIS and cannot be added to its map");
    EXPECT_EQ(failureOf([&] { m_map.addLayer(nullptr); }), "No layer was given to add to the map \"Layers\"");
    EXPECT_EQ(m_map.layerCount(), 0);
}

TEST_F(LayerList, ReplacedAllAtOnceWithOneNotice)
{
    m_map.addLayer(layerNamed("old"));
    int changes = 0;
    m_map.addObserver([&changes] { ++changes; });
    // The given order is the map order, top first. Adding the same layers one by one would give c,
    // b, a.
    m_map.replaceLayers({layerNamed("a"), layerNamed("b"), layerNamed("c")});
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(changes, 1);

    // The null comes after a usable layer, which shows that a bad entry anywhere leaves the old
    // list whole and the observers untold.
    EXPECT_EQ(failureOf([&] {
                  m_map.replaceLayers({layerNamed("d"), nullptr});
              }),
              "No layer was given to add to the map \"Layers\"");
    EXPECT_EQ(namesOf(m_map), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(LayerList, ObserverRemovedIsNoLongerTold)
{
    int changes = 0;
    // The returned id is the only handle for removing the observer, which refers to a local
    // counter and so must not be called after the test.
    const int id = m_map.addObserver([&changes] { ++changes; });
    m_map.addLayer(layerNamed("a"));
    m_map.removeObserver(id);
    m_map.addLayer(layerNamed("b"));
    EXPECT_EQ(changes, 1);
}

TEST(Application, CommandReachesTheOneMapThroughTheDocument)
{
    auto application = std::make_shared<Application>();
    // Held through the interface from here on, as a command would; the concrete pointer serves
    // only to compare results.
    const std::shared_ptr<host::IApplication> hook = application;
    const auto document = host::queryInterface<host::IMapDocument>(hook->document(), "a map document");
    EXPECT_EQ(document->focusMap(), application->focusMap());
    // Repeated calls must give the same map object, or a layer added through one would be missing
    // from the other.
    EXPECT_EQ(document->focusMap(), document->focusMap());

    ScratchFolder scratch;
    const auto raster = raster::Raster::open(writeGeoTiff(scratch.file("landuse.tif"), Grid{}));
    const auto layer = hook->factory()->newRasterLayer(raster);
    EXPECT_EQ(layer->name(), "landuse");
    // The layer hands back the very raster object it was made from; it is not opened a second
    // time.
    EXPECT_EQ(layer->raster(), raster);
    document->focusMap()->addLayer(layer);
    EXPECT_EQ(application->focusMap()->layer(0), layer);

    // The window is an opaque pointer that the application only stores and returns, so the address
    // of any local will do.
    int window = 0;
    application->setMainWindow(&window);
    EXPECT_EQ(hook->mainWindow(), &window);
}

TEST(OpenLayer, PicksRasterOrVectorAndRefusesTheRest)
{
    ScratchFolder scratch;
    const auto raster = openLayer(writeGeoTiff(scratch.file("landuse.tif"), Grid{}));
    EXPECT_EQ(raster->kind(), LayerKind::Raster);
    EXPECT_TRUE(raster->valid());
    const auto vector = openLayer(
        writeGeoJson(scratch.file("wells.geojson"), {R"({"type": "Point", "coordinates": [1, 2]})"}));
    EXPECT_EQ(vector->kind(), LayerKind::Vector);
    EXPECT_EQ(vector->name(), "wells");
    EXPECT_EQ(std::dynamic_pointer_cast<VectorLayer>(vector)->featureCount(), 1);

    const std::string text = scratch.file("notes.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is opened as a layer.
    std::ofstream(text) << "not geodata\n";
    const std::string message = failureOf([&] { openLayer(text); });
    // Searching backwards from position 0 matches only at the start, so this tests the prefix and
    // leaves the reason after it open.
    EXPECT_EQ(message.rfind("Cannot open \"" + text + "\" as a raster or as vector data: ", 0), 0u) << message;
    // For a missing file the reason is the system's own, so the whole message can be compared.
    EXPECT_EQ(failureOf([&] { openLayer(scratch.file("gone.tif")); }),
              "Cannot open \"" + scratch.file("gone.tif") +
                  "\" as a raster or as vector data: No such file or directory");
}

TEST(VectorLayer, MissingSourceOrLayerIsInvalidNotFatal)
{
    ScratchFolder scratch;
    const auto missing = VectorLayer::fromFile(scratch.file("gone.shp"));
    EXPECT_FALSE(missing->valid());
    // The name comes from the path, so a layer without data can still be listed.
    EXPECT_EQ(missing->name(), "gone");
    // Missing data reads as no features and no extent instead of an exception.
    EXPECT_EQ(missing->featureCount(), 0);
    EXPECT_FALSE(missing->extent());
    EXPECT_EQ(missing->dataProblem(),
              "Cannot open the vector data \"" + scratch.file("gone.shp") + "\": No such file or directory");

    const auto path = writeGeoJson(scratch.file("wells.geojson"), {R"({"type": "Point", "coordinates": [1, 2]})"});
    // The second argument picks a layer inside the source. The file itself opens here, so the
    // problem names the absent layer rather than a failure to open.
    const auto wrongLayer = VectorLayer::fromFile(path, "rivers");
    EXPECT_FALSE(wrongLayer->valid());
    EXPECT_EQ(wrongLayer->dataProblem(), "The vector data \"" + path + "\" holds no layer \"rivers\"");
}

} // namespace
} // namespace tavimo::gis

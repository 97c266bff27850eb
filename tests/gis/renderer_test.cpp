/*
 * Draws small rasters, vector outlines and whole maps into images of a few pixels and compares
 * single pixels with colours worked out by hand. The raster tests write a grid to a GeoTIFF in a
 * scratch folder, open that file as a layer and render it so that a cell fills one pixel or a
 * known block of pixels. Where a test needs the red-to-green stretch, one helper builds the
 * renderer and its ramp through the application's factory. Tests of refused calls compare the
 * whole message, so rewording a message means changing it here too.
 */
#include "gis/application.h"
#include "raster/class_color_renderer.h"
#include "hosting/color_ramp.h"
#include "raster/raster_drawing.h"
#include "gis/raster_layer.h"
#include "raster/stretch_color_ramp_renderer.h"
#include "gis/vector_layer.h"
#include "test_data.h"

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <gdal_rat.h>

#include <cmath>

namespace tavimo::gis {
namespace {

using testing::failureOf;
using testing::Grid;
using testing::ScratchFolder;
using testing::writeGeoJson;
using testing::writeGeoTiff;

constexpr host::RgbColor kRed{255, 0, 0};
constexpr host::RgbColor kGreen{0, 255, 0};

// Ramps hold colours without alpha while images hold them with it, so a ramp colour must gain
// alpha 255 before it can equal a drawn pixel.
raster::Rgba opaque(host::RgbColor color)
{
    return {color.red, color.green, color.blue, 255};
}

TEST(ColorRamp, RedToGreenOf255ColoursIsLinearInRgb)
{
    hosting::AlgorithmicColorRamp ramp;
    ramp.setSize(255);
    ramp.setFromColor(kRed);
    ramp.setToColor(kGreen);
    EXPECT_TRUE(ramp.colors().empty());
    ramp.createRamp();
    const auto colors = ramp.colors();
    ASSERT_EQ(colors.size(), 255u);
    EXPECT_EQ(colors.front(), kRed);
    EXPECT_EQ(colors.back(), kGreen);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        SCOPED_TRACE(i);
        // 255 colours have 254 steps between them, so the last index gives a share of exactly 1.
        // At index 127 the share is 0.5 and both channels should be 127.5; the tolerance of 0.5
        // accepts 127 as well as 128.
        const double share = static_cast<double>(i) / 254.0;
        EXPECT_LE(std::abs(colors[i].red - 255.0 * (1 - share)), 0.5);
        EXPECT_LE(std::abs(colors[i].green - 255.0 * share), 0.5);
        EXPECT_EQ(colors[i].blue, 0);
        // The tolerance alone would let neighbouring colours step backwards by one; red must not
        // rise and green must not fall along the ramp.
        if (i > 0) {
            EXPECT_LE(colors[i].red, colors[i - 1].red);
            EXPECT_GE(colors[i].green, colors[i - 1].green);
        }
    }
}

TEST(ColorRamp, ShortRampsAndTheirEnds)
{
    const host::RgbColor from{10, 20, 30};
    const host::RgbColor to{250, 0, 31};
    // A single colour has no step to divide the distance by, so the start colour stands alone and
    // the end colour is dropped.
    EXPECT_EQ(hosting::interpolateColors(from, to, 1), std::vector<host::RgbColor>{from});
    EXPECT_EQ(hosting::interpolateColors(from, to, 2), (std::vector<host::RgbColor>{from, to}));
    // The middle colour is the mean of the ends: (10 + 250) / 2 = 130, (20 + 0) / 2 = 10, and (30
    // + 31) / 2 = 30.5, which rounds up to 31.
    EXPECT_EQ(hosting::interpolateColors(from, to, 3), (std::vector<host::RgbColor>{from, {130, 10, 31}, to}));

    hosting::AlgorithmicColorRamp ramp;
    // The setter has to accept 0, as it is called outside failureOf; the refusal is expected only
    // when the ramp is built.
    ramp.setSize(0);
    EXPECT_EQ(failureOf([&] { ramp.createRamp(); }), "A colour ramp needs at least one colour; its size is 0");
}

// Made as a command makes the result layer's renderer, through the host's factory.
std::shared_ptr<host::IRasterStretchColorRampRenderer> redToGreenRenderer(host::IHostFactory& factory,
                                                                          const host::IRasterLayer& layer)
{
    // The raster is set before the first update because an update without one is refused. The
    // ramp's colours exist only after createRamp, and a renderer whose ramp has none fails when
    // the layer is drawn. The second update follows the choice of band and ramp.
    auto renderer = factory.newStretchColorRampRenderer();
    renderer->setRaster(layer.raster());
    renderer->update();
    auto ramp = factory.newAlgorithmicColorRamp();
    ramp->setSize(255);
    ramp->setFromColor(kRed);
    ramp->setToColor(kGreen);
    ramp->createRamp();
    renderer->setBandIndex(0);
    renderer->setColorRamp(ramp);
    renderer->update();
    return renderer;
}

// Gives each test its own scratch folder and application. The folder is declared before the other
// members and so is destroyed after them, when the layers local to the test body are gone too.
class SmallRaster : public ::testing::Test {
protected:
    std::shared_ptr<RasterLayer> layerOf(Grid grid)
    {
        // The counter gives each raster of a test a file of its own, so a second layer does not
        // overwrite the first one's cells. Numbering starts at 1, and the layer takes its name
        // from the file: \"cells1\" for the first.
        return RasterLayer::fromFile(writeGeoTiff(m_scratch.file("cells" + std::to_string(++m_files) + ".tif"), grid));
    }

    // 3 × 3 cells from 10 to 90 with the centre no-data.
    static Grid grid()
    {
        Grid cells;
        cells.cells = {10, 20, 30, 40, 255, 60, 70, 80, 90};
        cells.noData = 255;
        return cells;
    }

    ScratchFolder m_scratch;
    Application m_application;

private:
    int m_files = 0;
};

TEST_F(SmallRaster, StretchedRampImageRunsRedToGreenWithNoDataTransparent)
{
    const auto layer = layerOf(grid());
    const auto renderer = redToGreenRenderer(*m_application.factory(), *layer);
    layer->setRenderer(renderer);
    EXPECT_EQ(layer->rendererKind(), raster::RendererKind::StretchedColorRamp);
    const auto colors = renderer->colorRamp()->colors();

    // At 3 × 3 each cell gets one pixel. A pixel is addressed by column and then row, so (2, 0) is
    // the third cell of the top row, 30.
    const raster::RgbaImage image = layer->render(3, 3);
    EXPECT_EQ(image.pixel(0, 0), opaque(kRed));         // 10, the minimum
    EXPECT_EQ(image.pixel(2, 2), opaque(kGreen));       // 90, the maximum
    EXPECT_EQ(image.pixel(1, 1), raster::kTransparent); // no-data
    // 30 lies at (30 − 10) / 80 · 254 = 63.5 along the ramp: colour 64.
    EXPECT_EQ(image.pixel(2, 0), opaque(colors[64]));

    // Twice the size: every cell covers 2 × 2 pixels.
    const raster::RgbaImage large = layer->render(6, 6);
    EXPECT_EQ(large.pixel(0, 0), opaque(kRed));
    EXPECT_EQ(large.pixel(1, 1), opaque(kRed));
    EXPECT_EQ(large.pixel(5, 5), opaque(kGreen));
    // The centre cell covers columns and rows 2 to 3 at this size; these two checks take opposite
    // corners of that block.
    EXPECT_EQ(large.pixel(2, 2), raster::kTransparent);
    EXPECT_EQ(large.pixel(3, 3), raster::kTransparent);
}

TEST_F(SmallRaster, WindowOfCellsIsDrawnAtTheGivenSize)
{
    const auto layer = layerOf(grid());
    layer->setRenderer(redToGreenRenderer(*m_application.factory(), *layer));
    // The window leaves out the first column and the first row, which keeps the cells 255 and 60
    // above 80 and 90, one pixel each.
    const raster::RgbaImage window = layer->renderWindow({1, 1, 2, 2}, 2, 2);
    EXPECT_EQ(window.pixel(0, 0), raster::kTransparent); // the no-data centre
    EXPECT_EQ(window.pixel(1, 1), opaque(kGreen));       // 90: still the raster's maximum
    // This is the cell 60. It only has to be drawn; its exact colour is left open.
    EXPECT_NE(window.pixel(1, 0), raster::kTransparent);
}

TEST_F(SmallRaster, StoredStatisticsBoundTheHistogramAndTheCellsSetTheStretch)
{
    // The stretch was once the stored minimum to maximum; it is now the cumulative cut of
    // the cells, for which stored statistics only bound the histogram.
    Grid withStatistics = grid();
    // The stored range is wider than the cells on purpose. Stretched over 0 to 170, the cell 10
    // would land near index 15 and 90 near 134 of 254, so pure red and pure green show that the
    // cells set the ends.
    withStatistics.storedRange = std::make_pair(0.0, 170.0);
    const auto layer = layerOf(withStatistics);
    const auto renderer = redToGreenRenderer(*m_application.factory(), *layer);
    layer->setRenderer(renderer);
    const raster::RgbaImage image = layer->render(3, 3);
    EXPECT_EQ(image.pixel(0, 0), opaque(kRed));   // 10, the lowest cell
    EXPECT_EQ(image.pixel(2, 2), opaque(kGreen)); // 90, the highest
}

TEST_F(SmallRaster, DefaultRendererIsGreyscaleMinToMax)
{
    const auto layer = layerOf(grid());
    EXPECT_EQ(layer->rendererKind(), raster::RendererKind::Greyscale);
    const raster::RgbaImage image = layer->render(3, 3);
    EXPECT_EQ(image.pixel(0, 0), (raster::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.pixel(2, 2), (raster::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(image.pixel(1, 1), raster::kTransparent);
    // 50 of 10 .. 90 is half way: grey 127.5 of 0 .. 255, rounded up.
    Grid middle = grid();
    // Index 3 is the first cell of the second row, hence pixel (0, 1) below. It replaces a 40, so
    // the lowest and highest cells are still 10 and 90.
    middle.cells[3] = 50;
    EXPECT_EQ(layerOf(middle)->render(3, 3).pixel(0, 1), (raster::Rgba{128, 128, 128, 255}));

    layer->setRenderer(redToGreenRenderer(*m_application.factory(), *layer));
    // Setting a null renderer is allowed and brings the default greyscale back.
    layer->setRenderer(nullptr);
    EXPECT_EQ(layer->rendererKind(), raster::RendererKind::Greyscale);
}

// A classified raster (a colour table, and the classes named in an attribute table, as the
// study's class raster has them) is drawn in its own colours, cell by cell: a value its table
// does not name, and no-data, stay transparent, however its colour table fills them.
TEST_F(SmallRaster, AClassifiedRasterIsDrawnInItsOwnColoursAndNamesItsClasses)
{
    Grid classes;
    classes.cells = {1, 2, 3, 254, 255, 0, 3, 2, 1};
    classes.noData = 255;
    const std::string path = writeGeoTiff(m_scratch.file("classes.tif"), classes);
    {
        // The dataset lives only in this block. GDAL writes pending changes out when a dataset is
        // closed, so the tables are in the file before the layer opens it.
        std::unique_ptr<GDALDataset> file(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE));
        ASSERT_TRUE(file);
        GDALColorTable colours;
        const GDALColorEntry filler{0, 0, 0, 0}; // a GeoTIFF stores it opaque
        // Each of the 256 values gets a colour first and the four classes then replace theirs. The
        // value 0 thus has a colour but no row in the attribute table, which is the case checked
        // at pixel (2, 1).
        for (int value = 0; value < 256; ++value) {
            colours.SetColorEntry(value, &filler);
        }
        const std::vector<std::pair<int, GDALColorEntry>> entries = {
            {1, {215, 25, 28, 255}}, {2, {255, 255, 191, 255}}, {3, {26, 150, 65, 255}}, {254, {128, 128, 128, 255}}};
        GDALDefaultRasterAttributeTable names;
        // The usage flags say what a column means: GFU_MinMax marks the cell value a row stands
        // for and GFU_Name its class name. The order of creation fixes the column numbers 0 and 1
        // used in SetValue.
        names.CreateColumn("Value", GFT_Integer, GFU_MinMax);
        names.CreateColumn("Class", GFT_String, GFU_Name);
        names.SetRowCount(static_cast<int>(entries.size()));
        const char* labels[] = {"low", "mid", "high", "excluded"};
        for (std::size_t k = 0; k < entries.size(); ++k) {
            colours.SetColorEntry(entries[k].first, &entries[k].second);
            names.SetValue(static_cast<int>(k), 0, entries[k].first);
            names.SetValue(static_cast<int>(k), 1, labels[k]);
        }
        ASSERT_EQ(file->GetRasterBand(1)->SetColorTable(&colours), CE_None);
        ASSERT_EQ(file->GetRasterBand(1)->SetDefaultRAT(&names), CE_None);
    }
    const auto layer = RasterLayer::fromFile(path);
    EXPECT_EQ(layer->rendererKind(), raster::RendererKind::ClassColors);
    const raster::RgbaImage image = layer->render(3, 3);
    EXPECT_EQ(image.pixel(0, 0), (raster::Rgba{215, 25, 28, 255}));
    EXPECT_EQ(image.pixel(2, 0), (raster::Rgba{26, 150, 65, 255}));
    EXPECT_EQ(image.pixel(0, 1), (raster::Rgba{128, 128, 128, 255}));
    EXPECT_EQ(image.pixel(1, 1), raster::kTransparent); // no data
    EXPECT_EQ(image.pixel(2, 1), raster::kTransparent); // 0: no class

    std::vector<std::string> named;
    for (const raster::RasterClass& cls : raster::rasterClasses(*layer->openRaster())) {
        named.push_back(std::to_string(cls.value) + " " + cls.name);
    }
    EXPECT_EQ(named, (std::vector<std::string>{"1 low", "2 mid", "3 high", "254 excluded"}));
    const auto& drawn = dynamic_cast<const raster::ClassColorRenderer&>(*layer->renderer());
    // The count follows the four named rows, not the 256 colours of the table.
    EXPECT_EQ(drawn.classesReadLast().size(), 4U);
    // Without a colour table the same cells are stretched in grey.
    EXPECT_EQ(layerOf(classes)->rendererKind(), raster::RendererKind::Greyscale);
}

TEST_F(SmallRaster, NanCellsAreTransparentAndConstantRasterTakesTheFirstColour)
{
    Grid floating;
    floating.type = GDT_Float32;
    // No no-data value is set here, so NaN itself must make the cell transparent. The cell 1 still
    // has to come out black, which shows that NaN does not spoil the minimum.
    floating.cells = {1, std::nan(""), 3, 4, 5, 6, 7, 8, 9};
    const raster::RgbaImage withNan = layerOf(floating)->render(3, 3);
    EXPECT_EQ(withNan.pixel(1, 0), raster::kTransparent);
    EXPECT_EQ(withNan.pixel(0, 0), (raster::Rgba{0, 0, 0, 255}));

    Grid constant;
    // Minimum and maximum are both 7, so the stretch has a width of zero to divide by; the
    // expected answer is the first colour of the ramp.
    constant.cells = std::vector<double>(9, 7);
    const auto flat = layerOf(constant);
    flat->setRenderer(redToGreenRenderer(*m_application.factory(), *flat));
    EXPECT_EQ(flat->render(3, 3).pixel(2, 1), opaque(kRed));

    Grid empty;
    empty.cells = std::vector<double>(9, 255);
    empty.noData = 255;
    // With no valid cell there is no range at all, and the image must stay blank: 9 pixels of 4
    // bytes make 36 zeros.
    EXPECT_EQ(layerOf(empty)->render(3, 3).bytes, std::vector<std::uint8_t>(36, 0));
}

TEST_F(SmallRaster, InfiniteCellsAndRangesGiveAColourOfTheRamp)
{
    constexpr double kInf = HUGE_VAL;
    // With infinite bounds the usual formula meets infinity minus infinity or infinity over
    // infinity, which is NaN, and converting NaN to an integer is undefined in C++. The index must
    // still lie in 0 to 254, as it picks one of 255 colours.
    const raster::ValueRange rows[] = {{-kInf, kInf}, {0, kInf}, {-kInf, 0}};
    for (const raster::ValueRange& range : rows) {
        for (const double value : {-kInf, -1.0, 0.0, 1.0, kInf}) {
            SCOPED_TRACE(std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + ": " +
                         std::to_string(value));
            const int index = raster::stretchIndex(value, range, 255);
            EXPECT_GE(index, 0);
            EXPECT_LE(index, 254);
        }
    }

    Grid floating;
    floating.type = GDT_Float32;
    floating.cells = {-kInf, 1, kInf, 4, 5, 6, 7, 8, 9};
    const auto layer = layerOf(floating);
    layer->setRenderer(redToGreenRenderer(*m_application.factory(), *layer));
    // This is the finite cell 1 between the two infinite ones; it must be drawn, in whatever
    // colour.
    EXPECT_EQ(layer->render(3, 3).pixel(1, 0).alpha, 255);
}

TEST_F(SmallRaster, RendererMisuseIsRefusedWithAMessage)
{
    raster::StretchColorRampRenderer renderer;
    EXPECT_EQ(failureOf([&] { renderer.update(); }), "The renderer has no raster: set its raster before updating it");
    EXPECT_EQ(failureOf([&] { renderer.setBandIndex(-1); }), "A band index starts at 0; -1 is no band");

    const auto layer = layerOf(grid());
    renderer.setRaster(layer->raster());
    // Unlike -1, a band index of 1 passes the setter: whether the band exists is checked against
    // the raster at the update.
    renderer.setBandIndex(1);
    EXPECT_EQ(failureOf([&] { renderer.update(); }), "The raster \"" + layer->dataSource() +
                                                         "\" has no band index 1 (band indices count from 0; it has 1 "
                                                         "band, index 0)");

    // Another host's renderer cannot draw this GIS's layers.
    class ForeignRenderer final : public host::IRasterRenderer {
    public:
        void setRaster(std::shared_ptr<host::IRaster>) override {}
        void update() override {}
    };
    // The expected name holds because this is the test's first raster; another layerOf call above
    // would change the number.
    EXPECT_EQ(failureOf([&] { layer->setRenderer(std::make_shared<ForeignRenderer>()); }),
              "The renderer for layer \"cells1\" was not made by this GIS; make it with the host's factory");
}

TEST(VectorDrawing, OutlinesOfLinesPolygonsAndPoints)
{
    ScratchFolder scratch;
    // A 10 × 10 map of 1 × 1 pixels from (0, 0) to (10, 10).
    const auto layer = VectorLayer::fromFile(writeGeoJson(
        scratch.file("features.geojson"),
        {R"({"type": "LineString", "coordinates": [[-50, 9.5], [50, 9.5]]})",
         R"({"type": "Polygon", "coordinates": [[[2.5, 2.5], [6.5, 2.5], [6.5, 6.5], [2.5, 6.5], [2.5, 2.5]]]})",
         R"({"type": "Point", "coordinates": [8.5, 1.5]})"}));
    ASSERT_TRUE(layer->valid());
    layer->setOutlineColor({0, 0, 255});
    EXPECT_EQ(layer->rendererKind(), raster::RendererKind::VectorOutline);
    raster::RgbaImage image(10, 10);
    // Map y grows upwards and image rows grow downwards, so y falls in row floor(10 - y): the
    // corner (2.5, 6.5) is pixel (2, 3). Coordinates ending in .5 hit pixel centres and avoid ties
    // at pixel edges. The line runs far past both sides, so it has to be clipped rather than
    // skipped.
    layer->draw(image, {0, 0, 10, 10});
    const raster::Rgba blue{0, 0, 255, 255};

    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(image.pixel(x, 0), blue) << "the line at y = 9.5 crosses the whole top row, x " << x;
    }
    EXPECT_EQ(image.pixel(2, 3), blue); // the square's corners and sides
    EXPECT_EQ(image.pixel(6, 7), blue);
    EXPECT_EQ(image.pixel(4, 7), blue);
    EXPECT_EQ(image.pixel(2, 5), blue);
    EXPECT_EQ(image.pixel(4, 5), raster::kTransparent); // its inside stays empty
    EXPECT_EQ(image.pixel(8, 8), blue);                 // the point's 3 × 3 square
    EXPECT_EQ(image.pixel(7, 7), blue);
    EXPECT_EQ(image.pixel(9, 9), blue);
    EXPECT_EQ(image.pixel(1, 9), raster::kTransparent);
}

TEST(MapDrawing, LayersStackBottomUpAndOneFailureSparesTheRest)
{
    ScratchFolder scratch;
    Application application;
    Map& map = *application.focusMap();
    Grid cells; // 3 × 3 cells from (100, 170) to (130, 200)
    cells.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto raster = RasterLayer::fromFile(writeGeoTiff(scratch.file("grid.tif"), cells));
    const auto outlines = VectorLayer::fromFile(writeGeoJson(
        scratch.file("road.geojson"), {R"({"type": "LineString", "coordinates": [[100, 195], [130, 195]]})"}));
    outlines->setOutlineColor({0, 0, 255});
    const auto badRamp = RasterLayer::fromFile(scratch.file("grid.tif"));
    badRamp->setName("unbuilt ramp");
    // The renderer is used as the factory returns it, without a built ramp, so this layer opens
    // normally and fails only when it is drawn.
    badRamp->setRenderer(application.factory()->newStretchColorRampRenderer());
    map.addLayer(badRamp);
    map.addLayer(raster);
    map.addLayer(outlines);
    // A layer whose file does not exist can be added. It adds no entry to the failures expected
    // below.
    map.addLayer(RasterLayer::fromFile(scratch.file("gone.tif")));

    raster::RgbaImage image(3, 3);
    // The full extent is that of the 3 × 3 grid, so one pixel is one cell. The road at y = 195
    // runs through the middle of the top row, 190 to 200.
    const auto failures = map.draw(image, *map.fullExtent());
    EXPECT_EQ(failures, std::vector<std::string>{
                            "unbuilt ramp: The renderer's colour ramp has no colours: build the ramp first"});
    EXPECT_EQ(image.pixel(1, 0), (raster::Rgba{0, 0, 255, 255}));     // the road over the raster
    EXPECT_EQ(image.pixel(0, 2), (raster::Rgba{191, 191, 191, 255})); // 7 of 1 .. 9: grey 191.25

    outlines->setVisible(false);
    // A fresh image is needed, since the road's blue is already in the first one.
    raster::RgbaImage hidden(3, 3);
    map.draw(hidden, *map.fullExtent());
    EXPECT_EQ(hidden.pixel(1, 0), (raster::Rgba{32, 32, 32, 255})); // 2 of 1 .. 9: grey 31.875
}

TEST(RgbaImage, SourceOverBlending)
{
    raster::RgbaImage image(1, 1, {0, 0, 255, 255});
    image.blendPixel(0, 0, {255, 0, 0, 128});
    // Alpha 128 weighs red by 128 / 255 and leaves 127 / 255 for the blue beneath, giving 128 and
    // 127; the result stays opaque.
    EXPECT_EQ(image.pixel(0, 0), (raster::Rgba{128, 0, 127, 255}));
    raster::RgbaImage clear(1, 1);
    clear.blendPixel(0, 0, {255, 0, 0, 128});
    // Over a transparent pixel the colour keeps its full 255 and only alpha is 128, so colours are
    // stored without being multiplied by alpha.
    EXPECT_EQ(clear.pixel(0, 0), (raster::Rgba{255, 0, 0, 128}));
    clear.blendPixel(5, 5, {1, 2, 3, 255}); // outside: nothing
}

} // namespace
} // namespace tavimo::gis

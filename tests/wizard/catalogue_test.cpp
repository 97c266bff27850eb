// The raster layer catalogue of step 1: which layers are usable criteria, their raster
// properties, and moving rows between the two lists.

#include "wizard/criteria/componentUtils.h"
#include "wizard/criteria/extRasterUtils.h"

#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <cmath>

namespace tavimo::wizard {
namespace {

using test::column;
using test::entries;

class CatalogueTest : public test::WizardTest {};

TEST_F(CatalogueTest, ListsOnlyValidIntegerRasterLayersInMapOrder)
{
    test::GisMap gis;
    // The float raster, the vector layer and the missing raster are each left out for a different
    // reason, and the order of the others shows that the map's order is kept.
    gis.addFloat("elevation");
    gis.addInteger("slope");
    gis.addVector("roads");
    gis.addMissing("soil");
    gis.addInteger("landuse");
    gis.addInteger("slope"); // a second layer of the same name is listed again
    QListWidget list;
    // Disabled on purpose, so that the check below proves that listing enables the list again.
    list.setEnabled(false);
    ListRasterLayers(list, gis.map());
    EXPECT_EQ(entries(list), (QStringList{"slope", "landuse", "slope"}));
    EXPECT_TRUE(list.isEnabled());
    ASSERT_EQ(list.selectedItems().size(), 1);
    // The first entry ends up selected. The row is compared, not the text, because "slope" is
    // listed twice.
    EXPECT_EQ(list.row(list.selectedItems().first()), 0);
}

TEST_F(CatalogueTest, AMultiBandRasterSaysThatOnlyBandOneTakesPart)
{
    test::FakeMap map;
    host::RasterProperties threeBands = test::smallGrid();
    threeBands.bandCount = 3;
    map.addRaster("image", threeBands);
    map.addRaster("slope");
    QListWidget list;
    ListRasterLayers(list, map);
    ASSERT_EQ(list.count(), 2);
    // Only a raster with several bands gets the tooltip; the single-band one next to it stays
    // without.
    EXPECT_EQ(list.item(0)->toolTip(), "band 1 of 3");
    EXPECT_EQ(list.item(1)->toolTip(), "");
}

TEST_F(CatalogueTest, AnEmptyMapLeavesTheListEmpty)
{
    test::GisMap gis;
    QListWidget list;
    // An old entry shows that the list is cleared even when the map has nothing to put in it.
    list.addItem("left over");
    ListRasterLayers(list, gis.map());
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

TEST_F(CatalogueTest, AHostFailureIsShownAndKeepsWhatWasListed)
{
    test::FakeMap map;
    map.addRaster("slope");
    map.addRaster("landuse");
    map.addRaster("soil");
    // Indexes start at 0, so the failure hits "soil" after two layers have been added.
    map.failingIndex = 2;
    QListWidget list;
    ListRasterLayers(list, map);
    EXPECT_EQ(entries(list), (QStringList{"slope", "landuse"}));
    // A completed listing selects its first entry; one that was cut short selects nothing.
    EXPECT_TRUE(list.selectedItems().isEmpty());
    ASSERT_EQ(m_script.messages().size(), 1u);
    // The message is the step that failed, a colon and the host's own text, with no space between
    // them.
    EXPECT_EQ(m_script.messages()[0].text, "Add RasterTypeLayer to ListBox:The layer list cannot be read");
    EXPECT_EQ(m_script.messages()[0].title, "tavimo");
}

TEST_F(CatalogueTest, GetRasterInfoReadsTheFirstLayerOfThatName)
{
    test::GisMap gis;
    gis::testing::Grid first;
    first.type = GDT_Int16;
    first.width = 4;
    first.height = 2;
    // GDAL's order: left edge 100, cell width 10, no rotation, top edge 200, no rotation, cell
    // height -5. With 4 columns and 2 rows this gives xMax = 100 + 4 * 10 = 140 and yMin = 200 - 2
    // * 5 = 190.
    first.geoTransform = {100, 10, 0, 200, 0, -5};
    first.noData = -1;
    gis.addRaster("slope", first);
    // A second layer of the same name with other properties: if the last match won, the numbers
    // below would differ.
    gis.addInteger("slope");

    const state::RasterInfo info = GetRasterInfo("slope", gis.map());
    EXPECT_EQ(info.xMin, 100);
    EXPECT_EQ(info.yMin, 190);
    EXPECT_EQ(info.xMax, 140);
    EXPECT_EQ(info.yMax, 200);
    EXPECT_EQ(info.rows, 2);
    EXPECT_EQ(info.columns, 4);
    EXPECT_EQ(info.cellSizeX, 10);
    // The height is negative in the geotransform, since rows run downwards, but is reported as a
    // positive size.
    EXPECT_EQ(info.cellSizeY, 5);
    // std::get throws if the variant holds another type, so this also checks that an integer
    // raster's no-data value stays an integer.
    EXPECT_EQ(std::get<std::int64_t>(info.noDataValue), -1);
    EXPECT_EQ(info.pixelType, host::kPixelSigned16);
    ASSERT_NE(info.spatialReference, nullptr);
}

TEST_F(CatalogueTest, GetRasterInfoFailsForANonRasterOrAMissingName)
{
    test::GisMap gis;
    // The vector layer comes first and hides the raster of the same name: the search stops at the
    // first match and does not go on to look for a raster.
    gis.addVector("roads");
    gis.addInteger("roads");
    auto failure = [&gis](const char* name) {
        try {
            GetRasterInfo(name, gis.map());
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        // Reached only when nothing was thrown; the text then shows up in the failed comparison.
        return std::string("(no failure)");
    };
    EXPECT_EQ(failure("roads"), "The layer \"roads\" is not a raster layer.");
    EXPECT_EQ(failure("rivers"), "The map has no layer named \"rivers\".");
}

// A spatial reference that is the same as another when their names are equal.
class NamedReference : public host::ISpatialReference {
public:
    explicit NamedReference(std::string name) : m_name(std::move(name)) {}
    // Compares names only, so two separate objects with one name count as the same system, and
    // pointer identity plays no part.
    bool isSame(const host::ISpatialReference& other) const override { return other.name() == m_name; }
    std::string name() const override { return m_name; }
    std::string wkt() const override { return m_name; }

private:
    std::string m_name;
};

TEST_F(CatalogueTest, CompareRasterInfoAllowsTheEnginesToleranceAndSaysWhatDiffers)
{
    // 3 x 1 cells of 10 units; the tolerance is a thousandth of a cell at the origin.
    state::RasterInfo reference;
    // The extent agrees with the cells: 100 + 3 * 10 = 130 and 190 + 1 * 10 = 200. With cells of
    // 10 units the tolerance is 0.01.
    reference.xMin = 100;
    reference.yMin = 190;
    reference.xMax = 130;
    reference.yMax = 200;
    reference.rows = 1;
    reference.columns = 3;
    reference.cellSizeX = reference.cellSizeY = 10;
    reference.spatialReference = std::make_shared<NamedReference>("ETRS89 / UTM zone 32N");

    struct Row {
        const char* change;
        // A plain function pointer, so the lambdas in the table cannot capture anything and each
        // change works on its argument alone.
        void (*apply)(state::RasterInfo&);
        const char* difference; // empty: the rasters match
    };
    const Row rows[] = {
        {"nothing", [](state::RasterInfo&) {}, ""},
        {"xMin one unit in the last place", [](state::RasterInfo& i) { i.xMin = std::nextafter(i.xMin, 1e9); }, ""},
        {"the origin 1.5e-10 apart, as a GeoPackage stores it",
         [](state::RasterInfo& i) {
             // All four edges move by far less than the tolerance of 0.01, so this must still
             // count as the same grid.
             i.xMin += 1.5e-10;
             i.xMax += 1.5e-10;
             i.yMin -= 1.5e-10;
             i.yMax -= 1.5e-10;
         },
         ""},
        {"pixel type and no-data",
         [](state::RasterInfo& i) {
             // Neither property affects how cells line up, so rasters that differ in them can be
             // combined.
             i.pixelType = 3;
             i.noDataValue = 0.5;
         },
         ""},
        {"the origin shifted by half a cell",
         [](state::RasterInfo& i) {
             // Both edges move, so the width stays 30 and only the position differs: 5 units / 10
             // per cell = 0.5 cells.
             i.xMin += 5;
             i.xMax += 5;
         },
         "Its lower left corner is at (105, 190), the first raster's at (100, 190): 0.5 cells apart."},
        {"yMin",
         [](state::RasterInfo& i) {
             i.yMin = 180;
             i.yMax = 190;
         },
         "Its lower left corner is at (100, 180), the first raster's at (100, 190): 1 cells apart."},
        {"yMax only", [](state::RasterInfo& i) { i.yMax = 250; },
         "Its lower left corner is at (100, 190), the first raster's at (100, 190): 0 cells apart."},
        {"rows", [](state::RasterInfo& i) { i.rows = 2; }, "It is 3 × 2 cells, the first raster 3 × 1 cells."},
        {"columns", [](state::RasterInfo& i) { i.columns = 4; }, "It is 4 × 1 cells, the first raster 3 × 1 cells."},
        {"cell size", [](state::RasterInfo& i) { i.cellSizeX = i.cellSizeY = 5; },
         "Its cells are 5 × 5, the first raster's 10 × 10."},
        {"another spatial reference",
         [](state::RasterInfo& i) { i.spatialReference = std::make_shared<NamedReference>("WGS 84"); },
         "It is in WGS 84, the first raster in ETRS89 / UTM zone 32N."},
        {"no spatial reference", [](state::RasterInfo& i) { i.spatialReference.reset(); },
         "It is in no spatial reference, the first raster in ETRS89 / UTM zone 32N."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        // A fresh copy for every row, so that one change does not carry over into the next.
        state::RasterInfo candidate = reference;
        row.apply(candidate);
        EXPECT_EQ(rasterInfoDifference(candidate, reference), row.difference);
        // CompareRasterInfo returns true when the rasters differ, so a row with an empty text
        // expects false.
        EXPECT_EQ(CompareRasterInfo(candidate, reference, false), row.difference[0] != '\0');
    }
    // The third argument was false throughout, so the differences were returned without a message
    // box.
    EXPECT_TRUE(m_script.messages().empty());

    state::RasterInfo other = reference;
    other.columns = 4;
    // With true the same check also tells the user, giving the reason as the last line of the
    // message.
    EXPECT_TRUE(CompareRasterInfo(other, reference, true));
    ASSERT_EQ(m_script.messages().size(), 1u);
    EXPECT_EQ(m_script.messages()[0].text, "The rasterinformation of the chosen raster is different\r"
                                           "from the first raster and cannot be added to the list!\r"
                                           "It is 4 × 1 cells, the first raster 3 × 1 cells.");
    EXPECT_EQ(m_script.messages()[0].title, "Error");
}

TEST_F(CatalogueTest, MovingBackReturnsTheLayerNameToTheEndOfTheList)
{
    QTreeWidget view;
    // Column 0 is the description the user may edit and column 1 the layer's name. Both start out
    // the same.
    view.setColumnCount(2);
    QListWidget list;
    list.addItem("soil");
    AddCriterionRow("slope", view);
    view.topLevelItem(0)->setSelected(true);
    AddCriterionRow("landuse", view);
    EXPECT_FALSE(view.topLevelItem(0)->isSelected()); // adding never leaves row 1 marked
    EXPECT_EQ(column(view, 0), (QStringList{"slope", "landuse"}));
    EXPECT_EQ(column(view, 1), (QStringList{"slope", "landuse"}));

    MoveCriterionBack(view, list); // nothing selected: nothing moves
    EXPECT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(entries(list), QStringList{"soil"});

    // Changing only column 0 makes the two columns differ, which shows below which of them goes
    // back to the list.
    view.topLevelItem(0)->setText(0, "steepness");
    view.topLevelItem(0)->setSelected(true);
    view.topLevelItem(1)->setSelected(true);
    // Two rows are selected but one moves. "slope" goes behind "soil", so the list is not put back
    // into map order.
    MoveCriterionBack(view, list); // the first selected row, its layer's own name
    EXPECT_EQ(column(view, 1), QStringList{"landuse"});
    EXPECT_EQ(entries(list), (QStringList{"soil", "slope"}));
}

} // namespace
} // namespace tavimo::wizard

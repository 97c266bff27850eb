// The raster layer catalogue of step 1: which layers are usable criteria, their raster
// properties, and moving rows between the two lists.

#include "wizard/criteria/componentUtils.h"
#include "wizard/criteria/extRasterUtils.h"

#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <cmath>

namespace tavimo::wizard {
namespace {

using test::Column;
using test::Entries;

class CatalogueTest : public test::WizardTest {};

// Six layers go in and three come out: the float raster, the vector layer and the missing one are
// dropped, and the rest keep their order in the map.
TEST_F(CatalogueTest, ListsOnlyValidIntegerRasterLayersInMapOrder)
{
    test::GisMap gis;
    gis.addFloat("elevation");
    gis.addInteger("slope");
    gis.addVector("roads");
    gis.addMissing("soil");
    gis.addInteger("landuse");
    gis.addInteger("slope"); // a second layer of the same name is listed again
    QListWidget list;
    // The list starts disabled, so the check for an enabled list below proves that
    // ListRasterLayers switched it on.
    list.setEnabled(false);
    ListRasterLayers(list, gis.map());
    EXPECT_EQ(Entries(list), (QStringList{"slope", "landuse", "slope"}));
    EXPECT_TRUE(list.isEnabled());
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.row(list.selectedItems().first()), 0);
}

TEST_F(CatalogueTest, AnEmptyMapLeavesTheListEmpty)
{
    test::GisMap gis;
    QListWidget list;
    // The stale entry shows that the list is cleared before it is filled, even when the map has
    // nothing to add.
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
    // Index 2 is the third layer, "soil", so two rows are in the list by the time the host fails.
    // ListRasterLayers catches the error, puts its own prefix before the text and leaves those
    // rows without a selection.
    map.failingIndex = 2;
    QListWidget list;
    ListRasterLayers(list, map);
    EXPECT_EQ(Entries(list), (QStringList{"slope", "landuse"}));
    EXPECT_TRUE(list.selectedItems().isEmpty());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Add RasterTypeLayer to ListBox:The layer list cannot be read");
    EXPECT_EQ(script.messages()[0].title, "tavimo");
}

TEST_F(CatalogueTest, GetRasterInfoReadsTheFirstLayerOfThatName)
{
    test::GisMap gis;
    gis::testing::Grid first;
    first.type = GDT_Int16;
    first.width = 4;
    first.height = 2;
    // GDAL order: left edge, cell width, row skew, top edge, column skew, cell height, which is
    // negative because rows run downwards. So xMax is 100 + 4 * 10 = 140 and yMin is 200 - 2 * 5 =
    // 190, while cellSizeY is reported as a positive 5.
    first.geoTransform = {100, 10, 0, 200, 0, -5};
    first.noData = -1;
    gis.addRaster("slope", first);
    // The second "slope" has the default grid, so taking the last match instead of the first would
    // show in the values below.
    gis.addInteger("slope");

    const state::RasterInfo info = GetRasterInfo("slope", gis.map());
    EXPECT_EQ(info.xMin, 100);
    EXPECT_EQ(info.yMin, 190);
    EXPECT_EQ(info.xMax, 140);
    EXPECT_EQ(info.yMax, 200);
    EXPECT_EQ(info.rows, 2);
    EXPECT_EQ(info.columns, 4);
    EXPECT_EQ(info.cellSizeX, 10);
    EXPECT_EQ(info.cellSizeY, 5);
    // std::get throws when the variant holds another type, so this also checks that the no-data
    // value of an integer raster is stored as an integer.
    EXPECT_EQ(std::get<std::int64_t>(info.noDataValue), -1);
    EXPECT_EQ(info.pixelType, host::kPixelSigned16);
    ASSERT_NE(info.spatialReference, nullptr);
}

TEST_F(CatalogueTest, GetRasterInfoFailsForANonRasterOrAMissingName)
{
    test::GisMap gis;
    // The vector layer comes first under the shared name. The lookup stops there and fails, and
    // does not go on to the raster behind it.
    gis.addVector("roads");
    gis.addInteger("roads");
    // Turns the exception into its text. The fixed answer for a call that does not throw makes the
    // comparison fail with a readable value.
    auto failure = [&gis](const char* name) {
        try {
            GetRasterInfo(name, gis.map());
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("(no failure)");
    };
    EXPECT_EQ(failure("roads"), "The layer \"roads\" is not a raster layer.");
    EXPECT_EQ(failure("rivers"), "The map has no layer named \"rivers\".");
}

TEST_F(CatalogueTest, CompareRasterInfoLooksAtTheLowerCornerXMaxAndTheSizeOnly)
{
    state::RasterInfo reference;
    reference.xMin = 100;
    reference.yMin = 190;
    reference.xMax = 130;
    reference.yMax = 200;
    reference.rows = 1;
    reference.columns = 3;
    reference.cellSizeX = reference.cellSizeY = 10;

    struct Row {
        const char* change;
        void (*apply)(state::RasterInfo&);
        bool differs;
    };
    // Each row changes a fresh copy of the reference. The nextafter row moves 100 by about 1.4e-14
    // and must still count as different, so the comparison is exact and has no tolerance.
    const Row rows[] = {
        {"nothing", [](state::RasterInfo&) {}, false},
        {"xMin one unit in the last place", [](state::RasterInfo& i) { i.xMin = std::nextafter(i.xMin, 1e9); }, true},
        {"yMin", [](state::RasterInfo& i) { i.yMin = 180; }, true},
        {"xMax", [](state::RasterInfo& i) { i.xMax = 140; }, true},
        {"rows", [](state::RasterInfo& i) { i.rows = 2; }, true},
        {"columns", [](state::RasterInfo& i) { i.columns = 4; }, true},
        {"yMax", [](state::RasterInfo& i) { i.yMax = 250; }, false},
        {"cell size", [](state::RasterInfo& i) { i.cellSizeX = i.cellSizeY = 5; }, false},
        {"pixel type and no-data", [](state::RasterInfo& i) { i.pixelType = 3; i.noDataValue = 0.5; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        state::RasterInfo candidate = reference;
        row.apply(candidate);
        EXPECT_EQ(CompareRasterInfo(candidate, reference, false), row.differs);
    }
    EXPECT_TRUE(script.messages().empty());

    // With true as the third argument the difference is also reported to the user; the loop above
    // passed false and left no message.
    state::RasterInfo other = reference;
    other.columns = 4;
    EXPECT_TRUE(CompareRasterInfo(other, reference, true));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "The rasterinformation of the chosen raster is different\r"
              "from the first raster and cannot be added to the list!");
    EXPECT_EQ(script.messages()[0].title, "Error");
}

TEST_F(CatalogueTest, MovingBackReturnsTheLayerNameToTheEndOfTheList)
{
    QTreeWidget view;
    view.setColumnCount(2);
    QListWidget list;
    list.addItem("soil");
    AddCriterionRow("slope", view);
    view.topLevelItem(0)->setSelected(true);
    AddCriterionRow("landuse", view);
    EXPECT_FALSE(view.topLevelItem(0)->isSelected()); // adding never leaves row 1 marked
    EXPECT_EQ(Column(view, 0), (QStringList{"slope", "landuse"}));
    EXPECT_EQ(Column(view, 1), (QStringList{"slope", "landuse"}));

    MoveCriterionBack(view, list); // nothing selected: nothing moves
    EXPECT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(Entries(list), QStringList{"soil"});

    // The new text goes into the descriptor in column 0. Column 1 keeps "slope", and that is the
    // text that returns to the list.
    view.topLevelItem(0)->setText(0, "steepness");
    view.topLevelItem(0)->setSelected(true);
    view.topLevelItem(1)->setSelected(true);
    MoveCriterionBack(view, list); // the first selected row, its layer's own name
    EXPECT_EQ(Column(view, 1), QStringList{"landuse"});
    EXPECT_EQ(Entries(list), (QStringList{"soil", "slope"}));
}

} // namespace
} // namespace tavimo::wizard

/*
 * Drives a real main window on a sample study and checks what a user would see: the layer list,
 * the map image, the status bar, the legends and the texts. The fixture holds the study and a
 * shown window. Most tests first call open(), then act through the list's model, synthetic mouse
 * events or the window's own methods, and read the result back from the widgets and from the map
 * behind them. Its helpers turn layer names into rows and map cells into widget points, so the
 * tests speak in names and cells. The translation tests at the end make their windows themselves,
 * because the German translator must be installed before a window's menus and actions get their
 * texts.
 */
#include "app/layer_legend_delegate.h"
#include "app/layer_list_model.h"
#include "app/area_table_window.h"
#include "app/decision_window.h"
#include "app/main_window.h"
#include "app/map_document_file.h"
#include "app/map_layers.h"
#include "app/map_view.h"
#include "app/progress_dialog.h"
#include "app/raster_export.h"
#include "gis/raster_layer.h"
#include "qt_printing.h"
#include "sample_study.h"
#include "tests/gis/test_data.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QAbstractButton>
#include <QTranslator>
#include <QTreeView>
#include <QWheelEvent>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;
using testing::kSampleCell;
using testing::kSampleColumns;
using testing::kSampleLayers;
using testing::kSampleRows;
using testing::kSampleXMin;
using testing::kSampleYMax;

// GoogleTest builds a new fixture object for each test, so layers, selection and status texts do
// not carry over from one test to the next.
class MainWindowTest : public ::testing::Test {
protected:
    // The window is shown and its pending events are run before a test starts, so the widgets have
    // been laid out. The helpers below divide by the map view's size and need the real one.
    void SetUp() override
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QApplication::processEvents();
    }

    // Not part of SetUp, because some tests start from an empty map or install a translator first.
    // An exception from openMapDocument passes through to the test, which ASSERT_NO_THROW(open())
    // relies on.
    void open() { m_window->openMapDocument(QString::fromStdString(m_study.document().string())); }

    // The names are read through the model's display role, top row first, so a test compares what
    // the list shows and not what the map holds. The drag test checks the map's own order
    // separately.
    std::vector<std::string> layerNames() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < m_window->layerModel()->rowCount(); ++row) {
            names.push_back(m_window->layerModel()
                                ->data(m_window->layerModel()->index(row), Qt::DisplayRole)
                                .toString()
                                .toStdString());
        }
        return names;
    }

    // The comparison is exact and the first match from the top wins, so with two layers of one
    // name this is the upper one. A name that is not in the list gives -1, which the tests also
    // use to check that a layer is gone.
    int rowOf(const std::string& name) const
    {
        const auto names = layerNames();
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }

    // Where a map coordinate lies on the map view.
    QPointF widgetPoint(double x, double y) const
    {
        // The extent is an optional that is dereferenced unchecked, so a map with an extent must
        // be shown before this is called.
        const auto view = *m_window->mapView()->viewExtent();
        const QSize size = m_window->mapView()->size();
        // Both axes are scaled linearly, but y is measured down from yMax, since map coordinates
        // grow upwards and widget coordinates downwards. With a view from x 0 to 200 on a widget
        // 400 pixels wide, x = 50 lands on pixel 100.
        return {(x - view.xMin) / (view.xMax - view.xMin) * size.width(),
                (view.yMax - y) / (view.yMax - view.yMin) * size.height()};
    }

    // Columns count from the left edge and rows from the top edge of the grid. The added half aims
    // at the middle of the cell: cell (0, 0) is half a cell right of kSampleXMin and half a cell
    // below kSampleYMax. A small rounding of the mouse position then does not reach a neighbouring
    // cell.
    QPointF cellCentre(int column, int row) const
    {
        return widgetPoint(kSampleXMin + (column + 0.5) * kSampleCell, kSampleYMax - (row + 0.5) * kSampleCell);
    }

    // No button is held, so this is a plain move and not a drag. sendEvent delivers the event
    // before it returns, so the status texts can be read on the next line.
    void hover(QPointF point)
    {
        QMouseEvent move(QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_window->mapView(), &move);
    }

    // repaint() draws at once, where update() would only queue the drawing. Without it the image
    // could still show the layers as they were before the test's last change.
    QRgb pixelAt(QPointF point)
    {
        m_window->mapView()->repaint();
        return m_window->mapView()->mapImage().pixel(point.toPoint());
    }

    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the window is gone before the study object is.
    testing::SampleStudy m_study;
    std::unique_ptr<MainWindow> m_window;
};

// Besides the order, this pins each layer's check box, that each layer's data opens, and that
// opening a document does not count as a change to it.
TEST_F(MainWindowTest, OpensTheSampleMapInMapOrderFittedToItsExtent)
{
    open();
    EXPECT_EQ(layerNames(), kSampleLayers);
    // In the order of kSampleLayers: roads, river and elevation are switched on, the layers
    // between them are off.
    const std::vector<bool> visible = {true, true, false, false, false, false, false, true};
    for (int row = 0; row < static_cast<int>(visible.size()); ++row) {
        SCOPED_TRACE(kSampleLayers[static_cast<std::size_t>(row)]);
        const auto index = m_window->layerModel()->index(row);
        EXPECT_EQ(m_window->layerModel()->data(index, Qt::CheckStateRole).toInt(),
                  visible[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
        EXPECT_TRUE(m_window->layerModel()->layerAt(row)->valid());
    }
    // "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as it
    // was set, whether or not the mark is being displayed.
    EXPECT_EQ(m_window->windowTitle(), "suitability.tmap[*] - tavimo-map");
    EXPECT_FALSE(m_window->isWindowModified());

    // The whole grid is in view, touching the view on one pair of sides.
    const auto view = *m_window->mapView()->viewExtent();
    // The small allowance covers rounding only. These four checks say that the grid lies inside
    // the view, not yet that the view is no larger than needed.
    EXPECT_LE(view.xMin, kSampleXMin + 1e-6);
    EXPECT_GE(view.xMax, kSampleXMin + kSampleColumns * kSampleCell - 1e-6);
    EXPECT_LE(view.yMin, kSampleYMax - kSampleRows * kSampleCell + 1e-6);
    EXPECT_GE(view.yMax, kSampleYMax - 1e-6);
    // Which side fits exactly depends on the shape of the view compared with that of the grid, so
    // either one is accepted. A view with space left over on both axes fails.
    const bool fitsWidth = std::abs(view.xMax - view.xMin - kSampleColumns * kSampleCell) < 1e-6;
    const bool fitsHeight = std::abs(view.yMax - view.yMin - kSampleRows * kSampleCell) < 1e-6;
    EXPECT_TRUE(fitsWidth || fitsHeight);
}

TEST_F(MainWindowTest, DraggingALayerReordersTheMap)
{
    open();
    struct Row {
        int from;
        int dropRow; // the row the layer is dropped before; -1: below the last
        std::vector<std::string> order;
    };
    // The cases build on each other: each drag starts from the order the one before left. The drop
    // row is counted before the layer is taken out, so in the third case slope goes from row 2 to
    // "before row 5" and ends up in row 4. In the last case a layer is dropped before itself,
    // which is accepted and changes nothing.
    const std::vector<Row> rows = {
        {7, 0, {"elevation", "roads", "river", "slope", "landuse", "road_distance", "river_distance", "soil"}},
        {0, -1, {"roads", "river", "slope", "landuse", "road_distance", "river_distance", "soil", "elevation"}},
        {2, 5, {"roads", "river", "landuse", "road_distance", "slope", "river_distance", "soil", "elevation"}},
        {4, 4, {"roads", "river", "landuse", "road_distance", "slope", "river_distance", "soil", "elevation"}},
    };
    LayerListModel& model = *m_window->layerModel();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " before " + std::to_string(row.dropRow));
        // mimeData() hands over a new object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(row.from)}));
        ASSERT_TRUE(data);
        // The empty parent index means a drop between the entries and not onto one of them. This
        // is the call a view makes when the mouse button is released.
        EXPECT_TRUE(model.dropMimeData(data.get(), Qt::MoveAction, row.dropRow, 0, {}));
        EXPECT_EQ(layerNames(), row.order);
        // The list and the map must agree, since the map's order decides what is drawn over what.
        // Checking only the model would miss a reorder that never reached the map.
        std::vector<std::string> mapOrder;
        for (const auto& layer : m_window->application()->focusMap()->layers()) {
            mapOrder.push_back(layer->name());
        }
        EXPECT_EQ(mapOrder, row.order);
    }
    EXPECT_TRUE(m_window->isWindowModified());
}

TEST_F(MainWindowTest, LayerListShowsHidesRemovesAndFollowsLayersAddedByOthers)
{
    open();
    // A cell that neither the roads nor the river cross, so elevation alone colours it. Once
    // elevation is hidden, the white background must show there.
    const QPointF farFromLines = cellCentre(30, 20);
    const QRgb withElevation = pixelAt(farFromLines);
    EXPECT_NE(withElevation, qRgb(255, 255, 255));

    LayerListModel& model = *m_window->layerModel();
    // The same call a click on the check box makes. It must reach the layer itself and then the
    // image, which the next two checks look at.
    ASSERT_TRUE(model.setData(model.index(rowOf("elevation")), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.layerAt(rowOf("elevation"))->visible());
    EXPECT_EQ(pixelAt(farFromLines), qRgb(255, 255, 255));

    // Removal works on the selected row, so the layer has to be selected first.
    m_window->selectRow(rowOf("river"));
    m_window->removeSelectedLayer();
    EXPECT_EQ(rowOf("river"), -1);
    EXPECT_EQ(model.rowCount(), 7);

    // A command adds its layer straight to the map; the list shows it at the top, and
    // the selection stays on the layer it was on.
    m_window->selectRow(rowOf("soil"));
    m_window->application()->focusMap()->addLayer(gis::RasterLayer::fromFile(m_study.file("slope.tif").string()));
    // The map now has two layers named slope, because addLayer on the map takes the name as it is.
    // Numbered names come from the window's addDataFiles.
    EXPECT_EQ(layerNames().front(), "slope");
    EXPECT_EQ(model.rowCount(), 8);
    // Soil moved down one row when the new layer came in above it, so the selection must have
    // followed the layer and not the row number.
    EXPECT_EQ(m_window->selectedRow(), rowOf("soil"));
}

// The expected texts are made from cells read directly from the files, so the window's way from
// mouse position to cell value is compared with an independent reading.
TEST_F(MainWindowTest, StatusBarShowsTheCoordinatesAndTheSelectedRastersCell)
{
    open();
    double landuseNoData = 0;
    const auto slope = testing::readCells(m_study.file("slope.tif"));
    const auto landuse = testing::readCells(m_study.file("landuse.tif"), &landuseNoData);

    struct Row {
        std::string layer;
        int column;
        int row;
        QString cell;
    };
    // The cells lie row by row from the top, so a cell's place is row * columns + column. The row
    // is multiplied by the number of columns, not of rows.
    const auto at = [](const std::vector<double>& cells, int column, int row) {
        return cells[static_cast<std::size_t>(row * kSampleColumns + column)];
    };
    // (64, 240) lies in the reservoir, where land use has no data.
    ASSERT_EQ(at(landuse, 64, 240), landuseNoData);
    // The cases cover an ordinary cell, one near the lower left corner, a cell without data, and a
    // vector layer, for which the cell text stays empty while the coordinates are still shown.
    const std::vector<Row> rows = {
        {"slope", 200, 150, QStringLiteral("slope: %1").arg(at(slope, 200, 150))},
        {"slope", 3, 297, QStringLiteral("slope: %1").arg(at(slope, 3, 297))},
        {"landuse", 64, 240, QStringLiteral("landuse: NoData")},
        {"landuse", 120, 40, QStringLiteral("landuse: %1").arg(at(landuse, 120, 40))},
        {"roads", 120, 40, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.layer + " " + std::to_string(row.column) + "," + std::to_string(row.row));
        // The cell text belongs to the selected layer, so the selection is set before the mouse
        // moves. The move is what the texts are read after.
        m_window->selectRow(rowOf(row.layer));
        hover(cellCentre(row.column, row.row));
        EXPECT_EQ(m_window->cellStatus(), row.cell);
        const QStringList parts = m_window->coordinateStatus().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Four parts are a label and a number for each axis, so the numbers are at places 1 and 3.
        // This must be an ASSERT, since the lines below index into the list.
        ASSERT_EQ(parts.size(), 4) << m_window->coordinateStatus().toStdString();
        // Half a cell of tolerance allows for rounding to pixels and in the text, yet still tells
        // this cell from the next one.
        EXPECT_NEAR(parts[1].toDouble(), kSampleXMin + (row.column + 0.5) * kSampleCell, kSampleCell / 2);
        EXPECT_NEAR(parts[3].toDouble(), kSampleYMax - (row.row + 0.5) * kSampleCell, kSampleCell / 2);
    }

    // Outside the grid there is no cell to read.
    m_window->selectRow(rowOf("slope"));
    // 200 map units left of the grid and above it, so both the column and the row would be out of
    // range.
    hover(widgetPoint(kSampleXMin - 200, kSampleYMax + 200));
    EXPECT_EQ(m_window->cellStatus(), QString());
}

TEST_F(MainWindowTest, MapViewPansByDraggingAndZoomsWithTheWheel)
{
    open();
    MapView& view = *m_window->mapView();
    const auto full = *view.viewExtent();
    const double width = full.xMax - full.xMin;
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);

    // An angle of 120 is one notch of an ordinary wheel, turned away from the user. One notch must
    // divide the width of the view by 1.25, and as the mouse is over the centre, the centre must
    // stay where it is.
    QWheelEvent wheel(centre, view.mapToGlobal(centre.toPoint()), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    const auto zoomed = *view.viewExtent();
    EXPECT_NEAR(zoomed.xMax - zoomed.xMin, width / 1.25, 1e-6 * width);
    EXPECT_NEAR((zoomed.xMin + zoomed.xMax) / 2, (full.xMin + full.xMax) / 2, 1e-6 * width);

    // Dragging 100 pixels to the right shows what lay 100 pixels to the left.
    const double unitsPerPixel = (zoomed.xMax - zoomed.xMin) / view.width();
    // In Qt a move event names no button of its own and gives the held one in its list of buttons,
    // while a release names the button but no longer lists it as held. The three events follow
    // that, so the view sees a proper drag.
    QMouseEvent press(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, centre + QPointF(100, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre + QPointF(100, 40), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QApplication::sendEvent(&view, &move);
    QApplication::sendEvent(&view, &release);
    const auto panned = *view.viewExtent();
    // The content follows the mouse, so the view moves the other way: 100 pixels to the right
    // lowers xMin. The 40 pixels downwards raise yMax, because map y grows upwards.
    EXPECT_NEAR(panned.xMin, zoomed.xMin - 100 * unitsPerPixel, 1e-6 * width);
    EXPECT_NEAR(panned.yMax, zoomed.yMax + 40 * unitsPerPixel, 1e-6 * width);

    // Returns from a view that was both zoomed and moved, so neither may leave a trace in the full
    // extent.
    view.zoomToFullExtent();
    const auto again = *view.viewExtent();
    EXPECT_NEAR(again.xMin, full.xMin, 1e-6 * width);
    EXPECT_NEAR(again.yMax, full.yMax, 1e-6 * width);
}

// Changes the map in several ways (a layer shown, one renamed, one removed, a result added with a
// ramp), saves it, and compares a second window's map with the first one's, layer by layer.
TEST_F(MainWindowTest, SavedDocumentOpensAsTheMapWas)
{
    open();
    LayerListModel& model = *m_window->layerModel();
    model.setData(model.index(rowOf("slope")), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(rowOf("soil")), QStringLiteral("soil bearing"), Qt::EditRole);
    m_window->selectRow(rowOf("river"));
    m_window->removeSelectedLayer();
    // A result layer as the AHP command adds it: outside the study folder, with a ramp.
    fs::create_directories(m_study.results());
    fs::copy_file(m_study.file("landuse.tif"), m_study.results() / "ahpResult1.tif");
    auto result = gis::RasterLayer::fromFile((m_study.results() / "ahpResult1.tif").string());
    result->setName("ahpResult1");
    // Default settings give a ramp from red to green, which the checks at the end of this test
    // expect to find again after reopening.
    result->setRenderer(stretchRenderer({}, *m_window->application()->factory()));
    m_window->application()->focusMap()->addLayer(result);
    // Taken before saving, so that a change made to the map by saving itself would show up as a
    // difference too.
    const MapDocumentContents before = contentsOf(*m_window->application()->focusMap(), "Housing study");
    // Zoomed in on a part of the map: the document keeps the view.
    MapView* view = m_window->mapView();
    // Zoomed about a point off the centre, so the saved view differs from the full extent in
    // position as well as in scale.
    view->zoom(3.0, QPointF(view->width() / 3.0, view->height() / 4.0));
    const host::Envelope shown = *view->viewExtent();

    const QString saved = QString::fromStdString((m_study.folder() / "changed.tmap").string());
    m_window->saveMapDocument(saved);
    EXPECT_FALSE(m_window->isWindowModified());
    EXPECT_EQ(m_window->documentPath(), saved);

    MainWindow reopened;
    // The shown extent depends on the shape of the view, so the second window gets the first one's
    // size before its document is opened. The ASSERT on the sizes keeps a layout difference from
    // looking like a lost view.
    reopened.resize(m_window->size());
    reopened.show();
    ASSERT_EQ(reopened.mapView()->size(), view->size());
    reopened.openMapDocument(saved);
    ASSERT_TRUE(reopened.mapView()->viewExtent().has_value());
    const host::Envelope restored = *reopened.mapView()->viewExtent();
    // Relative to the width of the view, so the allowance covers the rounding of numbers written
    // to the file and read back, whatever the map's units are.
    const double tolerance = 1e-9 * (shown.xMax - shown.xMin);
    EXPECT_NEAR(restored.xMin, shown.xMin, tolerance);
    EXPECT_NEAR(restored.yMin, shown.yMin, tolerance);
    EXPECT_NEAR(restored.xMax, shown.xMax, tolerance);
    EXPECT_NEAR(restored.yMax, shown.yMax, tolerance);
    const MapDocumentContents after = contentsOf(*reopened.application()->focusMap(), "Housing study");
    // The loop below uses the first map's count to index both lists, so a difference in length
    // must stop the test here.
    ASSERT_EQ(after.layers.size(), before.layers.size());
    for (std::size_t i = 0; i < before.layers.size(); ++i) {
        SCOPED_TRACE(before.layers[i].name);
        EXPECT_EQ(after.layers[i].name, before.layers[i].name);
        EXPECT_EQ(after.layers[i].type, before.layers[i].type);
        EXPECT_EQ(after.layers[i].source, before.layers[i].source);
        EXPECT_EQ(after.layers[i].visible, before.layers[i].visible);
        EXPECT_EQ(after.layers[i].renderer.kind, before.layers[i].renderer.kind);
        EXPECT_EQ(after.layers[i].renderer.fromColor, before.layers[i].renderer.fromColor);
        EXPECT_EQ(after.layers[i].renderer.toColor, before.layers[i].renderer.toColor);
        EXPECT_EQ(after.layers[i].renderer.outlineColor, before.layers[i].renderer.outlineColor);
    }
    // The result was added last and lies on top, so it is the first layer. That pushed the roads
    // from row 0 to row 1.
    EXPECT_EQ(after.layers.front().renderer.kind, RendererSettings::Kind::StretchedColorRamp);
    EXPECT_EQ(after.layers.front().renderer.fromColor, (host::RgbColor{255, 0, 0}));
    EXPECT_EQ(after.layers.front().renderer.toColor, (host::RgbColor{0, 255, 0}));
    EXPECT_EQ(after.layers[1].renderer.outlineColor, (host::RgbColor{0x3a, 0x3a, 0x3a})) << "the roads' colour";
}

TEST_F(MainWindowTest, ARasterWhoseFileMovedOpensAsAnInvalidLayerAndSavesAgainUnchanged)
{
    // Moved before the document is opened, so the layer has no data from the start. The test after
    // this one covers a file that goes away while its layer is open.
    fs::rename(m_study.file("soil.tif"), m_study.root() / "soil.tif");
    ASSERT_NO_THROW(open());
    EXPECT_EQ(layerNames(), kSampleLayers);
    const auto soil = m_window->layerModel()->layerAt(rowOf("soil"));
    EXPECT_FALSE(soil->valid());
    // The message must name the file, or the user could not tell which one to look for.
    EXPECT_NE(soil->dataProblem().find("soil.tif"), std::string::npos) << soil->dataProblem();
    EXPECT_NE(m_window->layerModel()
                  ->data(m_window->layerModel()->index(rowOf("soil")), Qt::ToolTipRole)
                  .toString()
                  .indexOf(QStringLiteral("cannot be reached")),
              -1);
    for (const auto& name : kSampleLayers) {
        if (name != "soil") {
            EXPECT_TRUE(m_window->layerModel()->layerAt(rowOf(name))->valid()) << name;
        }
    }
    // The map still draws, and the broken link is kept when the map is saved.
    m_window->layerModel()->setData(m_window->layerModel()->index(rowOf("soil")), Qt::Checked, Qt::CheckStateRole);
    // The broken layer has just been switched on, so this drawing has to cope with a visible layer
    // that has no data.
    m_window->mapView()->repaint();
    const QString saved = QString::fromStdString((m_study.folder() / "again.tmap").string());
    m_window->saveMapDocument(saved);
    const auto contents = readMapDocumentFile(saved.toStdString());
    // Soil is seventh in the sample's order, hence index 6. Its source must still be the path the
    // document gave, so that the layer works again once the file is put back.
    EXPECT_EQ(contents.layers[6].name, "soil");
    EXPECT_EQ(contents.layers[6].source, m_study.file("soil.tif").string());
}

// The same layer object answers differently before and after the deletion, with no reload in
// between. An answer remembered from the time of opening would fail here.
TEST_F(MainWindowTest, ALayerWhoseFileIsDeletedLaterTurnsInvalid)
{
    open();
    const auto soil = m_window->layerModel()->layerAt(rowOf("soil"));
    ASSERT_TRUE(soil->valid());
    fs::remove(m_study.file("soil.tif"));
    EXPECT_FALSE(soil->valid());
    EXPECT_NE(m_window->layerModel()
                  ->data(m_window->layerModel()->index(rowOf("soil")), Qt::ToolTipRole)
                  .toString()
                  .indexOf(QStringLiteral("is missing: it was moved or deleted")),
              -1);
}

TEST_F(MainWindowTest, LayerNamesStayUnique)
{
    open();
    const fs::path other = m_study.root() / "other";
    fs::create_directories(other);
    fs::copy_file(m_study.file("slope.tif"), other / "slope.tif");
    // One path given twice makes two layers. The map already has a slope, so they become "slope
    // (2)" and "slope (3)", the first given on top.
    ASSERT_TRUE(m_window
                    ->addDataFiles({QString::fromStdString((other / "slope.tif").string()),
                                    QString::fromStdString((other / "slope.tif").string())})
                    .isEmpty());
    EXPECT_EQ(layerNames()[0], "slope (2)");
    EXPECT_EQ(layerNames()[1], "slope (3)");

    LayerListModel& model = *m_window->layerModel();
    // A rename to a taken name returns false and leaves the old name in place. It is refused and
    // not numbered, unlike the name of an added file.
    EXPECT_FALSE(model.setData(model.index(rowOf("landuse")), QStringLiteral("slope"), Qt::EditRole));
    EXPECT_NE(rowOf("landuse"), -1);
    // The message box is looked for only after pending events have run, so it need not be open by
    // the time setData returns.
    QApplication::processEvents();
    auto* refusal = m_window->findChild<QMessageBox*>(QStringLiteral("renameRefused"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text(), "Another layer of the map is already named \"slope\". Layers need names of their "
                               "own: the AHP command finds each criterion's layer by its name. Choose another name.");
    refusal->close();
    EXPECT_TRUE(model.setData(model.index(rowOf("landuse")), QStringLiteral("land use"), Qt::EditRole));
    EXPECT_NE(rowOf("land use"), -1);
}

// Many files added at once join the map with one notice to its observers (one per file had
// each of them look at the whole list once per file), the first given on top; a Cancel in the
// progress dialog leaves the map as it was and says so.
TEST_F(MainWindowTest, ManyFilesAddedAtOnceJoinTheMapTogetherOrNotAtAll)
{
    open();
    const std::vector<std::string> before = layerNames();
    QStringList paths;
    // Each copy has its own folder but the same file name, so all thirty ask for the name slope.
    for (int i = 0; i < 30; ++i) {
        const fs::path folder = m_study.root() / ("tiles" + std::to_string(i));
        fs::create_directories(folder);
        fs::copy_file(m_study.file("slope.tif"), folder / "slope.tif");
        paths << QString::fromStdString((folder / "slope.tif").string());
    }
    // One path that does not exist, to show that a failing file is reported without keeping the
    // others out.
    paths << QString::fromStdString((m_study.root() / "missing.tif").string());

    // Cancel as soon as the dialog hears of the first file.
    QTimer::singleShot(0, [this] {
        // This runs while addDataFiles is at work, since the timer can fire only when events are
        // processed there. If the dialog is not found, the ASSERT leaves just this lambda, and the
        // checks below then fail as well.
        auto* dialog = m_window->findChild<QProgressDialog*>(kProgressDialogObjectName);
        ASSERT_NE(dialog, nullptr);
        dialog->cancel();
    });
    // A cancelled run reports no failures, not even for the path that does not exist.
    EXPECT_TRUE(m_window->addDataFiles(paths).isEmpty());
    EXPECT_EQ(layerNames(), before);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "Adding data was cancelled; the map is unchanged");

    int notices = 0;
    const int observer = m_window->application()->focusMap()->addObserver([&notices] { ++notices; });
    const QStringList failures = m_window->addDataFiles(paths);
    // The observer holds a reference to a local variable and the map outlives this function, so it
    // is taken off again before the count goes out of scope.
    m_window->application()->focusMap()->removeObserver(observer);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(failures[0].indexOf(QStringLiteral("missing.tif")), -1) << failures[0].toStdString();
    const std::vector<std::string> after = layerNames();
    ASSERT_EQ(after.size(), before.size() + 30);
    // The map's own slope takes the plain name, so the thirty files are numbered from 2 to 31. The
    // old layers must follow below them in their old order.
    EXPECT_EQ(after[0], "slope (2)");
    EXPECT_EQ(after[29], "slope (31)");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin() + 30));
}

TEST_F(MainWindowTest, NamedPipesAsADocumentOrALayerSourceAreRefusedWithoutWaitingOnThem)
{
    const fs::path pipe = m_study.folder() / "pipe";
    // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody does
    // here, so code that simply opened the path would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const QString pipeName = QString::fromStdString(pipe.string());
    // Caught by hand and not with EXPECT_THROW, because the wording matters: the user must learn
    // that the path is a pipe.
    try {
        m_window->openMapDocument(pipeName);
        ADD_FAILURE() << "opened a named pipe as a map document";
    } catch (const MapDocumentError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot read the map document " + pipe.string() + ": it is a named pipe (FIFO), not a file.");
    }

    const fs::path document = m_study.folder() / "pipes.tmap";
    // The document itself is an ordinary file; its two layers, one of each type, have the pipe as
    // their source. It must open, with both layers listed as invalid.
    writeMapDocumentFile(document, {"pipes",
                                    {{"grid", LayerType::Raster, pipe.string(), true, {}},
                                     {"lines", LayerType::Vector, pipe.string(), true, {}}}});
    ASSERT_NO_THROW(m_window->openMapDocument(QString::fromStdString(document.string())));
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"grid", "lines"}));
    for (int row = 0; row < 2; ++row) {
        const auto layer = m_window->layerModel()->layerAt(row);
        EXPECT_FALSE(layer->valid());
        EXPECT_NE(layer->dataProblem().find(": it is a named pipe (FIFO), not a file; a layer's data is a file or a "
                                            "folder"),
                  std::string::npos)
            << layer->dataProblem();
    }

    // The third way in: here the pipe is refused as a file to add and comes back in the list of
    // failures.
    const QStringList failures = m_window->addDataFiles({pipeName});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(failures.front().indexOf(QStringLiteral("it is a named pipe (FIFO), not a file")), -1)
        << failures.front().toStdString();
}

TEST_F(MainWindowTest, AddsDataFilesOnTopAndReportsTheOnesThatDoNotOpen)
{
    // Starts on an empty map, without open(). The file that does not open stands between two good
    // ones, which must still be added in the order given.
    const QStringList failures = m_window->addDataFiles(
        {QString::fromStdString(m_study.file("slope.tif").string()),
         QString::fromStdString((m_study.folder() / "nothing.tif").string()),
         QString::fromStdString(m_study.file("roads.geojson").string())});
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"slope", "roads"}));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(failures.front().indexOf(QStringLiteral("nothing.tif")), -1) << failures.front().toStdString();
    // An empty map takes its view from the first data added, so there must be an extent now.
    EXPECT_TRUE(m_window->mapView()->viewExtent().has_value());
}

TEST_F(MainWindowTest, ALayerInAnotherCoordinateSystemIsMarkedAndZoomToLayerShowsIt)
{
    open();
    gis::testing::Grid grid;
    grid.spatialReference = "EPSG:4326";
    // GDAL's order: left edge, cell width, rotation, top edge, rotation, cell height, which is
    // negative because rows run downwards. The layer starts at 10 degrees east and 50 degrees
    // north; the checks at the end expect it to reach 10.03 and 49.97, three cells each way.
    grid.geoTransform = {10, 0.01, 0, 50, 0, -0.01};
    const std::string degrees = gis::testing::writeGeoTiff((m_study.folder() / "degrees.tif").string(), grid);
    const auto tooltip = [this](const std::string& name) {
        return m_window->layerModel()->data(m_window->layerModel()->index(rowOf(name)), Qt::ToolTipRole).toString();
    };
    const QString warned = QStringLiteral("Not in the map's coordinate system, ETRS89 / UTM zone 32N, and not "
                                          "reprojected: \"degrees\" (WGS 84). Right-click a layer and choose Zoom "
                                          "to layer to see it.");

    // Cleared first, so that the empty message below proves that adding soil.tif gave no warning,
    // and is not just what was there before.
    m_window->statusBar()->clearMessage();
    ASSERT_TRUE(m_window->addDataFiles({QString::fromStdString(m_study.file("soil.tif").string())}).isEmpty());
    EXPECT_EQ(m_window->statusBar()->currentMessage(), QString()) << "the map's own system";
    ASSERT_TRUE(m_window->addDataFiles({QString::fromStdString(degrees)}).isEmpty());
    EXPECT_EQ(m_window->statusBar()->currentMessage(), warned);
    EXPECT_TRUE(tooltip("degrees").endsWith(
        QStringLiteral("\nThe coordinate system of this layer, WGS 84, differs from the map's, ETRS89 / UTM zone "
                       "32N: the layer is not reprojected and may lie outside the other layers. Right-click it and "
                       "choose Zoom to layer to see it.")))
        << tooltip("degrees").toStdString();
    EXPECT_EQ(tooltip("slope").indexOf(QStringLiteral("coordinate system")), -1) << tooltip("slope").toStdString();

    // The same from a saved document.
    const QString document = QString::fromStdString((m_study.folder() / "mixed.tmap").string());
    m_window->saveMapDocument(document);
    // Cleared between saving and opening, so the warning can come only from the opening.
    m_window->statusBar()->clearMessage();
    m_window->openMapDocument(document);
    EXPECT_EQ(m_window->statusBar()->currentMessage(), warned);

    auto* zoomToLayer = m_window->findChild<QAction*>(QStringLiteral("zoomToLayer"));
    ASSERT_NE(zoomToLayer, nullptr);
    EXPECT_TRUE(m_window->layerList()->actions().contains(zoomToLayer)) << "in the layer list's context menu";
    m_window->selectRow(rowOf("degrees"));
    ASSERT_TRUE(zoomToLayer->isEnabled());
    zoomToLayer->trigger();
    const auto view = *m_window->mapView()->viewExtent();
    // The view must contain the whole layer and be less than one degree wide. The second condition
    // rules out a view that still spans the other layers, whose coordinates are in metres.
    EXPECT_LE(view.xMin, 10.0);
    EXPECT_GE(view.xMax, 10.03);
    EXPECT_LE(view.yMin, 49.97);
    EXPECT_GE(view.yMax, 50.0);
    EXPECT_LT(view.xMax - view.xMin, 1.0) << "the layer fills the view";
}

// The map's messages are made when they are shown, so a translation installed while the
// window is open changes them; a window made afterwards also has German actions.
TEST_F(MainWindowTest, AGermanSystemGetsTheMapsMessagesInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    // Installed before the document is opened and the layer added, since a message already shown
    // in the status bar would keep its English text.
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    open();
    gis::testing::Grid grid;
    grid.spatialReference = "EPSG:4326";
    grid.geoTransform = {10, 0.01, 0, 50, 0, -0.01};
    const std::string degrees = gis::testing::writeGeoTiff((m_study.folder() / "degrees.tif").string(), grid);
    ASSERT_TRUE(m_window->addDataFiles({QString::fromStdString(degrees)}).isEmpty());
    const QString tooltip =
        m_window->layerModel()->data(m_window->layerModel()->index(rowOf("degrees")), Qt::ToolTipRole).toString();
    MainWindow later;
    // The layers' own problems, said below the window.
    fs::remove(m_study.file("soil.tif"));
    // Read after the file was deleted, so the tooltip has to give the reason found now and not the
    // state at opening.
    const QString missing =
        m_window->layerModel()->data(m_window->layerModel()->index(rowOf("soil")), Qt::ToolTipRole).toString();
    const fs::path notes = m_study.folder() / "notes.txt";
    std::ofstream(notes) << "no raster\n";
    const QStringList refused = m_window->addDataFiles({QString::fromStdString(notes.string())});
    ASSERT_EQ(refused.size(), 1);

    // Only the part in question is compared: the last line of a tooltip, and of the refusal the
    // text before the first colon, as what follows is the reason. The status bar is read after the
    // refused file, so the warning must have outlasted that attempt.
    struct Shown {
        const char* where;
        QString text;
        std::string german;
    };
    const Shown cases[] = {
        {"status bar", m_window->statusBar()->currentMessage(),
         "Nicht im Koordinatensystem der Karte, ETRS89 / UTM zone 32N, und nicht umprojiziert: \"degrees\" (WGS "
         "84). Klicken Sie eine Ebene mit der rechten Maustaste an und wählen Sie Auf Ebene zoomen, um sie zu sehen."},
        {"layer's tooltip", tooltip.section(QLatin1Char('\n'), -1),
         "Das Koordinatensystem dieser Ebene, WGS 84, weicht von dem der Karte ab, ETRS89 / UTM zone 32N: Die Ebene "
         "wird nicht umprojiziert und kann außerhalb der anderen Ebenen liegen. Klicken Sie sie mit der rechten "
         "Maustaste an und wählen Sie Auf Ebene zoomen, um sie zu sehen."},
        {"layer list's menu", later.findChild<QAction*>(QStringLiteral("zoomToLayer"))->text(), "Auf Ebene zoomen"},
        {"a missing file's tooltip", missing.section(QLatin1Char('\n'), -1),
         "Die Daten sind nicht erreichbar: Die Datei " + m_study.file("soil.tif").string() +
             " fehlt: Sie wurde verschoben oder gelöscht, nachdem die Ebene geöffnet wurde."},
        {"a file that is no data", refused[0].section(QLatin1Char(':'), 0, 0),
         "\"" + notes.string() + "\" lässt sich weder als Raster noch als Vektordaten öffnen"},
    };
    for (const Shown& shown : cases) {
        EXPECT_EQ(shown.text.toStdString(), shown.german) << shown.where;
    }
    QCoreApplication::removeTranslator(&german);
}

TEST_F(MainWindowTest, EachRasterLayerShowsItsRampAndStretchUnderItsEntry)
{
    open();
    m_window->mapView()->repaint(); // the stretches are read when the map draws
    auto* legend = qobject_cast<LayerLegendDelegate*>(m_window->layerList()->itemDelegate());
    ASSERT_NE(legend, nullptr);
    const auto rowRect = [this](const std::string& name) {
        return m_window->layerList()->visualRect(m_window->layerModel()->index(rowOf(name)));
    };

    // Two texts, the low end first. They are parsed with the default locale, so the check does not
    // depend on the decimal sign.
    const QStringList drawn = legend->legendEnds(rowOf("elevation"));
    ASSERT_EQ(drawn.size(), 2);
    bool lowIsNumber = false;
    bool highIsNumber = false;
    const double low = QLocale().toDouble(drawn[0], &lowIsNumber);
    const double high = QLocale().toDouble(drawn[1], &highIsNumber);
    EXPECT_TRUE(lowIsNumber && highIsNumber) << drawn.join(' ').toStdString();
    EXPECT_LT(low, high);
    EXPECT_EQ(legend->legendEnds(rowOf("slope")), (QStringList{"…", "…"})) << "hidden, so not drawn yet";
    EXPECT_TRUE(legend->legendEnds(rowOf("roads")).isEmpty()) << "vector layers have no ramp";
    // A raster's entry needs room for the ramp and its values below the name, so rows differ in
    // height.
    EXPECT_GT(rowRect("elevation").height(), rowRect("roads").height());

    // The greyscale ramp runs from black to white under the layer's name, 44 pixels in and
    // 120 wide, 10 high, above the line of the values.
    const QImage list = m_window->layerList()->viewport()->grab().toImage();
    const QRect row = rowRect("elevation");
    // Counted from the bottom of the entry: the line of values, a gap of 4, then half of the
    // ramp's height of 10. With a font 16 high and the bottom at 99 this is 99 - 16 - 4 - 5 = 74,
    // the middle of the ramp.
    const int y = row.bottom() - m_window->layerList()->fontMetrics().height() - 4 - 5;
    const auto grey = [&](int x) { return list.pixelColor(row.left() + 44 + x, y); };
    // Taken near both ends and in the middle of the 120 pixels. An even ramp would have a
    // lightness of about 6, 128 and 247 there, so the limits leave room for smoothing and rounding
    // but not for a reversed or flat ramp.
    EXPECT_LT(grey(3).lightness(), 40) << grey(3).name().toStdString();
    EXPECT_NEAR(grey(60).lightness(), 128, 30) << grey(60).name().toStdString();
    EXPECT_GT(grey(116).lightness(), 215) << grey(116).name().toStdString();
}

TEST_F(MainWindowTest, ExportsARasterLayerAsAGeoTiffCopy)
{
    open();
    const fs::path copy = m_study.root() / "landuse_copy.tif";
    m_window->exportLayer(rowOf("landuse"), QString::fromStdString(copy.string()));
    double sourceNoData = 0;
    double copyNoData = 0;
    // Both the cells and the value that marks missing ones must match: with equal cells but
    // another NoData value, the copy would show gaps as data.
    EXPECT_EQ(testing::readCells(copy, &copyNoData), testing::readCells(m_study.file("landuse.tif"), &sourceNoData));
    EXPECT_EQ(copyNoData, sourceNoData);
    const auto exported = gis::RasterLayer::fromFile(copy.string());
    ASSERT_TRUE(exported->valid());
    const auto properties = exported->openRaster()->properties();
    // Compared without tolerance, because a copy takes over the grid's position and has no reason
    // to compute it anew.
    EXPECT_EQ(properties.extent.xMin, kSampleXMin);
    EXPECT_EQ(properties.extent.yMax, kSampleYMax);
    EXPECT_TRUE(
        properties.spatialReference->isSame(*m_window->layerModel()->layerAt(rowOf("landuse"))->spatialReference()));

    struct Refusal {
        std::string layer;
        fs::path target;
        std::string message;
    };
    // Three reasons to refuse: the target is the layer's own source, which writing would destroy;
    // the layer is not a raster; the target's folder does not exist. The last message carries the
    // system's own reason.
    const std::vector<Refusal> refusals = {
        {"landuse", m_study.file("landuse.tif"),
         m_study.file("landuse.tif").string() + " is the layer's own file. Choose another name for the copy."},
        {"roads", m_study.root() / "roads.tif", "Only raster layers can be exported as a GeoTIFF."},
        {"landuse", m_study.root() / "missing" / "landuse.tif",
         "Cannot export landuse to " + (m_study.root() / "missing" / "landuse.tif").string() +
             ": No such file or directory. Choose a folder you can write to."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.target.string());
        // Only an ExportError counts as a refusal. Any other exception leaves the loop and fails
        // the test, and so does an export that goes through.
        try {
            m_window->exportLayer(rowOf(refusal.layer), QString::fromStdString(refusal.target.string()));
            ADD_FAILURE() << "exported";
        } catch (const ExportError& failure) {
            EXPECT_EQ(std::string(failure.what()), refusal.message);
        }
    }
}

// The window's texts are set when it is made, so the German translation (built from the
// repository's .ts) is installed first; a context that does not match the class's name would
// leave the English texts in place.
TEST(MainWindowTranslation, AGermanSystemGetsGermanMenusAndActions)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    {
        // In a block of its own, so the window is gone before the translator is removed.
        MainWindow window;
        const auto menuTitle = [&window](const char* name) {
            return window.findChild<QMenu*>(QString::fromLatin1(name))->title().toStdString();
        };
        EXPECT_EQ(menuTitle("fileMenu"), "&Datei");
        EXPECT_EQ(menuTitle("viewMenu"), "&Ansicht");
        EXPECT_EQ(menuTitle("helpMenu"), "&Hilfe");
        EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("addData"))->text().toStdString(), "Daten hinzufügen...");
        EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("exportLayer"))->statusTip().toStdString(),
                  "Eine Kopie der gewählten Rasterebene als GeoTIFF speichern");
        // The "[*]" must survive translation, or Qt would have no place for the mark of unsaved
        // changes.
        EXPECT_EQ(window.windowTitle().toStdString(), "Unbenannt[*] - tavimo-map");
    }
    QCoreApplication::removeTranslator(&german);
}

// A class raster as the study writes it: classes 1 and 2 as the analyst labelled them (the
// second "excluded" too), 254 the excluded cells the study names itself; each in a colour.
std::string writeClassRaster(const std::string& path)
{
    gis::testing::Grid grid;
    // Three rows of three cells. The last one is 255, the NoData value, so it belongs to none of
    // the classes.
    grid.cells = {1, 1, 2, 2, 254, 254, 1, 2, 255};
    grid.noData = 255;
    gis::testing::writeGeoTiff(path, grid);
    // Opened again for update, because the colours and the class table are added to the file that
    // writeGeoTiff has already finished.
    GDALDatasetH dataset = GDALOpen(path.c_str(), GA_Update);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALColorTableH colours = GDALCreateColorTable(GPI_RGB);
    const GDALColorEntry transparent{0, 0, 0, 0};
    // All 256 entries start out transparent, and the loop further down then colours only the three
    // classes, so a value without a class has no visible colour.
    for (int value = 0; value < 256; ++value) {
        GDALSetColorEntry(colours, value, &transparent);
    }
    GDALRasterAttributeTableH table = GDALCreateRasterAttributeTable();
    // The usage given with each column, not its title, tells a reader of the table which column
    // holds the class value and which the label.
    GDALRATCreateColumn(table, "Value", GFT_Integer, GFU_MinMax);
    GDALRATCreateColumn(table, "Criterion", GFT_String, GFU_Name);
    const std::pair<int, const char*> classes[] = {{1, "gering"}, {2, "excluded"}, {254, "excluded"}};
    for (int row = 0; row < 3; ++row) {
        // Red is 0, 100 and 200 for the three rows, so each class has a colour of its own.
        const GDALColorEntry colour{static_cast<short>(row * 100), 128, 0, 255};
        GDALSetColorEntry(colours, classes[row].first, &colour);
        GDALRATSetValueAsInt(table, row, 0, classes[row].first);
        GDALRATSetValueAsString(table, row, 1, classes[row].second);
    }
    // The band makes its own copy of the colours, so the table made here is still ours and is
    // freed below.
    GDALSetRasterColorTable(band, colours);
    GDALSetDefaultRAT(band, table);
    GDALDestroyColorTable(colours);
    GDALDestroyRasterAttributeTable(table);
    // Closing writes out what GDAL still holds in memory and frees the dataset. The file is ready
    // for another reader only after this.
    GDALClose(dataset);
    return path;
}

// The decision window, the area table and a class map's legend in German, as a German
// analyst meets them: every text of the window's own (its settings, its buttons), the
// table's headers, and the excluded cells the study names in its files in English.
TEST(MainWindowTranslation, TheDecisionWindowAndTheAreaTableAreGerman)
{
    // The translator changes texts, while the default locale decides how numbers are written, so
    // the test sets both. The locale is global to the program and is put back at the end for the
    // tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    {
        MainWindow window;
        EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("analysisMenu"))->title().toStdString(), "A&nalyse");
        DecisionWindow* decision = window.showDecisionWindow();
        EXPECT_EQ(decision->windowTitle().toStdString(), "Entscheidung");
        const auto text = [decision](const char* name) {
            return decision->findChild<QAbstractButton*>(QString::fromLatin1(name))->text().toStdString();
        };
        EXPECT_EQ(text("runDecision"), "Ausführen");
        EXPECT_EQ(text("saveDecisionAnalysis"), "Analyse speichern...");
        EXPECT_EQ(text("addExclusion"), "Ausschluss hinzufügen");
        EXPECT_EQ(decision->findChild<QGroupBox*>(QStringLiteral("classesBox"))->title().toStdString(),
                  "Eignungsklassen");
        // Index 2 is the third method in the list; a change in the order of the methods has to be
        // made here too.
        EXPECT_EQ(decision->findChild<QComboBox*>(QStringLiteral("combineMethod"))->itemText(2).toStdString(),
                  "Geordneter gewichteter Mittelwert (OWA)");
        // With this environment variable set to a folder, a picture of the German window is saved
        // there for a person to look at. The checks are the same either way.
        const QString shots = qEnvironmentVariable("TAVIMO_REAL_WINDOW_SHOTS");
        if (!shots.isEmpty()) {
            decision->grab().save(shots + QStringLiteral("/decision-window-de.png"));
        }

        AreaTableWindow areas;
        // Two rows as texts in the form of a CSV file, with decimal points. Empty texts stand
        // where a class has no value, as for the bounds of the excluded cells.
        areas.setTable({{"1", "gering", "", "0.5", "10", "0.625", "50.00", "50.00"},
                        {"254", "excluded", "", "", "10", "0.625", "", "50.00"}},
                       QStringLiteral("/study/areas.csv"));
        QStringList header;
        for (int c = 0; c < areas.table()->columnCount(); ++c) {
            header << areas.table()->horizontalHeaderItem(c)->text();
        }
        EXPECT_EQ(header.join(QStringLiteral("|")).toStdString(),
                  "Klasse|Bezeichnung|Von|Bis|Zellen|Hektar|% der untersuchten Fläche|% des Rasters");
        // The file's "0.5" must be shown with a decimal comma, and the study's own word for class
        // 254 in German.
        EXPECT_EQ(areas.table()->item(0, 3)->text().toStdString(), "0,5");
        EXPECT_EQ(areas.table()->item(1, 1)->text().toStdString(), "ausgeschlossen");
        EXPECT_EQ(areas.windowTitle().toStdString(), "Flächen nach Klasse");

        const gis::testing::ScratchFolder scratch;
        window.application()->focusMap()->addLayer(
            gis::RasterLayer::fromFile(writeClassRaster(scratch.file("classes.tif"))));
        auto* legend = qobject_cast<LayerLegendDelegate*>(window.layerList()->itemDelegate());
        ASSERT_NE(legend, nullptr);
        // Classes 2 and 254 have the same label in the file, but only 254 is translated. The value
        // decides, not the word, so a label the analyst typed stays as it is even when it reads
        // "excluded".
        EXPECT_EQ(legend->legendClasses(0).join(QStringLiteral("|")).toStdString(), "gering|excluded|ausgeschlossen")
            << "the analyst's labels as they were given";

        // A ramp's words fit the layer list, "keine Daten" as "no data" did.
        window.show();
        QApplication::processEvents();
        const QTreeView* list = window.layerList();
        // Compared after the window is shown and its events have run, when the list has its real
        // width. The needed width is worked out from the list's font and the current language, so
        // longer German words count.
        EXPECT_GE(list->viewport()->width(), LayerLegendDelegate::legendWidth(list->fontMetrics()));
    }
    QCoreApplication::removeTranslator(&german);
    QLocale::setDefault(before);
}

} // namespace
} // namespace tavimo::app

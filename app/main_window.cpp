/*
 * Builds the desktop window around the application's focus map and connects the map view, the
 * layer list, the menus and the plug-in commands. The methods ending in Interactively ask for a
 * file or layer and show failures in message boxes; the plain ones do the work and throw or return
 * what failed. A change of the map's layers comes back through the map's observer, which marks the
 * document modified and looks for a new result. The selection is remembered as a layer, not as a
 * row, because the list is rebuilt after such changes.
 */
#include "app/main_window.h"

#include "app/decision_window.h"
#include "app/gdal_file_filters.h"
#include "app/layer_legend_delegate.h"
#include "app/layer_list_model.h"
#include "app/map_crs.h"
#include "app/map_document_file.h"
#include "app/map_layers.h"
#include "app/map_view.h"
#include "app/plugin_commands.h"
#include "app/prepare_criterion_window.h"
#include "app/layer_names.h"
#include "app/progress_dialog.h"
#include "app/raster_export.h"
#include "app/status_text.h"
#include "gis/layer_opening.h"
#include "gis/raster_layer.h"
#include "input/spoken_text.h"

#include <gdal.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QStyle>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace tavimo::app {

namespace {

const QString kProgramName = QStringLiteral("tavimo-map");
// The macro only marks the text for the translation tools; the dialogs look it up with translate()
// when they open, so it follows the language in use then.
const char* const kMapDocumentFilter = QT_TRANSLATE_NOOP("tavimo::app::MainWindow",
                                                         "Map documents (*.tmap);;All files (*)");
const QString kGeoTiffFilter = QStringLiteral("GeoTIFF (*.tif *.tiff)");

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The order matters: createActions() connects to the map view and adds to the layer list,
// createMenus() places the finished actions, and PluginCommands needs the help menu made there.
// Whatever calls markModified() is connected after m_plugins is set, since that method uses it.
MainWindow::MainWindow(std::shared_ptr<gis::Application> application, QWidget* parent)
    : QMainWindow(parent),
      m_application(std::move(application))
{
    // The layers' words (a file that is missing, a raster that cannot be shown) in the
    // language of this window: the layers below it cannot call Qt's translation themselves.
    input::setTextTranslator(
        [](const char* context, const char* text) { return QCoreApplication::translate(context, text).toStdString(); });
    setObjectName(QStringLiteral("tavimoMapWindow"));
    // The application keeps a plain pointer to this window; the destructor takes it back.
    m_application->setMainWindow(this);
    m_application->setProgressMonitorFactory(progressDialogFactory(this));

    const auto map = m_application->focusMap();
    m_mapView = new MapView(map, this);
    m_mapView->setObjectName(QStringLiteral("mapView"));
    setCentralWidget(m_mapView);

    m_layerModel = new LayerListModel(map, this);
    m_layerList = new QTreeView(this);
    m_layerList->setObjectName(QStringLiteral("layerList"));
    m_layerList->setModel(m_layerModel);
    // A view does not own its delegate, so the list is made its parent to delete it.
    m_layerList->setItemDelegate(new LayerLegendDelegate(m_layerModel, m_layerList));
    m_layerList->setHeaderHidden(true);
    m_layerList->setRootIsDecorated(false);
    m_layerList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Accepts only drags that began in this list, which the model relies on: the payload is a bare
    // row number.
    m_layerList->setDragDropMode(QAbstractItemView::InternalMove);
    m_layerList->setDefaultDropAction(Qt::MoveAction);
    m_layerList->setDropIndicatorShown(true);
    // A double click is left out; renaming starts with the edit key or a click on the selected
    // entry.
    m_layerList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The list's context menu consists of the actions that createActions() adds to the list
    // itself.
    m_layerList->setContextMenuPolicy(Qt::ActionsContextMenu);
    fitLayerListToLegends();
    auto* dock = new QDockWidget(QCoreApplication::translate("tavimo::app::MainWindow", "Layers"), this);
    dock->setObjectName(QStringLiteral("layersDock"));
    // Closable is not among the features, so the dock has no close button.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setWidget(m_layerList);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    m_coordinates = new QLabel(this);
    m_coordinates->setObjectName(QStringLiteral("coordinates"));
    // A minimum width keeps the status bar from shifting as the numbers under the cursor grow and
    // shrink.
    m_coordinates->setMinimumWidth(260);
    m_cellValue = new QLabel(this);
    m_cellValue->setObjectName(QStringLiteral("cellValue"));
    m_cellValue->setMinimumWidth(160);
    statusBar()->addPermanentWidget(m_cellValue);
    statusBar()->addPermanentWidget(m_coordinates);

    createActions();
    createMenus();
    m_plugins = new PluginCommands(this, m_helpMenu, m_application);

    connect(m_mapView, &MapView::mapCoordinateHovered, this, &MainWindow::showCursorAt);
    connect(m_mapView, &MapView::cursorLeftMap, this, &MainWindow::clearCursor);
    connect(m_mapView, &MapView::drawProblems, this, [this](const QStringList& problems) {
        // The signal also arrives with an empty list, after a drawing without problems.
        if (!problems.isEmpty()) {
            statusBar()->showMessage(QCoreApplication::translate("tavimo::app::MainWindow", "Not drawn: ") +
                                         problems.join(QStringLiteral("; ")),
                                     10000);
        }
    });
    connect(m_layerModel, &LayerListModel::layerAppearanceChanged, m_mapView, &MapView::refresh);
    // The legends' values are the stretches the map read when it drew.
    connect(m_mapView, &MapView::drawProblems, m_layerList->viewport(), qOverload<>(&QWidget::update));
    connect(m_layerModel, &LayerListModel::layerAppearanceChanged, this, &MainWindow::markModified);
    // A file deleted or moved while the map is open turns its layer invalid: look again now
    // and then, so that the list shows the warning sign without waiting for a repaint.
    auto* recheck = new QTimer(this);
    // A repaint makes the delegate ask the model for the icon again, and the model asks the layer
    // whether it is valid.
    connect(recheck, &QTimer::timeout, m_layerList->viewport(), qOverload<>(&QWidget::update));
    recheck->start(2000);
    // Not waited for: the list goes on with its old name meanwhile.
    connect(m_layerModel, &LayerListModel::renameRefused, this, [this](const QString& message) {
        auto* box = new QMessageBox(QMessageBox::Warning,
                                    QCoreApplication::translate("tavimo::app::MainWindow", "Rename layer"), message,
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("renameRefused"));
        // open() returns at once, so nothing here can delete the box later; it deletes itself when
        // closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    const auto selectionChanged = [this] {
        // Kept as a weak reference to the layer: a row number would point to another layer after a
        // move, and a strong one would keep a removed layer alive.
        m_selectedLayer = m_layerModel->layerAt(selectedRow());
        updateActions();
        // The cell value shown belongs to the selected layer, so it is read again at the last
        // cursor position without waiting for the mouse to move.
        if (m_cursorOverMap) {
            showCursorAt(m_cursorX, m_cursorY);
        }
    };
    // selectedRow() depends on both the current index and the selection, and each can change
    // without the other, so both signals are needed.
    connect(m_layerList->selectionModel(), &QItemSelectionModel::currentChanged, this, selectionChanged);
    connect(m_layerList->selectionModel(), &QItemSelectionModel::selectionChanged, this, selectionChanged);
    // The list is rebuilt after every change of the map's layers (the map has changed
    // already when the model hears of it), which forgets the selection: select the same
    // layer object again.
    connect(m_layerModel, &QAbstractItemModel::modelReset, this, [this] {
        // A reset clears the selection without sending its signals, so m_selectedLayer still names
        // the layer from before. If that layer is gone, lock() gives null and nothing is selected.
        if (const auto layer = m_selectedLayer.lock()) {
            selectRow(m_layerModel->map()->indexOf(*layer));
        }
        updateActions();
    });
    // The observer's number belongs to this map. The destructor gives it back through focusMap(),
    // so the focus map must stay the same object while the window lives; openMapDocument() keeps
    // to that by filling the existing map.
    m_mapObserver = map->addObserver([this] {
        markModified();
        announceNewResult();
    });

    resize(1100, 720);
    updateTitle();
    updateActions();
}

// Takes back what points to this window: the map's observer, the progress dialogs' factory and the
// main window pointer. The application is shared and may outlive the window. The text translator
// set in the constructor captures nothing and can stay.
MainWindow::~MainWindow()
{
    m_application->focusMap()->removeObserver(m_mapObserver);
    m_application->setProgressMonitorFactory({});
    m_application->setMainWindow(nullptr);
}

void MainWindow::createActions()
{
    // Receiver and slot are left generic because one action is connected to the map view directly
    // and the others to this window. An empty key sequence means no shortcut.
    const auto action = [this](const QString& text, const char* objectName, const QString& statusTip,
                               QKeySequence shortcut, auto receiver, auto slot) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(objectName));
        made->setStatusTip(statusTip);
        made->setShortcut(shortcut);
        connect(made, &QAction::triggered, receiver, slot);
        return made;
    };
    m_addData = action(QCoreApplication::translate("tavimo::app::MainWindow", "Add Data..."), "addData",
                       QCoreApplication::translate("tavimo::app::MainWindow", "Add raster or vector files to the map"),
                       {}, this, &MainWindow::addDataInteractively);
    m_openDocument = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Open Map Document..."), "openMapDocument",
        QCoreApplication::translate("tavimo::app::MainWindow", "Replace the map by the layers of a map document"),
        QKeySequence::Open, this, &MainWindow::openMapDocumentInteractively);
    m_saveDocument = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Save Map Document"), "saveMapDocument",
        QCoreApplication::translate("tavimo::app::MainWindow", "Save the layers of the map in the map document"),
        QKeySequence::Save, this, &MainWindow::saveMapDocumentInteractively);
    m_saveDocumentAs = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Save Map Document As..."), "saveMapDocumentAs",
        QCoreApplication::translate("tavimo::app::MainWindow", "Save the layers of the map in a new map document"),
        QKeySequence::SaveAs, this, &MainWindow::saveMapDocumentAsInteractively);
    m_exportLayer = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Export Layer..."), "exportLayer",
        QCoreApplication::translate("tavimo::app::MainWindow", "Save a copy of the selected raster layer as a GeoTIFF"),
        {}, this, &MainWindow::exportLayerInteractively);
    m_prepareCriterion = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Prepare criterion..."), "prepareCriterion",
        QCoreApplication::translate("tavimo::app::MainWindow",
                                    "Score the selected layer (cell values, slope or distance) into a criterion layer"),
        {}, this, &MainWindow::prepareCriterionInteractively);
    m_quit = action(QCoreApplication::translate("tavimo::app::MainWindow", "Quit"), "quit",
                    QCoreApplication::translate("tavimo::app::MainWindow", "Close the window"), QKeySequence::Quit,
                    this, &QWidget::close);
    m_zoomFull = action(QCoreApplication::translate("tavimo::app::MainWindow", "Zoom to full extent"),
                        "zoomToFullExtent",
                        QCoreApplication::translate("tavimo::app::MainWindow", "Show every layer of the map"),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), m_mapView, &MapView::zoomToFullExtent);
    m_removeLayer = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Remove Layer"), "removeLayer",
        QCoreApplication::translate("tavimo::app::MainWindow",
                                    "Take the selected layer out of the map (its data stays on disk)"),
        QKeySequence::Delete, this, &MainWindow::removeSelectedLayer);
    // Delete then works only while the focus is in the layer list. With the default context the
    // key would remove a layer from anywhere in the window.
    m_removeLayer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_zoomToLayer = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "Zoom to layer"), "zoomToLayer",
        QCoreApplication::translate("tavimo::app::MainWindow", "Show the whole of the selected layer"), {}, this,
        &MainWindow::zoomToSelectedLayer);
    m_about = action(
        QCoreApplication::translate("tavimo::app::MainWindow", "About"), "about",
        QCoreApplication::translate("tavimo::app::MainWindow", "Show the versions and the plug-in commands"), {}, this,
        &MainWindow::showAbout);

    m_decision = action(QCoreApplication::translate("tavimo::app::MainWindow", "Decision..."), "decision",
                        QCoreApplication::translate("tavimo::app::MainWindow",
                                                    "Exclusions, combination method, suitability classes and "
                                                    "candidate sites of a saved analysis, run as tavimo run does"),
                        {}, this, &MainWindow::showDecisionWindow);

    // The order of these calls is the order of the list's context menu.
    m_layerList->addAction(m_zoomToLayer);
    m_layerList->addAction(m_removeLayer);
    m_layerList->addAction(m_exportLayer);
    m_layerList->addAction(m_prepareCriterion);
    // Where the wizard's result arrives: the next step of the study is one click away.
    m_layerList->addAction(m_decision);
}

// The menus and the tool bar use the same action objects as the list's context menu, so one
// setEnabled() in updateActions() takes effect in all of them.
void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(QCoreApplication::translate("tavimo::app::MainWindow", "&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    file->addAction(m_addData);
    file->addSeparator();
    file->addAction(m_openDocument);
    file->addAction(m_saveDocument);
    file->addAction(m_saveDocumentAs);
    file->addSeparator();
    file->addAction(m_exportLayer);
    file->addSeparator();
    file->addAction(m_quit);

    QMenu* view = menuBar()->addMenu(QCoreApplication::translate("tavimo::app::MainWindow", "&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addAction(m_zoomFull);
    view->addSeparator();
    view->addAction(m_removeLayer);

    QMenu* analysis = menuBar()->addMenu(QCoreApplication::translate("tavimo::app::MainWindow", "&Analysis"));
    analysis->setObjectName(QStringLiteral("analysisMenu"));
    // The steps of a study in their order: the criteria first, the decision on the result last.
    analysis->addAction(m_prepareCriterion);
    analysis->addAction(m_decision);

    // Kept in a member because the constructor hands this menu to PluginCommands afterwards.
    m_helpMenu = menuBar()->addMenu(QCoreApplication::translate("tavimo::app::MainWindow", "&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    m_helpMenu->addAction(m_about);

    QToolBar* tools = addToolBar(QCoreApplication::translate("tavimo::app::MainWindow", "Map"));
    tools->setObjectName(QStringLiteral("mapToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(m_addData);
    tools->addAction(m_zoomFull);
    tools->addAction(m_prepareCriterion);
}

// Replaces the focus map's layers by those of a document. Failures are thrown to the caller;
// cancelling is no failure and ends in a status line. Path, title and view are taken over only
// after the layers have been loaded.
void MainWindow::openMapDocument(const QString& path)
{
    // Read before anything is changed: a file that cannot be read throws here and leaves map,
    // title and path as they were.
    const MapDocumentContents contents = readMapDocumentFile(path.toStdString());
    // A large document takes a while to read; the dialog shows only when it does.
    ProgressDialogMonitor progress(this,
                                   QCoreApplication::translate("tavimo::app::MainWindow", "Opening the layers of %1…")
                                       .arg(QDir::toNativeSeparators(path)));
    const auto reported = [&progress](std::size_t read, std::size_t total) {
        // Divided as doubles, since whole numbers would give 0 until the end: 3 of 8 layers is
        // 0.375. The returned value tells the loader whether to go on.
        return progress.report(static_cast<double>(read) / static_cast<double>(total));
    };
    if (!loadLayers(contents, *m_application->focusMap(), *m_application->factory(), reported)) {
        statusBar()->showMessage(
            QCoreApplication::translate("tavimo::app::MainWindow", "Opening %1 was cancelled; the map is unchanged")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_documentPath = QFileInfo(path).absoluteFilePath();
    m_documentTitle = fromStd(contents.title);
    // A document without a stored extent is shown whole.
    if (contents.extent) {
        m_mapView->setViewExtent(*contents.extent);
    } else {
        m_mapView->zoomToFullExtent();
    }
    // Must come after the layers are loaded: changing the map's list calls the observer, which
    // marks the window modified, and a document just opened would then ask to be saved on closing.
    setWindowModified(false);
    updateTitle();
    // Comes last, so that its line in the status bar replaces one shown while loading.
    warnAboutCoordinateSystems(m_application->focusMap()->layers());
}

// Writes the layers, the title and the present view to path. If writing throws, the lines after it
// are skipped: the window stays modified and keeps its former path, which closeEvent() relies on
// to notice a save that failed.
void MainWindow::saveMapDocument(const QString& path)
{
    MapDocumentContents contents = contentsOf(*m_application->focusMap(), m_documentTitle.toStdString());
    // The view is not part of the map, so it is added here; openMapDocument() restores it.
    contents.extent = m_mapView->viewExtent();
    writeMapDocumentFile(path.toStdString(), contents);
    m_documentPath = QFileInfo(path).absoluteFilePath();
    setWindowModified(false);
    updateTitle();
}

// Opens all files first and changes the map once at the end, so that cancelling in between leaves
// it as it was. A file that fails does not stop the others; its message goes into the returned
// list.
QStringList MainWindow::addDataFiles(const QStringList& paths)
{
    QStringList failures;
    std::vector<std::shared_ptr<gis::Layer>> layers;
    layers.reserve(static_cast<std::size_t>(paths.size()));
    // Many files take a while to open; the dialog shows only when they do.
    ProgressDialogMonitor progress(this,
                                   QCoreApplication::translate("tavimo::app::MainWindow", "Opening the files to add…"));
    for (int i = 0; i < paths.size(); ++i) {
        try {
            layers.push_back(gis::openLayer(paths[i].toStdString()));
            layers.back()->valid(); // reads the layer's description once; the map's views ask next
        } catch (const std::exception& failure) {
            // One message for each failed file; its layer is not added, so layers can be shorter
            // than paths.
            failures << fromStd(failure.what());
        }
        // Counts the files finished, failed ones included: after the second of four this is 0.5,
        // after the last 1.
        if (!progress.report(static_cast<double>(i + 1) / static_cast<double>(paths.size()))) {
            statusBar()->showMessage(QCoreApplication::translate("tavimo::app::MainWindow",
                                                                 "Adding data was cancelled; the map is unchanged"));
            return {};
        }
    }
    // Returning here spares the map a replacement by its own layers, which would mark the document
    // modified for nothing.
    if (layers.empty()) {
        return failures;
    }
    gis::Map& map = *m_application->focusMap();
    // Asked before the layers are added. Only a map that was empty is zoomed to its data
    // afterwards; otherwise the user's view stays where it is.
    const bool wasEmpty = map.layerCount() == 0;
    // Named in the order given, so that the second of two "slope" files becomes "slope (2)".
    std::vector<std::string> wanted;
    wanted.reserve(layers.size());
    for (const auto& layer : layers) {
        wanted.push_back(layer->name());
    }
    const std::vector<std::string> names = freeLayerNames(map, wanted);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Renamed before they join the map, so its observers do not see two layers of one name.
        // With a "slope" already in the map, two files of that name become "slope (2)" and "slope
        // (3)".
        layers[i]->setName(names[i]);
    }
    // On top of the map, the first given at the top, with one notice to the map's observers:
    // one per file had each of them look at the whole list once per file.
    std::vector<std::shared_ptr<gis::Layer>> all = layers;
    // New layers C and D over a map of A and B give C, D, A, B.
    all.insert(all.end(), map.layers().begin(), map.layers().end());
    map.replaceLayers(std::move(all));
    if (wasEmpty) {
        m_mapView->zoomToFullExtent();
    }
    warnAboutCoordinateSystems(layers);
    return failures;
}

void MainWindow::exportLayer(int row, const QString& path)
{
    // A row outside the list gives a null layer, which stays null in the cast and ends in the same
    // error as a vector layer.
    const auto layer = std::dynamic_pointer_cast<gis::RasterLayer>(m_layerModel->layerAt(row));
    if (!layer) {
        throw ExportError(
            QCoreApplication::translate("tavimo::app::MainWindow", "Only raster layers can be exported as a GeoTIFF.")
                .toStdString());
    }
    exportRasterAsGeoTiff(*layer, path.toStdString());
}

QStringList MainWindow::loadPlugins(const std::vector<std::string>& folders)
{
    return m_plugins->load(folders);
}

// Qt keeps the current index and the selection apart: after clearSelection() an entry can still be
// current. Only an entry that is both counts; otherwise the answer is −1, which layerAt() turns
// into null.
int MainWindow::selectedRow() const
{
    const QModelIndex current = m_layerList->selectionModel()->currentIndex();
    return current.isValid() && m_layerList->selectionModel()->isSelected(current) ? current.row() : -1;
}

std::shared_ptr<gis::RasterLayer> MainWindow::selectedRasterLayer() const
{
    return std::dynamic_pointer_cast<gis::RasterLayer>(m_layerModel->layerAt(selectedRow()));
}

void MainWindow::selectRow(int row)
{
    // A layer no longer in the list ends here, with nothing selected.
    if (row < 0 || row >= m_layerModel->rowCount()) {
        m_layerList->selectionModel()->clearSelection();
        return;
    }
    // Makes the row both current and selected, as selectedRow() requires.
    m_layerList->selectionModel()->setCurrentIndex(m_layerModel->index(row), QItemSelectionModel::ClearAndSelect);
}

QString MainWindow::coordinateStatus() const
{
    return m_coordinates->text();
}

QString MainWindow::cellStatus() const
{
    return m_cellValue->text();
}

// Runs for each move over the map and again when the selection changes, which is why the position
// is kept in members.
void MainWindow::showCursorAt(double x, double y)
{
    m_cursorOverMap = true;
    m_cursorX = x;
    m_cursorY = y;
    const auto view = m_mapView->viewExtent();
    // A view 2200 units wide on 1100 pixels gives 2 units per pixel. The width is taken as at
    // least 1 to avoid dividing by zero, and without a view the value is 0.
    const double unitsPerPixel = view ? (view->xMax - view->xMin) / std::max(m_mapView->width(), 1) : 0;
    m_coordinates->setText(coordinateText(x, y, unitsPerPixel));
    const auto raster = selectedRasterLayer();
    // Without a selected raster the label is emptied, so that no value of the layer selected
    // before remains.
    m_cellValue->setText(raster ? cellText(fromStd(raster->name()), raster->readCell(x, y)) : QString());
}

void MainWindow::clearCursor()
{
    // Keeps a later change of selection from filling the labels again for a cursor that has left.
    m_cursorOverMap = false;
    m_coordinates->clear();
    m_cellValue->clear();
}

// Changes to the map's list and to a layer's name or visibility both lead here, so the plug-in
// commands' states are refreshed after either.
void MainWindow::markModified()
{
    setWindowModified(true);
    m_plugins->refreshStates();
}

void MainWindow::updateTitle()
{
    const QString name = m_documentPath.isEmpty() ? QCoreApplication::translate("tavimo::app::MainWindow", "Untitled")
                                                  : QFileInfo(m_documentPath).fileName();
    // Qt shows "[*]" as an asterisk while the window is marked modified and hides it otherwise, so
    // the title needs rebuilding only when the document's path changes.
    setWindowTitle(name + QStringLiteral("[*] - ") + kProgramName);
}

// Removing needs just a selected layer, so a broken one can still be taken out. Zooming needs an
// extent, exporting a valid raster, and preparing a criterion a valid layer of either kind.
void MainWindow::updateActions()
{
    const auto layer = m_layerModel->layerAt(selectedRow());
    m_removeLayer->setEnabled(layer != nullptr);
    m_zoomToLayer->setEnabled(layer && layer->extent());
    m_exportLayer->setEnabled(std::dynamic_pointer_cast<gis::RasterLayer>(layer) && layer->valid());
    m_prepareCriterion->setEnabled(layer && layer->valid());
}

// Empty while the map has no file of its own, which leaves the choice of the starting folder to
// the dialog.
QString MainWindow::documentFolderForDialogs() const
{
    return m_documentPath.isEmpty() ? QString() : QFileInfo(m_documentPath).absolutePath();
}

void MainWindow::addDataInteractively()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, QCoreApplication::translate("tavimo::app::MainWindow", "Add Data"), documentFolderForDialogs(),
        addDataFileFilter());
    // The dialog returns an empty list when it is cancelled.
    if (paths.isEmpty()) {
        return;
    }
    const QStringList failures = addDataFiles(paths);
    // The files that could be opened are in the map by now; the box names the problems of the
    // others, a blank line between them.
    if (!failures.isEmpty()) {
        QMessageBox::warning(this, QCoreApplication::translate("tavimo::app::MainWindow", "Add Data"),
                             failures.join(QStringLiteral("\n\n")));
    }
}

void MainWindow::openMapDocumentInteractively()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("tavimo::app::MainWindow", "Open Map Document"), documentFolderForDialogs(),
        QCoreApplication::translate("tavimo::app::MainWindow", kMapDocumentFilter));
    if (path.isEmpty()) {
        return;
    }
    // Exceptions are turned into a message here because they must not pass through Qt's event
    // handling.
    try {
        openMapDocument(path);
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, QCoreApplication::translate("tavimo::app::MainWindow", "Open Map Document"),
                              fromStd(failure.what()));
    }
}

void MainWindow::saveMapDocumentInteractively()
{
    // A map that was never saved has no path yet, so saving it means asking for one.
    if (m_documentPath.isEmpty()) {
        saveMapDocumentAsInteractively();
        return;
    }
    try {
        saveMapDocument(m_documentPath);
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, QCoreApplication::translate("tavimo::app::MainWindow", "Save Map Document"),
                              fromStd(failure.what()));
    }
}

void MainWindow::saveMapDocumentAsInteractively()
{
    QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("tavimo::app::MainWindow", "Save Map Document As"),
        documentFolderForDialogs(), QCoreApplication::translate("tavimo::app::MainWindow", kMapDocumentFilter));
    if (path.isEmpty()) {
        return;
    }
    // "study" becomes "study.tmap"; a name with any suffix, such as "study.old", stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".tmap");
    }
    try {
        saveMapDocument(path);
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, QCoreApplication::translate("tavimo::app::MainWindow", "Save Map Document As"),
                              fromStd(failure.what()));
    }
}

void MainWindow::exportLayerInteractively()
{
    const auto layer = selectedRasterLayer();
    if (!layer) {
        QMessageBox::information(
            this, QCoreApplication::translate("tavimo::app::MainWindow", "Export Layer"),
            QCoreApplication::translate("tavimo::app::MainWindow", "Select a raster layer in the layer list first."));
        return;
    }
    // For a layer "slope" in a document's folder this suggests "slope_copy.tif" there; without a
    // document the current folder is used.
    const QString suggestion =
        QFileInfo(documentFolderForDialogs(), fromStd(layer->name()) + QStringLiteral("_copy.tif")).absoluteFilePath();
    QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("tavimo::app::MainWindow", "Export Layer"), suggestion, kGeoTiffFilter);
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".tif");
    }
    try {
        exportLayer(selectedRow(), path);
        // Reached only when the export did not throw.
        statusBar()->showMessage(QCoreApplication::translate("tavimo::app::MainWindow", "Exported %1 to %2")
                                     .arg(fromStd(layer->name()), path),
                                 8000);
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, QCoreApplication::translate("tavimo::app::MainWindow", "Export Layer"),
                              fromStd(failure.what()));
    }
}

void MainWindow::prepareCriterionInteractively()
{
    const auto source = m_layerModel->layerAt(selectedRow());
    // The action is disabled for such a layer, but its file can become unreachable after that was
    // decided, so the test is made again.
    if (!source || !source->valid()) {
        QMessageBox::information(
            this, QCoreApplication::translate("tavimo::app::MainWindow", "Prepare criterion"),
            QCoreApplication::translate("tavimo::app::MainWindow",
                                        "Select a raster or vector layer whose data can be read in the layer list "
                                        "first."));
        return;
    }
    std::vector<std::shared_ptr<gis::RasterLayer>> rasters;
    // Collects all raster layers of the map for the window, in map order; the source is among them
    // when it is a raster itself.
    for (const auto& layer : m_application->focusMap()->layers()) {
        if (auto raster = std::dynamic_pointer_cast<gis::RasterLayer>(layer)) {
            rasters.push_back(raster);
        }
    }
    PrepareCriterionWindow window(source, rasters, documentFolderForDialogs(), this);
    // Both are needed: the window can be closed without accepting, and only a prepared layer can
    // be added.
    if (window.exec() != QDialog::Accepted || !window.preparedLayer()) {
        return;
    }
    const auto prepared = window.preparedLayer();
    // Given a free name before it joins the map: if "slope" is taken, the new layer becomes "slope
    // (2)".
    prepared->setName(freeLayerNames(*m_application->focusMap(), {prepared->name()}).front());
    m_application->focusMap()->addLayer(prepared);
    // Adding the layer rebuilds the list, which selects the former layer again, so the new one has
    // to be selected after that.
    selectRow(m_application->focusMap()->indexOf(*prepared));
}

void MainWindow::removeSelectedLayer()
{
    const int row = selectedRow();
    // Without a selection the row is −1, which must not reach the map.
    if (row >= 0) {
        m_application->focusMap()->removeLayer(row);
    }
}

// A layer that arrives on top from a file in the result folder is a command's result: say
// where its file went, since the folder is not the one the user works in.
void MainWindow::zoomToSelectedLayer()
{
    if (const auto layer = m_layerModel->layerAt(selectedRow())) {
        // A layer whose extent is not known leaves the view as it is.
        if (const auto extent = layer->extent()) {
            m_mapView->setViewExtent(*extent);
        }
    }
}

// Not a message box: the layer is added all the same, and its mark and tooltip in the list
// keep saying it after this line is gone.
void MainWindow::warnAboutCoordinateSystems(const std::vector<std::shared_ptr<gis::Layer>>& layers)
{
    if (const QString warning = coordinateSystemStatus(*m_application->focusMap(), layers); !warning.isEmpty()) {
        // Given no time limit, so the line stays until another message replaces it.
        statusBar()->showMessage(warning);
    }
}

// Called by the map's observer, which does not say what changed, so a new layer is recognised by
// the longer list. Results are told from the user's own data by the folder of the top layer's
// file.
void MainWindow::announceNewResult()
{
    const auto& layers = m_application->focusMap()->layers();
    // Going from three layers to four passes; a removal or a change of order does not.
    if (layers.size() > m_knownLayers && !layers.empty()) {
        const QFileInfo file(fromStd(layers.front()->dataSource()));
        const QString folder = QDir(fromStd(m_application->resultFolder())).absolutePath();
        // The data source need not be the path of a file, hence the test that it exists. Both
        // folders are compared as absolute paths, so the way they were written matters less.
        if (file.exists() && file.absolutePath() == folder) {
            statusBar()->showMessage(
                QCoreApplication::translate("tavimo::app::MainWindow", "%1 was written to %2")
                    .arg(fromStd(layers.front()->name()), QDir::toNativeSeparators(file.absoluteFilePath())));
        }
    }
    // Updated after removals too: if the count stayed at 4 when one of four layers went, the next
    // one added would not be seen as new.
    m_knownLayers = layers.size();
}

DecisionWindow* MainWindow::showDecisionWindow()
{
    // Made on first use and kept, so later calls bring back the same window with its size and
    // contents.
    if (!m_decisionWindow) {
        m_decisionWindow = new DecisionWindow(m_application, this);
        m_decisionWindow->resize(980, 620);
    }
    m_decisionWindow->show();
    // show() does nothing for a window that is already open, perhaps behind this one, so it is
    // also raised and given the focus.
    m_decisionWindow->raise();
    m_decisionWindow->activateWindow();
    return m_decisionWindow;
}

void MainWindow::showAbout()
{
    QStringList commands;
    for (const auto& entry : m_plugins->commands()) {
        commands << QStringLiteral("%1 (%2)").arg(fromStd(entry.progId), fromStd(entry.libraryPath));
    }
    // The text is HTML, so paths and command names are escaped; a folder with "&" or "<" in its
    // name would otherwise be shown wrongly.
    QMessageBox::about(this, QCoreApplication::translate("tavimo::app::MainWindow", "About tavimo-map"),
                       QCoreApplication::translate(
                           "tavimo::app::MainWindow",
                           "<p><b>tavimo-map</b> %1</p>"
                           "<p>A small desktop GIS for the AHP command: weight classified criteria rasters with "
                           "Saaty's Analytic Hierarchy Process and combine them into one suitability map.</p>"
                           "<p>GDAL %2, Qt %3</p><p>Plug-in commands: %4</p><p>Result maps go to %5</p>")
                           .arg(QCoreApplication::applicationVersion(),
                                QString::fromUtf8(GDALVersionInfo("RELEASE_NAME")), QString::fromUtf8(qVersion()),
                                commands.isEmpty() ? QCoreApplication::translate("tavimo::app::MainWindow", "none")
                                                   : commands.join(QStringLiteral(", ")).toHtmlEscaped(),
                                QDir::toNativeSeparators(fromStd(m_application->resultFolder())).toHtmlEscaped()));
}

void MainWindow::fitLayerListToLegends()
{
    // Room for a legend's words beside a vertical scroll bar (a German "keine Daten" was cut).
    m_layerList->setMinimumWidth(LayerLegendDelegate::legendWidth(m_layerList->fontMetrics()) +
                                 2 * m_layerList->frameWidth() +
                                 m_layerList->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void MainWindow::changeEvent(QEvent* event)
{
    // The words beside the ramp differ in length between languages, so the width is measured
    // again. The event can come before the constructor has made the list, hence the test for it.
    if (event->type() == QEvent::LanguageChange && m_layerList) {
        fitLayerListToLegends();
    }
    QMainWindow::changeEvent(event);
}

// Closes without asking when nothing has changed or the map holds no layers. Otherwise the user
// can save, discard the changes or stay.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!isWindowModified() || m_application->focusMap()->layerCount() == 0) {
        event->accept();
        return;
    }
    const auto answer = QMessageBox::question(
        this, kProgramName,
        QCoreApplication::translate("tavimo::app::MainWindow",
                                    "The map has changed. Save the map document before closing?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
    }
    if (answer == QMessageBox::Save) {
        // Saving reports its own failures and returns nothing, so the modified mark, which
        // saveMapDocument() clears only after writing, shows whether it worked.
        saveMapDocumentInteractively();
        if (isWindowModified()) {
            event->ignore(); // not saved: the user cancelled or the save failed
            return;
        }
    }
    event->accept();
}

} // namespace tavimo::app

#pragma once

#include "gis/application.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTreeView;

namespace tavimo::gis {
class Layer;
class RasterLayer;
} // namespace tavimo::gis

namespace tavimo::app {

class DecisionWindow;
class LayerListModel;
class MapView;
class PluginCommands;

// The window of the desktop host: the layer list (top = index 0, check boxes, drag to
// reorder, remove), the map view, the status bar with the coordinates under the cursor
// and the selected raster layer's cell there, the File, View, Analysis and Help menus, and the
// commands of the plug-ins in toolbars and menus by category.
//
// The methods that do a menu's work without asking anything (open, save, add, export)
// throw on failure, so that tests and the command line can use them; the menu actions
// ask with file dialogs and show failures in message boxes.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(std::shared_ptr<gis::Application> application = std::make_shared<gis::Application>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    std::shared_ptr<gis::Application> application() const { return m_application; }
    LayerListModel* layerModel() const { return m_layerModel; }
    QTreeView* layerList() const { return m_layerList; }
    MapView* mapView() const { return m_mapView; }
    PluginCommands* pluginCommands() const { return m_plugins; }
    QString documentPath() const { return m_documentPath; }

    // Replaces the map by the document's layers. Throws MapDocumentError; the map is
    // unchanged then. Layers whose files are missing open as invalid layers.
    void openMapDocument(const QString& path);
    // Throws MapDocumentError; the previous file is then unchanged.
    void saveMapDocument(const QString& path);
    // Adds each file on top of the map (the first given ends on top). Returns one
    // description per file that neither GDAL nor OGR opens; the others are added.
    QStringList addDataFiles(const QStringList& paths);
    // Throws ExportError.
    void exportLayer(int row, const QString& path);
    // Loads the commands of the plug-in libraries in the folders; returns the failures.
    QStringList loadPlugins(const std::vector<std::string>& folders);

    // The layer selected in the layer list, or the first row when none is.
    int selectedRow() const;
    std::shared_ptr<gis::RasterLayer> selectedRasterLayer() const;
    void selectRow(int row);

    QString coordinateStatus() const;
    QString cellStatus() const;

public slots:
    void addDataInteractively();
    void openMapDocumentInteractively();
    void saveMapDocumentInteractively();
    void saveMapDocumentAsInteractively();
    void exportLayerInteractively();
    // "Prepare criterion...": a criterion layer made from the selected layer.
    void prepareCriterionInteractively();
    void removeSelectedLayer();
    // Shows the selected layer's whole extent in the map view.
    void zoomToSelectedLayer();
    // Opens the window of the study's exclusions, combination, classes and sites (one for
    // the whole session) and returns it.
    DecisionWindow* showDecisionWindow();
    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A translation installed later: the layer list makes room for its legend's words again.
    void changeEvent(QEvent* event) override;

private:
    // The layer list never narrower than a legend's words in the user's language.
    void fitLayerListToLegends();
    void createActions();
    void createMenus();
    void updateTitle();
    void updateActions();
    void showCursorAt(double x, double y);
    void clearCursor();
    void markModified();
    void announceNewResult();
    void warnAboutCoordinateSystems(const std::vector<std::shared_ptr<gis::Layer>>& layers);
    QString documentFolderForDialogs() const;

    std::shared_ptr<gis::Application> m_application;
    LayerListModel* m_layerModel = nullptr;
    QTreeView* m_layerList = nullptr;
    MapView* m_mapView = nullptr;
    PluginCommands* m_plugins = nullptr;
    QLabel* m_coordinates = nullptr;
    QLabel* m_cellValue = nullptr;
    QMenu* m_helpMenu = nullptr;

    QAction* m_addData = nullptr;
    QAction* m_openDocument = nullptr;
    QAction* m_saveDocument = nullptr;
    QAction* m_saveDocumentAs = nullptr;
    QAction* m_exportLayer = nullptr;
    QAction* m_prepareCriterion = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_zoomFull = nullptr;
    QAction* m_removeLayer = nullptr;
    QAction* m_zoomToLayer = nullptr;
    QAction* m_about = nullptr;
    QAction* m_decision = nullptr;
    QPointer<DecisionWindow> m_decisionWindow;

    std::weak_ptr<gis::Layer> m_selectedLayer;
    QString m_documentPath;
    QString m_documentTitle;
    int m_mapObserver = 0;
    std::size_t m_knownLayers = 0; // layers in the map when it last changed
    // The last cursor position over the map, so that a change of selection or of the
    // map can update the cell text without a mouse move.
    bool m_cursorOverMap = false;
    double m_cursorX = 0;
    double m_cursorY = 0;
};

} // namespace tavimo::app

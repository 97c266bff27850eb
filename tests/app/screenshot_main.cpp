// Makes the README's picture of tavimo-map: the sample map with the result of one AHP run
// through the real plug-in, as a user sees it. Needs a display:
//
//   xvfb-run -a -s "-screen 0 1400x900x24" build/tests/tavimo_map_screenshot docs/screenshots/tavimo-map.png

#include "app/layer_list_model.h"
#include "app/main_window.h"
#include "app/map_view.h"
#include "app/plugin_commands.h"
#include "sample_study.h"
#include "wizard_driver.h"

#include <gdal.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace tavimo;
    QApplication qt(argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: tavimo_map_screenshot <output.png>\n";
        return 2;
    }
    GDALAllRegister();
    app::testing::SampleStudy study;
    app::MainWindow window;
    window.application()->setResultFolder(study.results().string());
    window.openMapDocument(QString::fromStdString(study.document().string()));
    window.resize(1200, 760);
    window.show();
    const QStringList failures = window.loadPlugins({TAVIMO_BUILD_PLUGIN_DIR});
    QToolBar* toolBar = window.pluginCommands()->toolBar(QStringLiteral("Developer Samples"));
    if (!failures.isEmpty() || !toolBar || toolBar->actions().isEmpty()) {
        std::cerr << "tavimo_map_screenshot: the AHP command is not there: " << failures.join('\n').toStdString()
                  << "\n";
        return 1;
    }

    app::testing::WizardRun run;
    run.criteria = QStringList{"slope", "landuse", "road_distance", "river_distance", "soil"};
    // Flat land and flood safety matter most, then access and land use, soil least.
    run.judgements = {{1, 2, "3"},      {1, 3, "2"}, {1, 4, "1"},   {1, 5, "5"}, {2, 3, "0.5"},
                      {2, 4, "0.3333"}, {2, 5, "2"}, {3, 4, "0.5"}, {3, 5, "3"}, {4, 5, "4"}};
    app::testing::ModalScript script;
    app::testing::scriptWizard(script, run);
    script.start();
    toolBar->actions().first()->trigger();
    if (!script.done()) {
        std::cerr << "tavimo_map_screenshot: the wizard did not finish: " << script.failure() << "\n";
        return 1;
    }

    // As an analyst would look at it: the roads and the river drawn over the result, the
    // elevation backdrop switched off so that no-data shows as no data. The result layer
    // stays selected, and with the pointer over the map the status bar shows its cell.
    const auto map = window.application()->focusMap();
    map->moveLayer(0, 2);
    for (const auto& layer : map->layers()) {
        if (layer->name() == "elevation") {
            layer->setVisible(false);
        }
    }
    window.selectRow(2);
    app::MapView& view = *window.mapView();
    view.zoomToFullExtent();
    const QPointF pointer(view.width() * 0.62, view.height() * 0.58);
    QMouseEvent move(QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    // Let the window settle (layout, repaints) before it is grabbed.
    QTimer::singleShot(500, &qt, &QApplication::quit);
    QApplication::exec();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "tavimo_map_screenshot: cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "wrote " << argv[1] << "\n";
    return 0;
}

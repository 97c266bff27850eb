// The wizard's result inside QGIS, timed: the same CalculatorOperation the QGIS host runs,
// either on tavimo's engine (what the wizard gets for rasters in files) or forced onto
// QGIS's raster calculator. Prints the seconds the operation took, QGIS's start-up left out.
//
// Usage: tavimo-engine-qgis-path --engine tavimo|qgis --output-folder DIR EXPRESSION RASTER...
//        (the rasters are bound as R0, R1, ... in order)

#include "hosting/raster_workspace.h"
#include "qgis/calculator_operation.h"
#include "qgis/provider_raster.h"
#include "qgis/qgis_application.h"

#include <qgsapplication.h>
#include <qgsproject.h>
#include <qgsrasterlayer.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: tavimo-engine-qgis-path --engine tavimo|qgis --output-folder DIR EXPRESSION RASTER...\n";

} // namespace

int main(int argc, char** argv)
{
    std::string engine;
    std::string folder;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--engine" && i + 1 < argc) {
            engine = argv[++i];
        } else if (arg == "--output-folder" && i + 1 < argc) {
            folder = argv[++i];
        } else {
            // Order matters here: the expression comes first, then the rasters. An option without
            // its value also ends up in this list.
            positional.push_back(arg);
        }
    }
    // Two positionals are the least that works: the expression and one raster.
    if ((engine != "tavimo" && engine != "qgis") || folder.empty() || positional.size() < 2) {
        std::cerr << kUsage;
        return 2;
    }
    // Declared outside the block below so that the directory outlives the application whose
    // profile it holds.
    QTemporaryDir scratch;
    // Both variables must be set before the application is constructed, because Qt reads them from
    // then on. The 0 keeps a platform the caller has chosen; the 1 replaces the data folder
    // regardless, keeping the user's own out of the run.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_DATA_HOME", qPrintable(scratch.filePath(QStringLiteral("data"))), 1);
    // Kept outside the blocks so that a failure still passes through exitQgis before returning.
    int status = 0;
    {
        QgsApplication application(argc, argv, false, scratch.filePath(QStringLiteral("profile")));
        // The prefix has to be known before initQgis, which loads the data providers from beneath
        // it.
        QgsApplication::setPrefixPath(QStringLiteral("/usr"), true);
        QgsApplication::initQgis();
        {
            // This scope destroys the project and its layers before exitQgis takes down the
            // providers they rely on.
            QgsProject project;
            std::vector<QgsRasterLayer*> layers;
            for (std::size_t i = 1; i < positional.size(); ++i) {
                auto* layer = new QgsRasterLayer(QString::fromStdString(positional[i]),
                                                 QStringLiteral("R%1").arg(i - 1), QStringLiteral("gdal"));
                // The project takes ownership; the layers vector only borrows the pointers, in
                // binding order.
                project.addMapLayer(layer);
                layers.push_back(layer);
            }
            try {
                tavimo::qgis::CalculatorOperation operation(&project, nullptr);
                operation.setEngine(engine == "tavimo" ? tavimo::qgis::CalculatorOperation::Engine::Automatic
                                                       : tavimo::qgis::CalculatorOperation::Engine::QgisCalculator);
                operation.setOutputWorkspace(tavimo::hosting::RasterWorkspaceFactory().openFromFile(folder, 0));
                for (std::size_t i = 0; i < layers.size(); ++i) {
                    // Positional 1 became layer 0, so an expression followed by two rasters binds
                    // them as R0 and R1.
                    operation.bindRaster(std::make_shared<tavimo::qgis::ProviderRaster>(layers[i]),
                                         "R" + std::to_string(i));
                }
                operation.setOutputName("result");
                // The clock starts after the layers are opened and bound, so only execute is
                // measured.
                const auto started = std::chrono::steady_clock::now();
                const auto result = operation.execute(positional[0]);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
                // The engine is read back from the operation, not echoed from the option, so the
                // output tells which one ran.
                std::cout << took.count() << ' ' << result->dataSource() << ' '
                          << (operation.lastRunOnTavimoEngine() ? "tavimo" : "qgis") << '\n';
            } catch (const std::exception& error) {
                std::cerr << "tavimo-engine-qgis-path: " << error.what() << '\n';
                status = 1;
            }
        }
        QgsApplication::exitQgis();
    }
    return status;
}

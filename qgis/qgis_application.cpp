/*
 * Connects the command's host interfaces to a running QGIS. QgisApplication hands out the project
 * as a document and shares one HostFactory, which makes a new object on each request. Project and
 * main window are held through QPointer, so either may be destroyed first and then reads as null.
 * document() refuses to work without a project, whereas the factory passes the null on or does
 * without the project's settings.
 */
#include "qgis/qgis_application.h"

#include "hosting/color_ramp.h"
#include "hosting/host_settings.h"
#include "hosting/raster_workspace.h"
#include "qgis/calculator_operation.h"
#include "qgis/project_layer.h"
#include "qgis/project_map.h"
#include "qgis/provider_raster.h"
#include "qgis/result_folder.h"
#include "qgis/stretch_renderer.h"

#include <qgsproject.h>
#include <qgsrasterlayer.h>

#include <QFileInfo>
#include <QWidget>

namespace tavimo::qgis {

HostFactory::HostFactory(QgsProject* project, QWidget* mainWindow) : m_project(project), m_mainWindow(mainWindow) {}

std::shared_ptr<host::IMapAlgebraOperation> HostFactory::newMapAlgebraOperation()
{
    return std::make_shared<CalculatorOperation>(m_project.data(), m_mainWindow.data());
}

std::shared_ptr<host::IRasterWorkspaceFactory> HostFactory::newRasterWorkspaceFactory()
{
    // An empty workspace path means the folder for this project, asked afresh each time:
    // the project may have been saved, or the setting changed, since the last result.
    auto settings = std::make_shared<hosting::HostSettings>();
    // resultFolderFor accepts the null of a closed project and then returns the configured folder
    // or the per-user one.
    settings->resultFolder = resultFolderFor(m_project.data()).toStdString();
    return std::make_shared<hosting::RasterWorkspaceFactory>(settings);
}

// Builds a second QGIS layer over the same source and provider instead of handing out the raster's
// own, so the new ProjectRasterLayer owns its layer and the raster keeps the one it reads from. A
// raster of another host, or one that can no longer be read, is refused before anything is built.
std::shared_ptr<host::IRasterLayer> HostFactory::newRasterLayer(std::shared_ptr<host::IRaster> raster)
{
    auto source = host::queryInterface<ProviderRaster>(raster, "a QGIS raster");
    QgsRasterLayer* sourceLayer = source->readableLayer();
    QgsRasterLayer::LayerOptions options;
    options.loadDefaultStyle = false;
    // Without a project the options keep their default transform context.
    if (m_project) {
        options.transformContext = m_project->transformContext();
    }
    // The caller names the layer; until then it carries its file's name, as QGIS does.
    auto layer = std::make_unique<QgsRasterLayer>(sourceLayer->source(),
                                                  QFileInfo(sourceLayer->source()).completeBaseName(),
                                                  sourceLayer->providerType(), options);
    // QGIS reports a failed load through isValid() and not by throwing, so it is tested before the
    // layer is wrapped.
    if (!layer->isValid()) {
        throw host::HostError("QGIS cannot show the raster " + sourceLayer->source().toStdString() +
                              " as a layer: " + layer->error().summary().toStdString());
    }
    return std::make_shared<ProjectRasterLayer>(std::move(layer));
}

std::shared_ptr<host::IRasterStretchColorRampRenderer> HostFactory::newStretchColorRampRenderer()
{
    return std::make_shared<PseudoColorStretchRenderer>();
}

std::shared_ptr<host::IAlgorithmicColorRamp> HostFactory::newAlgorithmicColorRamp()
{
    return std::make_shared<hosting::AlgorithmicColorRamp>();
}

QgisApplication::QgisApplication(QgsProject* project, QWidget* mainWindow, std::shared_ptr<MessageSink> messages)
    : m_project(project),
      m_mainWindow(mainWindow),
      m_messages(std::move(messages)),
      m_factory(std::make_shared<HostFactory>(project, mainWindow))
{
}

std::shared_ptr<host::IDocument> QgisApplication::document() const
{
    // Null also when the project was destroyed after this object was made.
    if (!m_project) {
        throw host::HostError("QGIS has no project open");
    }
    return std::make_shared<ProjectDocument>(m_project.data(), m_messages);
}

// The pointer is a QWidget* that has lost its type: a caller must cast it back to exactly
// QWidget*. It is null once the window is destroyed.
void* QgisApplication::mainWindow() const
{
    return m_mainWindow.data();
}

} // namespace tavimo::qgis

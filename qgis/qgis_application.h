#pragma once

#include "host/api/application.h"
#include "qgis/message_sink.h"

#include <QPointer>

class QgsProject;
class QWidget;

namespace tavimo::qgis {

// Makes the new host objects the command asks for, over QGIS.
class HostFactory : public host::IHostFactory {
public:
    HostFactory(QgsProject* project, QWidget* mainWindow);

    std::shared_ptr<host::IMapAlgebraOperation> newMapAlgebraOperation() override;
    std::shared_ptr<host::IRasterWorkspaceFactory> newRasterWorkspaceFactory() override;
    std::shared_ptr<host::IRasterLayer> newRasterLayer(std::shared_ptr<host::IRaster> raster) override;
    std::shared_ptr<host::IRasterStretchColorRampRenderer> newStretchColorRampRenderer() override;
    std::shared_ptr<host::IAlgorithmicColorRamp> newAlgorithmicColorRamp() override;

private:
    QPointer<QgsProject> m_project;
    QPointer<QWidget> m_mainWindow;
};

// The running QGIS as the command's application object: its active document is the
// current project, its main window the parent of the command's dialogs.
class QgisApplication : public host::IApplication {
public:
    // messages: where outcomes go (QGIS's message bar in the desktop); none in tests.
    QgisApplication(QgsProject* project, QWidget* mainWindow, std::shared_ptr<MessageSink> messages = {});

    std::shared_ptr<host::IDocument> document() const override;
    std::shared_ptr<host::IHostFactory> factory() const override { return m_factory; }
    void* mainWindow() const override;
    std::string hostName() const override { return "QGIS"; }

private:
    QPointer<QgsProject> m_project;
    QPointer<QWidget> m_mainWindow;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<HostFactory> m_factory;
};

} // namespace tavimo::qgis

#pragma once

#include "gis/host_factory.h"
#include "hosting/host_settings.h"
#include "gis/map.h"
#include "hosting/progress.h"
#include "host/api/application.h"

#include <memory>
#include <string>

namespace tavimo::gis {

// The application object this GIS hands a command (the hook of OnCreate): one map
// document with one map, the factory of new host objects, and the host's settings.
// Everything runs on the host's user-interface thread.
class Application final : public host::IApplication {
public:
    Application();

    std::shared_ptr<host::IDocument> document() const override { return m_document; }
    std::shared_ptr<host::IHostFactory> factory() const override { return m_factory; }
    void* mainWindow() const override { return m_mainWindow; }
    std::string hostName() const override { return "tavimo-map"; }

    std::shared_ptr<MapDocument> mapDocument() const { return m_document; }
    std::shared_ptr<Map> focusMap() const { return m_document->map(); }

    // The host's main window (a QWidget*), so that a command's dialogs sit on it.
    void setMainWindow(void* window) { m_mainWindow = window; }
    // What an empty workspace path means (the desktop host's --workspace); empty goes
    // back to defaultResultFolder(). Checked only when a workspace is opened.
    void setResultFolder(const std::string& folder);
    // The folder an empty workspace path means now.
    std::string resultFolder() const;
    // How long work shows progress (see ProgressMonitorFactory); null: it shows none.
    void setProgressMonitorFactory(hosting::ProgressMonitorFactory factory);
    // The monitor of a piece of long work the host runs itself; null when it shows none.
    std::unique_ptr<hosting::ProgressMonitor> progressMonitor(const std::string& title) const;

private:
    std::shared_ptr<hosting::HostSettings> m_settings;
    std::shared_ptr<MapDocument> m_document;
    std::shared_ptr<HostFactory> m_factory;
    void* m_mainWindow = nullptr;
};

} // namespace tavimo::gis

/*
 * Builds the objects a command reaches through the host, and keeps the settings in one shared
 * object that the setters change in place.
 */
#include "gis/application.h"

#include "hosting/raster_workspace.h"

namespace tavimo::gis {

// m_settings is declared before m_factory, so it already exists when the factory's constructor
// receives it.
Application::Application()
    : m_settings(std::make_shared<hosting::HostSettings>()),
      m_document(std::make_shared<MapDocument>()),
      m_factory(std::make_shared<HostFactory>(m_settings))
{
}

void Application::setResultFolder(const std::string& folder)
{
    m_settings->resultFolder = folder;
}

std::string Application::resultFolder() const
{
    return hosting::resultFolderOf(m_settings.get());
}

void Application::setProgressMonitorFactory(hosting::ProgressMonitorFactory factory)
{
    m_settings->progressMonitors = std::move(factory);
}

std::unique_ptr<hosting::ProgressMonitor> Application::progressMonitor(const std::string& title) const
{
    return m_settings->progressMonitors ? m_settings->progressMonitors(title) : nullptr;
}

} // namespace tavimo::gis

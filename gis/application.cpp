#include "gis/application.h"

#include "gis/raster_workspace.h"

namespace tavimo::gis {

Application::Application()
    : m_settings(std::make_shared<HostSettings>()),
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
    return resultFolderOf(m_settings.get());
}

void Application::setProgressMonitorFactory(ProgressMonitorFactory factory)
{
    m_settings->progressMonitors = std::move(factory);
}

} // namespace tavimo::gis

/*
 * Builds the objects a host command asks for and returns them as shared pointers to the host's
 * interfaces. The settings given to the constructor are shared, not copied, with the map algebra
 * operations and workspace factories made here; layers, renderers and colour ramps get none.
 */
#include "gis/host_factory.h"

#include "hosting/color_ramp.h"
#include "hosting/map_algebra_operation.h"
#include "raster/raster.h"
#include "gis/raster_layer.h"
#include "hosting/raster_workspace.h"
#include "raster/stretch_color_ramp_renderer.h"

namespace tavimo::gis {

HostFactory::HostFactory(std::shared_ptr<const hosting::HostSettings> settings) : m_settings(std::move(settings)) {}

std::shared_ptr<host::IMapAlgebraOperation> HostFactory::newMapAlgebraOperation()
{
    // The function opens a path as this GIS's own raster class, which newRasterLayer() can take
    // over without opening the file again.
    return std::make_shared<hosting::MapAlgebraOperation>(
        [](const std::string& path) -> std::shared_ptr<host::IRaster> { return raster::Raster::open(path); },
        m_settings);
}

std::shared_ptr<host::IRasterWorkspaceFactory> HostFactory::newRasterWorkspaceFactory()
{
    return std::make_shared<hosting::RasterWorkspaceFactory>(m_settings);
}

std::shared_ptr<host::IRasterLayer> HostFactory::newRasterLayer(std::shared_ptr<host::IRaster> raster)
{
    return RasterLayer::fromRaster(std::move(raster));
}

std::shared_ptr<host::IRasterStretchColorRampRenderer> HostFactory::newStretchColorRampRenderer()
{
    return std::make_shared<raster::StretchColorRampRenderer>();
}

std::shared_ptr<host::IAlgorithmicColorRamp> HostFactory::newAlgorithmicColorRamp()
{
    return std::make_shared<hosting::AlgorithmicColorRamp>();
}

} // namespace tavimo::gis

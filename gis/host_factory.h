#pragma once

#include "hosting/host_settings.h"
#include "host/api/application.h"

#include <memory>

namespace tavimo::gis {

// Makes this GIS's objects for a command: map algebra operations and workspace
// factories that follow the host's settings, raster layers, stretch renderers and
// colour ramps.
class HostFactory final : public host::IHostFactory {
public:
    explicit HostFactory(std::shared_ptr<const hosting::HostSettings> settings = {});

    std::shared_ptr<host::IMapAlgebraOperation> newMapAlgebraOperation() override;
    std::shared_ptr<host::IRasterWorkspaceFactory> newRasterWorkspaceFactory() override;
    // Never fails: a raster that cannot be reached gives an invalid layer.
    std::shared_ptr<host::IRasterLayer> newRasterLayer(std::shared_ptr<host::IRaster> raster) override;
    std::shared_ptr<host::IRasterStretchColorRampRenderer> newStretchColorRampRenderer() override;
    std::shared_ptr<host::IAlgorithmicColorRamp> newAlgorithmicColorRamp() override;

private:
    std::shared_ptr<const hosting::HostSettings> m_settings;
};

} // namespace tavimo::gis

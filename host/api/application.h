#pragma once

#include "host/api/map.h"
#include "host/api/map_algebra.h"
#include "host/api/renderer.h"

#include <memory>
#include <string>

namespace tavimo::host {

// Where the command gets new host objects ("a new operation", "a new renderer").
class IHostFactory : public virtual IHostObject {
public:
    virtual std::shared_ptr<IMapAlgebraOperation> newMapAlgebraOperation() = 0;
    virtual std::shared_ptr<IRasterWorkspaceFactory> newRasterWorkspaceFactory() = 0;
    // A new raster layer showing the raster; its name is set by the caller.
    virtual std::shared_ptr<IRasterLayer> newRasterLayer(std::shared_ptr<IRaster> raster) = 0;
    virtual std::shared_ptr<IRasterStretchColorRampRenderer> newStretchColorRampRenderer() = 0;
    virtual std::shared_ptr<IAlgorithmicColorRamp> newAlgorithmicColorRamp() = 0;
};

// The host's application object: what a command receives as hook in OnCreate.
class IApplication : public virtual IHostObject {
public:
    virtual std::shared_ptr<IDocument> document() const = 0; // the active document
    virtual std::shared_ptr<IHostFactory> factory() const = 0;
    // The host's main window as a QWidget* (or null), so that dialogs can be parented to
    // it. Typed void* so that this boundary depends on no toolkit.
    virtual void* mainWindow() const { return nullptr; }
    // The running host's name as its users know it ("QGIS", "tavimo-map"); empty when
    // the host does not say.
    virtual std::string hostName() const { return {}; }
};

} // namespace tavimo::host

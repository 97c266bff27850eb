#pragma once

#include "host/api/raster.h"
#include "host/api/renderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavimo::host {

class ILayer : public virtual IHostObject {
public:
    virtual std::string name() const = 0; // display name, compared case-sensitively
    virtual void setName(const std::string& name) = 0;
    virtual bool valid() const = 0; // true when the layer's data can be reached
};

// The raster layer test is a view: std::dynamic_pointer_cast<IRasterLayer>(layer).
// Where a layer sits in a host whose map nests layers in groups. Hosts without groups
// leave it out.
class ILayerLocation : public virtual IHostObject {
public:
    // The groups around the layer, outermost first, joined by " / "; empty at the top.
    virtual std::string groupPath() const = 0;
};

// How a raster layer was made from raw sources, in a host that makes criterion layers
// (tavimo-map's "Prepare criterion..."): the criterion's fields as an analysis file states
// them (a JSON object with "raster", "slope" or "distance" and "standardise", its paths
// absolute) and the raster on whose grid the layer lies. Save analysis writes them instead
// of the layer's file, so that the study makes its cells again from the same sources.
// Empty fields: the layer is a raster as it is. Hosts without such layers leave it out.
struct CriterionPreparation {
    std::string fields;
    std::string gridRaster;
};

class IPreparedLayer : public virtual IHostObject {
public:
    virtual CriterionPreparation preparation() const = 0;
};

class IRasterLayer : public virtual ILayer {
public:
    virtual std::shared_ptr<IRaster> raster() const = 0;
    virtual std::shared_ptr<IRasterRenderer> renderer() const = 0;
    virtual void setRenderer(std::shared_ptr<IRasterRenderer> renderer) = 0;
};

class IMap : public virtual IHostObject {
public:
    virtual std::int32_t layerCount() const = 0; // top-level layers
    // 0-based, in the map's layer order (index 0 is the top of the table of contents).
    virtual std::shared_ptr<ILayer> layer(std::int32_t index) const = 0;
    // Lists the layer in the map (at the top, as desktop GIS add new layers).
    virtual void addLayer(std::shared_ptr<ILayer> layer) = 0;
};

class IDocument : public virtual IHostObject {};

// A document viewed as a map document: queryInterface<IMapDocument>(document, ...).
class IMapDocument : public virtual IDocument {
public:
    virtual std::shared_ptr<IMap> focusMap() const = 0; // the map shown now
};

} // namespace tavimo::host

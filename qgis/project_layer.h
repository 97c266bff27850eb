#pragma once

#include "host/api/map.h"

#include <QPointer>

#include <memory>
#include <string>

class QgsMapLayer;
class QgsRasterLayer;

namespace tavimo::qgis {

// A layer of the QGIS project, or a new layer that belongs to no project yet (it is
// then owned here until the map adds it). A project layer can be removed by the user at
// any time: the wrapper then reports itself invalid and its reads fail, never crash.
class ProjectLayer : public virtual host::ILayer, public host::ILayerLocation {
public:
    explicit ProjectLayer(QgsMapLayer* layer);
    explicit ProjectLayer(std::unique_ptr<QgsMapLayer> newLayer);
    ~ProjectLayer() override;

    std::string name() const override;
    void setName(const std::string& name) override;
    bool valid() const override;

    // The Layers panel's groups around the layer when the map listed it.
    std::string groupPath() const override { return m_groupPath; }
    void setGroupPath(std::string path) { m_groupPath = std::move(path); }

    QgsMapLayer* mapLayer() const { return m_layer.data(); }
    // Hands a new layer over to a project; null when the layer is in one already.
    QgsMapLayer* releaseNewLayer() { return m_newLayer.release(); }

protected:
    QgsMapLayer& existingLayer() const;

private:
    std::unique_ptr<QgsMapLayer> m_newLayer;
    QPointer<QgsMapLayer> m_layer;
    std::string m_groupPath;
};

class ProjectRasterLayer : public ProjectLayer, public host::IRasterLayer {
public:
    explicit ProjectRasterLayer(QgsRasterLayer* layer);
    explicit ProjectRasterLayer(std::unique_ptr<QgsRasterLayer> newLayer);

    std::shared_ptr<host::IRaster> raster() const override;
    std::shared_ptr<host::IRasterRenderer> renderer() const override;
    void setRenderer(std::shared_ptr<host::IRasterRenderer> renderer) override;

private:
    QgsRasterLayer& rasterLayer() const;
};

// An entry of the layer tree that holds no data layer: a layer the project no longer
// has while the tree still lists it (invalid).
class TreeEntryLayer : public host::ILayer {
public:
    TreeEntryLayer(std::string name, bool valid) : m_name(std::move(name)), m_valid(valid) {}

    std::string name() const override { return m_name; }
    void setName(const std::string& name) override { m_name = name; }
    bool valid() const override { return m_valid; }

private:
    std::string m_name;
    bool m_valid;
};

} // namespace tavimo::qgis

#pragma once

#include "host/api/map.h"

#include <QPointer>

class QgsProject;

namespace tavimo::qgis {

// The focus map of a QGIS project: the top-level entries of its layer tree, in the order
// the Layers panel shows them (index 0 at the top). Groups are entries of their own;
// the layers inside them are not walked.
class ProjectMap : public host::IMap {
public:
    explicit ProjectMap(QgsProject* project);

    std::int32_t layerCount() const override;
    std::shared_ptr<host::ILayer> layer(std::int32_t index) const override;
    // Adds a new layer to the project and puts it at the top of the layer tree.
    void addLayer(std::shared_ptr<host::ILayer> layer) override;

private:
    QgsProject& project() const;

    QPointer<QgsProject> m_project;
};

// QGIS's current project, viewed as the command's map document.
class ProjectDocument : public host::IMapDocument {
public:
    explicit ProjectDocument(QgsProject* project);

    // Fresh on every call: the map shown now.
    std::shared_ptr<host::IMap> focusMap() const override;

private:
    QPointer<QgsProject> m_project;
};

} // namespace tavimo::qgis

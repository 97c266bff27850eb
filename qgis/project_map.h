#pragma once

#include "host/api/map.h"

#include "qgis/message_sink.h"

#include <QPointer>

#include <memory>

class QgsProject;

namespace tavimo::qgis {

// The focus map of a QGIS project: every layer of its layer tree, those inside groups
// included, in the order the Layers panel shows them (index 0 at the top, drawn last).
// Groups themselves are no layers; each layer knows the path of groups around it.
class ProjectMap : public host::IMap {
public:
    // messages, when given, hears of every layer added (the wizard adds only its results).
    explicit ProjectMap(QgsProject* project, std::shared_ptr<MessageSink> messages = {});

    std::int32_t layerCount() const override;
    std::shared_ptr<host::ILayer> layer(std::int32_t index) const override;
    // Adds a new layer to the project and puts it at the top of the layer tree.
    void addLayer(std::shared_ptr<host::ILayer> layer) override;

private:
    QgsProject& project() const;

    QPointer<QgsProject> m_project;
    std::shared_ptr<MessageSink> m_messages;
};

// QGIS's current project, viewed as the command's map document.
class ProjectDocument : public host::IMapDocument {
public:
    explicit ProjectDocument(QgsProject* project, std::shared_ptr<MessageSink> messages = {});

    // Fresh on every call: the map shown now.
    std::shared_ptr<host::IMap> focusMap() const override;

private:
    QPointer<QgsProject> m_project;
    std::shared_ptr<MessageSink> m_messages;
};

} // namespace tavimo::qgis

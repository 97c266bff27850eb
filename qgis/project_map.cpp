/*
 * Presents the QGIS project as a map with numbered layers. ProjectDocument hands out ProjectMap
 * objects, which read the layer tree anew on each call, so an index holds only until the tree
 * changes. addLayer() moves a new layer from its wrapper into the project and places it at the top
 * of the tree.
 */
#include "qgis/project_map.h"

#include "qgis/project_layer.h"
#include "qgis/result_style.h"

#include <qgslayertree.h>
#include <qgslayertreegroup.h>
#include <qgslayertreelayer.h>
#include <qgsproject.h>
#include <qgsrasterlayer.h>

#include <string>

namespace tavimo::qgis {

ProjectMap::ProjectMap(QgsProject* project, std::shared_ptr<MessageSink> messages)
    : m_project(project),
      m_messages(std::move(messages))
{
}

QgsProject& ProjectMap::project() const
{
    if (!m_project) {
        throw host::HostError("QGIS has no project open");
    }
    return *m_project;
}

namespace {

QList<QgsLayerTreeLayer*> treeLayers(QgsProject& project)
{
    // Includes layers inside nested groups, in the order of the Layers panel.
    return project.layerTreeRoot()->findLayers();
}

std::string groupPathOf(QgsLayerTreeNode* node)
{
    QStringList groups;
    // The root has no parent, so the loop stops before it. A layer in "Results" inside "Study"
    // gives "Study / Results"; one outside any group gives an empty text.
    for (QgsLayerTreeNode* parent = node->parent(); parent && parent->parent(); parent = parent->parent()) {
        groups.prepend(parent->name());
    }
    return groups.join(QStringLiteral(" / ")).toStdString();
}

} // namespace

std::int32_t ProjectMap::layerCount() const
{
    return static_cast<std::int32_t>(treeLayers(project()).size());
}

std::shared_ptr<host::ILayer> ProjectMap::layer(std::int32_t index) const
{
    const QList<QgsLayerTreeLayer*> entries = treeLayers(project());
    if (index < 0 || index >= entries.size()) {
        throw host::HostError("The map has no layer at index " + std::to_string(index) + ": it holds " +
                              std::to_string(entries.size()) + " layers");
    }
    QgsLayerTreeLayer* entry = entries.at(index);
    QgsMapLayer* mapLayer = entry->layer();
    if (!mapLayer) {
        return std::make_shared<TreeEntryLayer>(entry->name().toStdString(), false);
    }
    std::shared_ptr<ProjectLayer> layer;
    if (auto* rasterLayer = qobject_cast<QgsRasterLayer*>(mapLayer)) {
        layer = std::make_shared<ProjectRasterLayer>(rasterLayer);
    } else {
        layer = std::make_shared<ProjectLayer>(mapLayer);
    }
    // A copy made now: moving the layer to another group later does not update it.
    layer->setGroupPath(groupPathOf(entry));
    return layer;
}

// The checks come first because releaseNewLayer() gives up ownership and cannot be undone: a layer
// refused earlier still belongs to its wrapper.
void ProjectMap::addLayer(std::shared_ptr<host::ILayer> layer)
{
    auto projectLayer = host::queryInterface<ProjectLayer>(layer, "a layer made by QGIS");
    QgsProject& target = project();
    QgsMapLayer* mapLayer = projectLayer->mapLayer();
    if (!mapLayer) {
        throw host::HostError("The layer was removed before it could be added to the map");
    }
    if (!mapLayer->isValid()) {
        throw host::HostError("The layer \"" + mapLayer->name().toStdString() +
                              "\" cannot be added to the map: " + mapLayer->error().summary().toStdString());
    }
    if (target.mapLayer(mapLayer->id()) == mapLayer) {
        throw host::HostError("The layer \"" + mapLayer->name().toStdString() + "\" is in the map already");
    }
    const std::string name = mapLayer->name().toStdString();
    // Null means that the wrapper owned nothing. As this project was ruled out above, the layer
    // must live elsewhere.
    QgsMapLayer* newLayer = projectLayer->releaseNewLayer();
    if (!newLayer) {
        throw host::HostError("The layer \"" + name + "\" belongs to another project and cannot be added to this one");
    }
    // Not into the tree yet: QGIS would append it where the user last clicked.
    if (!target.addMapLayer(newLayer, false)) {
        // The wrapper has let go and the project did not take over, so the layer is freed here.
        delete newLayer;
        throw host::HostError("QGIS refused to add the layer \"" + name + "\"");
    }
    // Position 0 puts the layer at the top of the panel, where it is drawn over the others by
    // default.
    target.layerTreeRoot()->insertLayer(0, newLayer);
    if (auto* raster = qobject_cast<QgsRasterLayer*>(newLayer)) {
        keepLegendTitle(*raster); // titled before it joined the tree
    }
    // The message sink is optional; the layer is added either way.
    if (m_messages) {
        m_messages->resultAdded(newLayer->name(), newLayer->source());
    }
}

ProjectDocument::ProjectDocument(QgsProject* project, std::shared_ptr<MessageSink> messages)
    : m_project(project),
      m_messages(std::move(messages))
{
}

std::shared_ptr<host::IMap> ProjectDocument::focusMap() const
{
    if (!m_project) {
        throw host::HostError("QGIS has no project open");
    }
    return std::make_shared<ProjectMap>(m_project.data(), m_messages);
}

} // namespace tavimo::qgis

/*
 * Wraps QGIS map layers in the host interfaces that the rest of the program works with. A wrapper
 * either points at a project's layer or also owns a new one until it is released to a project.
 * Access goes through existingLayer(), which turns a layer deleted in the meantime into a
 * HostError.
 */
#include "qgis/project_layer.h"

#include "qgis/provider_raster.h"
#include "qgis/result_style.h"
#include "qgis/stretch_renderer.h"

#include <qgsrasterlayer.h>
#include <qgsrasterrenderer.h>
#include <qgsrastershader.h>
#include <qgssinglebandpseudocolorrenderer.h>

namespace tavimo::qgis {
namespace {

// Any other renderer QGIS draws a layer with. The command only ever replaces it.
class OtherRenderer : public host::IRasterRenderer {
public:
    // Ignored on purpose: this object only tells callers that some other renderer is in use and
    // has no link to the layer.
    void setRaster(std::shared_ptr<host::IRaster>) override {}
    void update() override {}
};

} // namespace

ProjectLayer::ProjectLayer(QgsMapLayer* layer) : m_layer(layer) {}

// m_layer is set from m_newLayer, so m_newLayer must stay declared first. After releaseNewLayer()
// m_layer still points at the layer.
ProjectLayer::ProjectLayer(std::unique_ptr<QgsMapLayer> newLayer)
    : m_newLayer(std::move(newLayer)),
      m_layer(m_newLayer.get())
{
}

ProjectLayer::~ProjectLayer() = default;

QgsMapLayer& ProjectLayer::existingLayer() const
{
    // The QPointer turns null by itself when QGIS deletes the layer.
    if (!m_layer) {
        throw host::HostError("The layer was removed from the project");
    }
    return *m_layer;
}

std::string ProjectLayer::name() const
{
    return existingLayer().name().toStdString();
}

void ProjectLayer::setName(const std::string& name)
{
    existingLayer().setName(QString::fromStdString(name));
}

bool ProjectLayer::valid() const
{
    return m_layer && m_layer->isValid();
}

ProjectRasterLayer::ProjectRasterLayer(QgsRasterLayer* layer) : ProjectLayer(layer) {}

ProjectRasterLayer::ProjectRasterLayer(std::unique_ptr<QgsRasterLayer> newLayer)
    : ProjectLayer(std::unique_ptr<QgsMapLayer>(newLayer.release()))
{
}

QgsRasterLayer& ProjectRasterLayer::rasterLayer() const
{
    // The cast holds because both constructors accept nothing but a QgsRasterLayer.
    return static_cast<QgsRasterLayer&>(existingLayer());
}

std::shared_ptr<host::IRaster> ProjectRasterLayer::raster() const
{
    return std::make_shared<ProviderRaster>(&rasterLayer());
}

std::shared_ptr<host::IRasterRenderer> ProjectRasterLayer::renderer() const
{
    const auto* pseudoColor = dynamic_cast<const QgsSingleBandPseudoColorRenderer*>(rasterLayer().renderer());
    if (pseudoColor) {
        return PseudoColorStretchRenderer::describing(*pseudoColor);
    }
    return std::make_shared<OtherRenderer>();
}

void ProjectRasterLayer::setRenderer(std::shared_ptr<host::IRasterRenderer> renderer)
{
    auto stretch = host::queryInterface<PseudoColorStretchRenderer>(renderer,
                                                                    "a stretched colour-ramp renderer of QGIS");
    QgsRasterLayer& layer = rasterLayer();
    // The layer takes ownership of the renderer, hence the release().
    layer.setRenderer(stretch->createFor(layer).release());
    // The command draws only its results with this renderer.
    setLegendTitle(layer, suitabilityTitle());
    layer.triggerRepaint();
}

} // namespace tavimo::qgis

/*
 * Finds the value range of a raster's cells, builds the pseudo-colour renderer stretched over it
 * and titles the legend. styleResultLayer() runs the whole chain: cut, renderer, a note of how the
 * range was found, title, repaint. The cut comes from the file through GDAL where possible, else
 * from the layer's provider. The title lives in a custom legend object and, for a layer already in
 * a project, also as a label in the layer tree, so keepLegendTitle() has to run again once a
 * titled layer is added to a project.
 */
#include "qgis/result_style.h"

#include "algebra/cumulative_cut.h"
#include "gdal/gdal_support.h"
#include "host/api/host_error.h"

#include <qgscolorramp.h>
#include <qgscolorrampshader.h>
#include <qgslayertree.h>
#include <qgslayertreemodellegendnode.h>
#include <qgsmaplayerlegend.h>
#include <qgsproject.h>
#include <qgsproviderregistry.h>
#include <qgsrasterdataprovider.h>
#include <qgsrasterlayer.h>
#include <qgsrasterminmaxorigin.h>
#include <qgsrastershader.h>
#include <qgssinglebandpseudocolorrenderer.h>

#include <QCoreApplication>

#include <gdal_priv.h>

#include <memory>
#include <string>

namespace tavimo::qgis {

namespace {

// The ends of the command's result ramp.
const QColor kLowest(255, 0, 0);
const QColor kHighest(0, 255, 0);

// The default raster legend, with its first line (the band's name) replaced by a title.
class TitledRasterLegend final : public QgsDefaultRasterLayerLegend {
public:
    TitledRasterLegend(QgsRasterLayer* layer, QString title)
        : QgsDefaultRasterLayerLegend(layer),
          m_title(std::move(title))
    {
    }

    QList<QgsLayerTreeModelLegendNode*> createLayerTreeModelLegendNodes(QgsLayerTreeLayer* nodeLayer) override
    {
        QList<QgsLayerTreeModelLegendNode*> nodes = QgsDefaultRasterLayerLegend::createLayerTreeModelLegendNodes(
            nodeLayer);
        // takeFirst() takes the node off the list without freeing it, hence the delete. A first
        // node of another kind is kept and the title goes above it: band name, ramp becomes title,
        // ramp.
        if (!nodes.isEmpty() && dynamic_cast<QgsSimpleLegendNode*>(nodes.front()) != nullptr) {
            delete nodes.takeFirst();
        }
        nodes.prepend(new QgsSimpleLegendNode(nodeLayer, m_title));
        return nodes;
    }

    const QString& title() const { return m_title; }

private:
    QString m_title;
};

// Tells two empty outcomes apart: nullopt means the file cannot be read this way and the caller
// should ask QGIS, while (0, 0) means it was read and holds no data, so asking again is pointless.
// A failure while computing the cut is thrown on as HostError and does not fall back.
std::optional<std::pair<double, double>> cutFromFile(QgsRasterLayer& layer, int band)
{
    QgsRasterDataProvider* provider = layer.dataProvider();
    if (provider->name() != QLatin1String("gdal")) {
        return std::nullopt;
    }
    // A GDAL layer source can carry more than a path, such as open options, so the path is decoded
    // from it.
    const QString path =
        QgsProviderRegistry::instance()->decodeUri(QStringLiteral("gdal"), layer.source()).value("path").toString();
    // Declared before the dataset so that it is destroyed after it and still in force while the
    // dataset closes.
    const gdal::QuietGdalErrors quiet;
    const gdal::DatasetHandle dataset(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    GDALRasterBand* cells = dataset ? dataset->GetRasterBand(band) : nullptr;
    if (cells == nullptr) {
        return std::nullopt;
    }
    try {
        const auto cut = algebra::cumulativeCut(*cells);
        return cut ? std::pair{cut->minimum, cut->maximum} : std::pair{0.0, 0.0};
    } catch (const algebra::EngineError& failure) {
        throw host::HostError(failure.what());
    }
}

} // namespace

std::pair<double, double> cumulativeCutOf(QgsRasterLayer& layer, int band)
{
    QgsRasterDataProvider* provider = layer.dataProvider();
    if (!provider) {
        throw host::HostError("The layer \"" + layer.name().toStdString() + "\" has no data to draw");
    }
    if (band < 1 || band > provider->bandCount()) {
        throw host::HostError("The raster of layer \"" + layer.name().toStdString() + "\" has no band " +
                              std::to_string(band - 1));
    }
    if (const auto cut = cutFromFile(layer, band)) {
        return *cut;
    }
    double low = 0;
    double high = 0;
    // The empty rectangle and the sample size 0 ask for the whole raster and all its cells, which
    // is what markCumulativeCut() later states.
    provider->cumulativeCut(band, algebra::kCutLowFraction, algebra::kCutHighFraction, low, high, QgsRectangle(), 0);
    // Written as a negation so that NaN limits end up here too: a comparison with NaN is false.
    if (!(low <= high)) {
        return {0.0, 0.0}; // no cell holds data: any stretch draws nothing
    }
    return {low, high};
}

// Records the origin and computes nothing. Limits, extent and accuracy must stay in step with
// cumulativeCutOf(), or Layer Properties would describe another range than the one drawn.
void markCumulativeCut(QgsRasterRenderer& renderer)
{
    QgsRasterMinMaxOrigin origin;
    origin.setLimits(QgsRasterMinMaxOrigin::CumulativeCut);
    origin.setCumulativeCutLower(algebra::kCutLowFraction);
    origin.setCumulativeCutUpper(algebra::kCutHighFraction);
    origin.setExtent(QgsRasterMinMaxOrigin::WholeRaster);
    origin.setStatAccuracy(QgsRasterMinMaxOrigin::Exact);
    renderer.setMinMaxOrigin(origin);
}

void setLegendTitle(QgsRasterLayer& layer, const QString& title)
{
    // The layer takes ownership of the legend.
    layer.setLegend(new TitledRasterLegend(&layer, title));
    keepLegendTitle(layer);
}

void keepLegendTitle(QgsRasterLayer& layer)
{
    const auto* titled = dynamic_cast<const TitledRasterLegend*>(layer.legend());
    QgsProject* project = layer.project();
    if (titled == nullptr || project == nullptr) {
        return;
    }
    // A layer can stand in the tree more than once, so the search goes on after a match. Index 0
    // is the place of the title line.
    for (QgsLayerTreeLayer* entry : project->layerTreeRoot()->findLayers()) {
        if (entry->layerId() == layer.id()) {
            QgsMapLayerLegendUtils::setLegendNodeUserLabel(entry, 0, titled->title());
        }
    }
}

QString suitabilityTitle()
{
    return QCoreApplication::translate("tavimo::qgis", "Suitability");
}

// The raw pointers are handed on, not leaked: the ramp belongs to the ramp shader, that to the
// raster shader, and that to the renderer.
std::unique_ptr<QgsSingleBandPseudoColorRenderer>
stretchedRenderer(QgsRasterLayer& layer, int band, std::pair<double, double> range, std::pair<QColor, QColor> ends)
{
    const auto [minimum, maximum] = range;
    auto* rampShader = new QgsColorRampShader(minimum, maximum, new QgsGradientColorRamp(ends.first, ends.second),
                                              QgsColorRampShader::Interpolated, QgsColorRampShader::Continuous);
    // Fills the shader's colour entries from its ramp and range, so both have to be set before
    // this call.
    rampShader->classifyColorRamp(band, QgsRectangle(), layer.dataProvider());
    auto* shader = new QgsRasterShader(minimum, maximum);
    shader->setRasterShaderFunction(rampShader);
    auto renderer = std::make_unique<QgsSingleBandPseudoColorRenderer>(layer.dataProvider(), band, shader);
    // The renderer keeps its own copy of the range, which PseudoColorStretchRenderer::describing()
    // reads back.
    renderer->setClassificationMin(minimum);
    renderer->setClassificationMax(maximum);
    return renderer;
}

void styleResultLayer(QgsRasterLayer& layer)
{
    // The cut is the step that can throw, and it comes before the layer is touched, so a failure
    // leaves the old style in place.
    auto renderer = stretchedRenderer(layer, 1, cumulativeCutOf(layer, 1), {kLowest, kHighest});
    markCumulativeCut(*renderer);
    layer.setRenderer(renderer.release());
    setLegendTitle(layer, suitabilityTitle());
    layer.triggerRepaint();
}

} // namespace tavimo::qgis

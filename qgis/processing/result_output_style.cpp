/*
 * Gives the layers an algorithm writes their look once Processing has loaded them. Each public
 * function hangs a post-processor on the details of a layer that is queued for loading; Processing
 * calls it later with the loaded layer. The layer must therefore be queued in the context before
 * the function is called, or nothing happens.
 */
#include "qgis/processing/result_output_style.h"

#include "qgis/result_style.h"

#include <qgsprocessingcontext.h>
#include <qgsprocessingfeedback.h>
#include <qgspalettedrasterrenderer.h>
#include <qgsrasterdataprovider.h>
#include <qgsfillsymbol.h>
#include <qgsrasterlayer.h>
#include <qgssinglesymbolrenderer.h>
#include <qgsvectorlayer.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {

namespace {

class ResultLayerStyle final : public QgsProcessingLayerPostProcessorInterface {
public:
    void postProcessLayer(QgsMapLayer* layer, QgsProcessingContext&, QgsProcessingFeedback* feedback) override
    {
        auto* raster = qobject_cast<QgsRasterLayer*>(layer);
        if (raster == nullptr || !raster->isValid()) {
            return;
        }
        // A failure in styling is reported and not passed on, since the output itself is already
        // written.
        try {
            styleResultLayer(*raster);
        } catch (const std::exception& failure) {
            // The layer is loaded all the same, in QGIS's default style.
            if (feedback != nullptr) {
                feedback->reportError(QString::fromStdString(failure.what()));
            }
        }
    }
};

// The values the class raster keeps beside its classes (suitability_classes.h).
constexpr int kExcludedValue = 254;

class ClassLayerStyle final : public QgsProcessingLayerPostProcessorInterface {
public:
    // Keeps its own copy of the labels, because the layer is loaded after the algorithm's call has
    // ended.
    explicit ClassLayerStyle(QStringList labels) : m_labels(std::move(labels)) {}

    void postProcessLayer(QgsMapLayer* layer, QgsProcessingContext&, QgsProcessingFeedback*) override
    {
        auto* raster = qobject_cast<QgsRasterLayer*>(layer);
        if (raster == nullptr || !raster->isValid()) {
            return;
        }
        // The colours come from band 1's own table, so the legend repeats what the file holds;
        // only the labels are set here.
        QgsPalettedRasterRenderer::ClassData classes = QgsPalettedRasterRenderer::colorTableToClassData(
            raster->dataProvider()->colorTable(1));
        QgsPalettedRasterRenderer::ClassData shown;
        for (QgsPalettedRasterRenderer::Class& entry : classes) {
            const int value = static_cast<int>(entry.value);
            // Classes count from 1 and the list from 0: with 3 labels, values 1 to 3 take labels 0
            // to 2, 254 becomes "Excluded" and other entries are dropped. This test comes first,
            // so the labels must number fewer than 254.
            if (value >= 1 && value <= m_labels.size()) {
                entry.label = m_labels.at(value - 1);
                shown << entry;
            } else if (value == kExcludedValue) {
                entry.label = QCoreApplication::translate("tavimo::processing", "Excluded");
                shown << entry;
            }
        }
        if (shown.isEmpty()) {
            return; // not a class raster of ours: QGIS's own style stays
        }
        // The layer takes ownership of the renderer.
        raster->setRenderer(new QgsPalettedRasterRenderer(raster->dataProvider(), 1, shown));
    }

private:
    QStringList m_labels;
};

class SitesLayerStyle final : public QgsProcessingLayerPostProcessorInterface {
public:
    void postProcessLayer(QgsMapLayer* layer, QgsProcessingContext&, QgsProcessingFeedback*) override
    {
        auto* sites = qobject_cast<QgsVectorLayer*>(layer);
        if (sites == nullptr || !sites->isValid()) {
            return;
        }
        // Style "no" leaves the polygon's inside undrawn; only the outline is painted.
        QgsFillSymbol* outline = QgsFillSymbol::createSimple(
            {{QStringLiteral("style"), QStringLiteral("no")},
             {QStringLiteral("outline_color"), QStringLiteral("#1f3a93")},
             {QStringLiteral("outline_width"), QStringLiteral("0.6")}});
        // The renderer owns the symbol and the layer owns the renderer, so neither is deleted
        // here.
        sites->setRenderer(new QgsSingleSymbolRenderer(outline));
    }
};

} // namespace

void styleSitesWhenLoaded(QgsProcessingContext& context, const QString& destination)
{
    // A destination the user chose not to open has no details to attach a style to.
    if (context.willLoadLayerOnCompletion(destination)) {
        context.layerToLoadOnCompletionDetails(destination).setPostProcessor(new SitesLayerStyle);
    }
}

void styleClassesWhenLoaded(QgsProcessingContext& context, const QString& path, const QStringList& labels)
{
    if (context.willLoadLayerOnCompletion(path)) {
        context.layerToLoadOnCompletionDetails(path).setPostProcessor(new ClassLayerStyle(labels));
    }
}

void styleResultWhenLoaded(QgsProcessingContext& context, const QString& path)
{
    if (context.willLoadLayerOnCompletion(path)) {
        context.layerToLoadOnCompletionDetails(path).setPostProcessor(new ResultLayerStyle);
    }
}

} // namespace tavimo::qgis::processing

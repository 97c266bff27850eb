#include "qgis/processing/result_output_style.h"

#include "qgis/result_style.h"

#include <qgsprocessingcontext.h>
#include <qgsprocessingfeedback.h>
#include <qgsrasterlayer.h>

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

} // namespace

void styleResultWhenLoaded(QgsProcessingContext& context, const QString& path)
{
    if (context.willLoadLayerOnCompletion(path)) {
        context.layerToLoadOnCompletionDetails(path).setPostProcessor(new ResultLayerStyle);
    }
}

} // namespace tavimo::qgis::processing

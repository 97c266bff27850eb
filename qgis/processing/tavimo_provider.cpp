/*
 * Offers six algorithms to the Processing Toolbox under one provider and answers the framework's
 * questions about its names, icon and raster extensions. Processing calls loadAlgorithms()
 * whenever it loads or refreshes the provider, and the on/off setting is read again there through
 * isActive().
 */
#include "qgis/processing/tavimo_provider.h"

#include "qgis/processing/algorithm_texts.h"
#include "qgis/processing/classify_algorithm.h"
#include "qgis/processing/provider_settings.h"
#include "qgis/processing/run_analysis_algorithm.h"
#include "qgis/processing/sensitivity_algorithm.h"
#include "qgis/processing/standardise_algorithm.h"
#include "qgis/processing/weighted_overlay_algorithm.h"
#include "qgis/processing/weights_algorithm.h"

#include <QCoreApplication>

namespace tavimo::qgis::processing {

QString TavimoProvider::id() const
{
    // Processing builds algorithm ids from this and each algorithm's name(), as in
    // "tavimo:ahpweights", so changing it breaks saved models and scripts that use those ids.
    return QStringLiteral("tavimo");
}

QString TavimoProvider::name() const
{
    return QStringLiteral("tavimo");
}

QString TavimoProvider::longName() const
{
    return QCoreApplication::translate("tavimo::processing", "tavimo: AHP criteria weighting and weighted overlay");
}

QString TavimoProvider::helpId() const
{
    return QStringLiteral("tavimo");
}

QIcon TavimoProvider::icon() const
{
    return tavimoIcon();
}

QString TavimoProvider::svgIconPath() const
{
    return tavimoIconPath();
}

QStringList TavimoProvider::supportedOutputRasterLayerExtensions() const
{
    return {QStringLiteral("tif"), QStringLiteral("tiff")};
}

bool TavimoProvider::isActive() const
{
    return providerActive();
}

void TavimoProvider::loadAlgorithms()
{
    // Switched off, it offers nothing: Processing's options reload every provider on OK.
    if (!isActive()) {
        return;
    }
    // addAlgorithm() takes ownership, so nothing is deleted here. It turns down an algorithm whose
    // name() is already registered with this provider, so the names must stay distinct.
    addAlgorithm(new WeightsAlgorithm());
    addAlgorithm(new WeightedOverlayAlgorithm());
    addAlgorithm(new RunAnalysisAlgorithm());
    addAlgorithm(new SensitivityAlgorithm());
    addAlgorithm(new StandardiseAlgorithm());
    addAlgorithm(new ClassifySuitabilityAlgorithm());
}

} // namespace tavimo::qgis::processing

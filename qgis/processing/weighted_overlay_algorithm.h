#pragma once

#include "qgis/processing/analysis_execution.h"
#include "qgis/processing/tavimo_algorithm.h"

#include <string>
#include <vector>

namespace tavimo::qgis::processing {

// AHP weighted overlay: the weighted sum of 2 to 20 criteria rasters, weighted by the AHP
// weights of pairwise judgements, into a Float32 raster, with the wizard's report if asked.
// The sensitivity algorithm builds on it.
class WeightedOverlayAlgorithm : public TavimoAlgorithm {
public:
    QString name() const override;
    QString displayName() const override;
    QStringList tags() const override;
    // The Toolbox's tooltip: one line.
    QString shortDescription() const override;
    QString shortHelpString() const override;
    QgsProcessingAlgorithm* createInstance() const override;
    // A criteria layer that cannot be found is named, where QGIS would only say "Incorrect
    // parameter value".
    bool checkParameterValues(const QVariantMap& parameters, QgsProcessingContext& context,
                              QString* message = nullptr) const override;

protected:
    QString helpSection() const override;
    void initAlgorithm(const QVariantMap& configuration) override;
    QVariantMap processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                 QgsProcessingFeedback* feedback) override;

    // The analysis the parameters describe, its result and report going to their
    // destinations; layerNames receives the criteria's QGIS layer names.
    analysis::Analysis overlayAnalysis(const QVariantMap& parameters, QgsProcessingContext& context,
                                       std::vector<std::string>& layerNames) const;
    // The combination method is offered (COMBINE, OWA_ALPHA, OWA_ORNESS).
    virtual bool offersCombinationMethods() const { return true; }
    // The exclusions and the combination method of the parameters, read as the analysis
    // file's "constraints" and "combine"; a refusal names the parameter.
    void addDecisions(analysis::Analysis& analysis, const QVariantMap& parameters, QgsProcessingContext& context) const;

    // The outputs every overlay gives: the result, λmax, CR, the summary and the report.
    static QVariantMap overlayOutputs(const analysis::Analysis& analysis, const ExecutedAnalysis& executed);
};

} // namespace tavimo::qgis::processing

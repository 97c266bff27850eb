#pragma once

#include "qgis/processing/tavimo_algorithm.h"

namespace tavimo::qgis::processing {

// Classify suitability: a suitability map (the weighted overlay's result, or any Float32
// map) into classes by given breaks, equal intervals, quantiles or natural breaks, with
// the cells of exclusions told apart from those without a value; the area of each class as a
// table, and the candidate sites (the connected regions of a class or above a score, of a
// least area) as polygons. The parameters become the analysis file's "constraints",
// "classes" and "sites", read by its reader, and the work is the study's own decision steps,
// so the outputs are those `tavimo run` gives for the same study.
class ClassifySuitabilityAlgorithm : public TavimoAlgorithm {
public:
    QString name() const override;
    QString displayName() const override;
    QStringList tags() const override;
    QString shortDescription() const override;
    QString shortHelpString() const override;
    QgsProcessingAlgorithm* createInstance() const override;

protected:
    QString helpSection() const override;
    void initAlgorithm(const QVariantMap& configuration) override;
    QVariantMap processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                 QgsProcessingFeedback* feedback) override;
};

} // namespace tavimo::qgis::processing

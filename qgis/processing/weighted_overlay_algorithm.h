#pragma once

#include "qgis/processing/tavimo_algorithm.h"

namespace tavimo::qgis::processing {

// AHP weighted overlay: the weighted sum of 2 to 20 criteria rasters, weighted by the AHP
// weights of pairwise judgements, into a Float32 raster, with the wizard's report if asked.
class WeightedOverlayAlgorithm : public TavimoAlgorithm {
public:
    QString name() const override;
    QString displayName() const override;
    QStringList tags() const override;
    QString shortHelpString() const override;
    QgsProcessingAlgorithm* createInstance() const override;

protected:
    QString helpSection() const override;
    void initAlgorithm(const QVariantMap& configuration) override;
    QVariantMap processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                 QgsProcessingFeedback* feedback) override;
};

} // namespace tavimo::qgis::processing

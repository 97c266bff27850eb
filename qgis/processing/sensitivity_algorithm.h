#pragma once

#include "qgis/processing/weighted_overlay_algorithm.h"

namespace tavimo::qgis::processing {

// AHP sensitivity: the weighted overlay, and how far its result could move if each judgement
// were a few steps different on Saaty's scale: the result's standard deviation over the weight
// samples, the criterion each cell is most sensitive to, and, given a threshold, the share of
// the samples above it; in one pass over the criteria, as `tavimo run`'s sensitivity block.
class SensitivityAlgorithm : public WeightedOverlayAlgorithm {
public:
    QString name() const override;
    QString displayName() const override;
    QStringList tags() const override;
    // The Toolbox's tooltip: one line.
    QString shortDescription() const override;
    QString shortHelpString() const override;
    QgsProcessingAlgorithm* createInstance() const override;

protected:
    QString helpSection() const override;
    void initAlgorithm(const QVariantMap& configuration) override;
    // Its maps describe the weighted sum only (the exact spread holds for it alone).
    bool offersCombinationMethods() const override { return false; }
    QVariantMap processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                 QgsProcessingFeedback* feedback) override;
};

} // namespace tavimo::qgis::processing

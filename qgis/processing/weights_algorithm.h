#pragma once

#include "qgis/processing/tavimo_algorithm.h"

namespace tavimo::qgis::processing {

// AHP weights: pairwise judgements (a table or a preference matrix file) give each
// criterion's weight, λmax and the consistency ratio, as numbers and as a table layer.
class WeightsAlgorithm : public TavimoAlgorithm {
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
    QVariantMap processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                 QgsProcessingFeedback* feedback) override;
};

} // namespace tavimo::qgis::processing

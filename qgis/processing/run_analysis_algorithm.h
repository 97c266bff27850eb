#pragma once

#include "qgis/processing/tavimo_algorithm.h"

namespace tavimo::qgis::processing {

// Run analysis file: a whole analysis from one file, as `tavimo run` runs it; the outputs
// go where the file's "output" fields say.
class RunAnalysisAlgorithm : public TavimoAlgorithm {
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

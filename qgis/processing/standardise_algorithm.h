#pragma once

#include "qgis/processing/tavimo_algorithm.h"

namespace tavimo::qgis::processing {

// Standardise raster: one raster's raw values (metres, degrees, land-use codes) turned into
// scores by a fuzzy membership with control points, a piecewise-linear curve or a
// reclassification table, into a Float32 raster. The parameters become the analysis file's
// "standardise" and are read by its reader, so a refusal names the field as `tavimo run`
// would; the scores are the map algebra expression a study fuses into its weighted sum.
class StandardiseAlgorithm : public TavimoAlgorithm {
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

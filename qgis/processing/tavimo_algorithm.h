#pragma once

#include "qgis/processing/analysis_parameters.h"

#include <qgsprocessingalgorithm.h>

namespace tavimo::qgis::processing {

// What every tavimo algorithm shares: the icon, the help page at the algorithm's own
// section, the three ways of giving judgements and the result raster's format.
class TavimoAlgorithm : public QgsProcessingAlgorithm {
public:
    QString helpUrl() const override;
    QIcon icon() const override;
    QString svgIconPath() const override;

protected:
    // The algorithm's section of the user guide.
    virtual QString helpSection() const = 0;

    // JUDGEMENTS (a table of pairs), MATRIX_FILE and ANALYSIS, all optional: exactly one is
    // given, which buildAnalysis() checks.
    void addJudgementParameters();
    JudgementSource judgementSource(const QVariantMap& parameters, QgsProcessingContext& context) const;

    // CREATE_OPTIONS, COG and OVERVIEWS (advanced): how a result raster is stored.
    void addOutputFormatParameters();
    // outputFormat() of those parameters, its refusals as QgsProcessingException.
    algebra::OutputFormat outputFormatOf(const QVariantMap& parameters, QgsProcessingContext& context) const;

    // buildAnalysis(), its refusals as QgsProcessingException.
    analysis::Analysis analysisOf(const CriteriaSource& criteria, const JudgementSource& judgements) const;
};

} // namespace tavimo::qgis::processing

#include "qgis/processing/tavimo_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "qgis/processing/algorithm_texts.h"

#include <qgsexception.h>
#include <qgsprocessingparameters.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {

QString TavimoAlgorithm::helpUrl() const
{
    return algorithmHelpUrl(helpSection());
}

QIcon TavimoAlgorithm::icon() const
{
    return tavimoIcon();
}

QString TavimoAlgorithm::svgIconPath() const
{
    return tavimoIconPath();
}

void TavimoAlgorithm::addJudgementParameters()
{
    addParameter(withHelp(new QgsProcessingParameterMatrix(
        QStringLiteral("JUDGEMENTS"), QCoreApplication::translate("tavimo::processing", "Judgements"), 1, false,
        judgementTableHeaders(), QVariant(), true)));
    addParameter(withHelp(new QgsProcessingParameterFile(
        QStringLiteral("MATRIX_FILE"), QCoreApplication::translate("tavimo::processing", "Preference matrix file"),
        QgsProcessingParameterFile::File, QString(), QVariant(), true,
        QCoreApplication::translate("tavimo::processing", "Text files (*.txt *.csv);;All files (*)"))));
    addParameter(withHelp(new QgsProcessingParameterFile(
        QStringLiteral("ANALYSIS"), QCoreApplication::translate("tavimo::processing", "Analysis file"),
        QgsProcessingParameterFile::File, QStringLiteral("json"), QVariant(), true)));
}

JudgementSource TavimoAlgorithm::judgementSource(const QVariantMap& parameters, QgsProcessingContext& context) const
{
    JudgementSource judgements;
    judgements.pairsTable = parameterAsMatrix(parameters, QStringLiteral("JUDGEMENTS"), context);
    judgements.matrixFile = parameterAsFile(parameters, QStringLiteral("MATRIX_FILE"), context);
    judgements.analysisFile = parameterAsFile(parameters, QStringLiteral("ANALYSIS"), context);
    return judgements;
}

analysis::Analysis TavimoAlgorithm::analysisOf(const CriteriaSource& criteria, const JudgementSource& judgements) const
{
    try {
        return buildAnalysis(criteria, judgements, displayName().toStdString());
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    }
}

} // namespace tavimo::qgis::processing

/*
 * Gives the concrete algorithms their common identity and two groups of parameters. Each group
 * comes as a pair: one method declares it during initAlgorithm() and another reads it back by the
 * same names during the run, so an algorithm that uses the reader must also have called the
 * declaring method. The helpers that build an analysis or an output format turn AnalysisError into
 * QgsProcessingException, so callers have one exception type to expect from those refusals.
 */
#include "qgis/processing/tavimo_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "qgis/processing/algorithm_texts.h"

#include <qgsexception.h>
#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <memory>

namespace tavimo::qgis::processing {

// The base builds the address and the derived class supplies only its section through
// helpSection().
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

// Every one of the three is optional, because a parameter definition cannot express "exactly one
// of these"; that rule is checked later, when the analysis is built.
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

// Only collects the values under the names declared above. It does not check how many sources were
// filled in.
JudgementSource TavimoAlgorithm::judgementSource(const QVariantMap& parameters, QgsProcessingContext& context) const
{
    JudgementSource judgements;
    judgements.pairsTable = parameterAsMatrix(parameters, QStringLiteral("JUDGEMENTS"), context);
    judgements.matrixFile = parameterAsFile(parameters, QStringLiteral("MATRIX_FILE"), context);
    judgements.analysisFile = parameterAsFile(parameters, QStringLiteral("ANALYSIS"), context);
    return judgements;
}

void TavimoAlgorithm::addOutputFormatParameters()
{
    // Held in a unique_ptr while metadata and flags are set, since the definition has to be
    // complete before it is handed over; release() then passes ownership on.
    auto options = std::make_unique<QgsProcessingParameterString>(
        QStringLiteral("CREATE_OPTIONS"), QCoreApplication::translate("tavimo::processing", "Creation options"),
        QVariant(), false, true);
    // Asks the dialog for QGIS's raster creation options widget in place of a plain text box. The
    // value remains a string, so scripts can pass one directly.
    options->setMetadata({{QStringLiteral("widget_wrapper"),
                           QVariantMap{{QStringLiteral("widget_type"), QStringLiteral("rasteroptions")}}}});
    // Adds the advanced flag to those already set. Assigning it alone would clear the optional
    // flag, and an empty text would no longer be accepted.
    options->setFlags(options->flags() | QgsProcessingParameterDefinition::FlagAdvanced);
    addParameter(withHelp(options.release()));
    auto cog = std::make_unique<QgsProcessingParameterBoolean>(
        QStringLiteral("COG"), QCoreApplication::translate("tavimo::processing", "Cloud-optimised GeoTIFF"), false);
    cog->setFlags(cog->flags() | QgsProcessingParameterDefinition::FlagAdvanced);
    addParameter(withHelp(cog.release()));
    // On by default, unlike COG, so a run with untouched settings asks for overviews in an
    // ordinary GeoTIFF.
    auto overviews = std::make_unique<QgsProcessingParameterBoolean>(
        QStringLiteral("OVERVIEWS"), QCoreApplication::translate("tavimo::processing", "Build internal overviews"),
        true);
    overviews->setFlags(overviews->flags() | QgsProcessingParameterDefinition::FlagAdvanced);
    addParameter(withHelp(overviews.release()));
}

algebra::OutputFormat TavimoAlgorithm::outputFormatOf(const QVariantMap& parameters,
                                                      QgsProcessingContext& context) const
{
    try {
        // The display name is passed along for the refusal's text, so the catch below can forward
        // the message unchanged.
        return outputFormat(parameterAsString(parameters, QStringLiteral("CREATE_OPTIONS"), context),
                            parameterAsBoolean(parameters, QStringLiteral("COG"), context),
                            parameterAsBoolean(parameters, QStringLiteral("OVERVIEWS"), context),
                            displayName().toStdString());
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    }
}

// Algorithms call this and not buildAnalysis() directly, so that a refusal reaches the user as a
// Processing error with its message intact.
analysis::Analysis TavimoAlgorithm::analysisOf(const CriteriaSource& criteria, const JudgementSource& judgements) const
{
    try {
        return buildAnalysis(criteria, judgements, displayName().toStdString());
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    }
}

} // namespace tavimo::qgis::processing

/*
 * Turns one raster into scores by way of the analysis file's own language: the dialog's values
 * become a "standardise" JSON text, the study reader parses and checks it, and the parsed scoring
 * becomes a map algebra expression that the engine runs over the input. Rules about which values
 * fit together are therefore left to the reader and not tested here. Parsing comes before the
 * input layer and the output path are looked at, so a wrong setting is refused before any raster
 * work. Errors of the reader and the engine are rethrown as QgsProcessingException, the type
 * Processing reports to the user. The expression is returned next to the raster.
 */
#include "qgis/processing/standardise_algorithm.h"

#include "qgis/processing/analysis_parameters.h"
#include "qgis/processing/criterion_layer.h"
#include "qgis/processing/feedback_progress.h"
#include "qgis/processing/output_path.h"
#include "qgis/processing/parameter_help.h"
#include "qgis/processing/standardise_parameters.h"
#include "study/analysis_file.h"
#include "algebra/engine.h"

#include <qgsexception.h>
#include <qgsprocessingfeedback.h>
#include <qgsprocessingoutputs.h>
#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <optional>

namespace tavimo::qgis::processing {
namespace {

// The other parameter names are written out as literals, once in initAlgorithm() and once in
// processAlgorithm(); the two spellings must stay the same.
const QString kInput = QStringLiteral("INPUT");
const QString kMethod = QStringLiteral("METHOD");
const QString kOutput = QStringLiteral("OUTPUT");

// A decimal parameter that may stay empty: the invalid QVariant is "no default" and the final true
// makes it optional. The caller gets a bare pointer and has to pass it on to addParameter(), which
// takes ownership.
QgsProcessingParameterNumber* optionalNumberParameter(const char* name, const QString& description)
{
    return new QgsProcessingParameterNumber(QLatin1String(name), description, QgsProcessingParameterNumber::Double,
                                            QVariant(), true);
}

} // namespace

QString StandardiseAlgorithm::name() const
{
    return QStringLiteral("standardise");
}

QString StandardiseAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "Standardise raster");
}

// The translated text is split at its commas without trimming, so translators must keep the
// separators bare.
QStringList StandardiseAlgorithm::tags() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "standardise,standardize,fuzzy,membership,sigmoidal,j-shaped,piecewise,"
                                       "reclass,reclassify,score,criterion,mcda,raster")
        .split(QLatin1Char(','));
}

QString StandardiseAlgorithm::shortDescription() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "A raster's raw values turned into scores: fuzzy, piecewise or a table");
}

QString StandardiseAlgorithm::shortHelpString() const
{
    return QCoreApplication::translate(
        "tavimo::processing",
        "Turns the raw values of one raster (band 1: metres, degrees, land-use codes) into scores that can be "
        "weighted and added, as a criterion's \"standardise\" in an analysis file does.\n\n"
        "Fuzzy linear, sigmoidal or J-shaped: a membership from 0 to 1 that rises from a to b, is 1 from b to c "
        "and falls from c to d; give a and b, c and d, or all four. The optional range maps 0 to 1 onto another "
        "scale, such as 1 to 5.\n\n"
        "Piecewise: points of value and score, joined by straight lines and held flat beyond the first and "
        "the last.\n\n"
        "Reclass: rows of a value and its score, or of a range from (inclusive) to (exclusive) with either end "
        "left empty; the first row that matches gives the score. Values no row matches become no-data, or the "
        "score given as Other.\n\n"
        "The result is a Float32 GeoTIFF on the input's grid, no-data wherever the input is. A refusal names "
        "the field of the analysis file's \"standardise\" that the parameter stands for.");
}

QString StandardiseAlgorithm::helpSection() const
{
    return QStringLiteral("processing-standardise");
}

// A fresh object with no state carried over; Processing takes ownership of it and runs the
// algorithm on such instances.
QgsProcessingAlgorithm* StandardiseAlgorithm::createInstance() const
{
    return new StandardiseAlgorithm();
}

// The settings of all methods are declared side by side and left optional, since which of them are
// needed depends on METHOD. Making one required here would block the methods that do not use it.
void StandardiseAlgorithm::initAlgorithm(const QVariantMap&)
{
    addParameter(withHelp(new QgsProcessingParameterRasterLayer(
        kInput, QCoreApplication::translate("tavimo::processing", "Raster of raw values"))));
    // The chosen index is cast straight to StandardiseMethod, so this list must keep the order of
    // that enum: index 3 is "Piecewise" here and StandardiseMethod::Piecewise there. A single
    // choice, with the first entry as default.
    addParameter(
        withHelp(new QgsProcessingParameterEnum(kMethod, QCoreApplication::translate("tavimo::processing", "Method"),
                                                {QCoreApplication::translate("tavimo::processing", "Fuzzy linear"),
                                                 QCoreApplication::translate("tavimo::processing", "Fuzzy sigmoidal"),
                                                 QCoreApplication::translate("tavimo::processing", "Fuzzy J-shaped"),
                                                 QCoreApplication::translate("tavimo::processing", "Piecewise"),
                                                 QCoreApplication::translate("tavimo::processing", "Reclass")},
                                                false, 0)));
    addParameter(withHelp(
        optionalNumberParameter("RISING_A", QCoreApplication::translate("tavimo::processing", "Rising from (a)"))));
    addParameter(withHelp(
        optionalNumberParameter("RISING_B", QCoreApplication::translate("tavimo::processing", "Rising to (b)"))));
    addParameter(withHelp(
        optionalNumberParameter("FALLING_C", QCoreApplication::translate("tavimo::processing", "Falling from (c)"))));
    addParameter(withHelp(
        optionalNumberParameter("FALLING_D", QCoreApplication::translate("tavimo::processing", "Falling to (d)"))));
    // The two ends are separate optional numbers, so a user can fill in just one. That is passed
    // on as a pair with a null end for the reader to judge.
    addParameter(withHelp(optionalNumberParameter(
        "RANGE_LOW", QCoreApplication::translate("tavimo::processing", "Score of membership 0"))));
    addParameter(withHelp(optionalNumberParameter(
        "RANGE_HIGH", QCoreApplication::translate("tavimo::processing", "Score of membership 1"))));
    // Starts with one row and lets the user add more. Processing hands the cells back as one flat
    // list, so the number of headers fixes how the list is cut into rows again.
    addParameter(withHelp(new QgsProcessingParameterMatrix(
        QStringLiteral("POINTS"), QCoreApplication::translate("tavimo::processing", "Piecewise points"), 1, false,
        piecewiseHeaders(), QVariant(), true)));
    // Four columns, flattened in the same way; reclassOf() relies on their order.
    addParameter(withHelp(new QgsProcessingParameterMatrix(
        QStringLiteral("TABLE"), QCoreApplication::translate("tavimo::processing", "Reclassification table"), 1, false,
        reclassTableHeaders(), QVariant(), true)));
    // Text and not a number, because the field takes either a word such as "nodata" or a score.
    // Left empty, it is omitted from the JSON altogether.
    addParameter(withHelp(new QgsProcessingParameterString(
        QStringLiteral("OTHER"), QCoreApplication::translate("tavimo::processing", "Other values"),
        QStringLiteral("nodata"), false, true)));
    // Declares the shared storage settings that outputFormatOf() reads back below; without this
    // call those keys would not exist for this algorithm.
    addOutputFormatParameters();
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kOutput, QCoreApplication::translate("tavimo::processing", "Scores"))));
    // An output and not a parameter: nothing is asked of the user, but a model or script can take
    // the expression from the results. The key must match the one returned by processAlgorithm().
    addOutput(new QgsProcessingOutputString(
        QStringLiteral("EXPRESSION"), QCoreApplication::translate("tavimo::processing", "Map algebra expression")));
}

QVariantMap StandardiseAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                                   QgsProcessingFeedback* feedback)
{
    // Goes in front of error messages. It is the translated name, so the messages carry the name
    // the user sees in the Toolbox.
    const std::string label = displayName().toStdString();
    // A number parameter left empty is no control point, not 0.
    const auto optionalNumber = [&](const char* name) -> std::optional<double> {
        if (!isGiven(parameters, QLatin1String(name))) {
            return std::nullopt;
        }
        return parameterAsDouble(parameters, QLatin1String(name), context);
    };
    StandardiseParameters given;
    // Holds only while the METHOD options and the enum share one order.
    given.method = static_cast<StandardiseMethod>(parameterAsEnum(parameters, kMethod, context));
    given.a = optionalNumber("RISING_A");
    given.b = optionalNumber("RISING_B");
    given.c = optionalNumber("FALLING_C");
    given.d = optionalNumber("FALLING_D");
    given.low = optionalNumber("RANGE_LOW");
    given.high = optionalNumber("RANGE_HIGH");
    // Read whatever the method is; standardiseJson() uses only the table that belongs to the
    // chosen method, so points left over in the dialog do no harm to a reclassification.
    given.points = parameterAsMatrix(parameters, QStringLiteral("POINTS"), context);
    given.table = parameterAsMatrix(parameters, QStringLiteral("TABLE"), context);
    given.other = parameterAsString(parameters, QStringLiteral("OTHER"), context);

    analysis::CriterionScoring scoring;
    try {
        // "standardise" is the field name used for refusals, and the label says which algorithm
        // they come from.
        scoring = study::parseStandardise(standardiseJson(given), "standardise", label);
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    }
    // Null when the parameter does not resolve to a raster layer, so it has to be checked before
    // criterionRasterFile() uses it.
    const QgsMapLayer* layer = parameterAsRasterLayer(parameters, kInput, context);
    if (!layer) {
        throw QgsProcessingException(invalidRasterError(parameters, kInput));
    }
    const std::string raster = criterionRasterFile(layer);
    const QString output = rasterOutputPath(kOutput, parameterAsOutputLayer(parameters, kOutput, context));

    // "R0" is the name under which the raster is bound in the execute() call below; the two must
    // agree, or the expression refers to an input that is not there.
    const std::string expression = analysis::scoringExpression(scoring, "[R0]");
    // Logged before the run, so that the description and the expression are in the log even when
    // the engine fails or the user cancels.
    feedback->pushInfo(QString::fromStdString(analysis::scoringDescription(scoring)));
    feedback->pushInfo(QString::fromStdString(expression));

    algebra::OutputTarget target;
    target.path = output.toStdString();
    // Processing replaces its destinations, as every algorithm of the Toolbox does.
    target.overwrite = true;
    target.format = outputFormatOf(parameters, context);
    algebra::ExecuteOptions options;
    // Connects the engine to the dialog's feedback.
    options.progress = feedbackProgress(feedback);
    try {
        // A cancelled run is caught apart from a failed one, so that it ends with cancelledRun()
        // and not as an engine error. The label is put in front of engine errors here because,
        // unlike the reader, the engine is not given it.
        algebra::execute(expression, {{"R0", raster}}, target, options);
    } catch (const algebra::EngineCancelled&) {
        throw cancelledRun();
    } catch (const algebra::EngineError& error) {
        throw QgsProcessingException(QString::fromStdString(label + ": " + error.what()));
    }
    // The path is the resolved one the engine was given, so a later step opens the file that was
    // written.
    return {{kOutput, output}, {QStringLiteral("EXPRESSION"), QString::fromStdString(expression)}};
}

} // namespace tavimo::qgis::processing

/*
 * Turns Processing parameters into an analysis::Analysis, runs it and hands the results back to
 * QGIS. initAlgorithm() declares the inputs and outputs, and checkParameterValues() catches a
 * criteria layer that cannot be opened. processAlgorithm() then has overlayAnalysis() gather the
 * rasters, judgements, exclusions and destinations, passes the analysis to executeAnalysis() and
 * builds the returned map from the two. The order of the criteria layers matters throughout,
 * because rasters and layer names are matched by position.
 */
#include "qgis/processing/weighted_overlay_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "study/analysis_file.h"
#include "analysis/preference_matrix_file.h"
#include "qgis/processing/algorithm_texts.h"
#include "qgis/processing/analysis_execution.h"
#include "qgis/processing/analysis_parameters.h"
#include "qgis/processing/criterion_layer.h"
#include "qgis/processing/decision_parameters.h"
#include "qgis/processing/output_path.h"
#include "qgis/processing/result_output_style.h"

#include <qgsexception.h>
#include <qgsprocessingoutputs.h>
#include <qgsprocessingparameters.h>
#include <qgsprocessingutils.h>
#include <qgsrasterlayer.h>

#include <QCoreApplication>

#include <memory>

namespace tavimo::qgis::processing {
namespace {

// These keys are what scripts and models pass in and read back, so they are not translated. They
// also label the paths in the analysis and appear in the missing-layer message.
const QString kCriteria = QStringLiteral("CRITERIA");
const QString kOutput = QStringLiteral("OUTPUT");
const QString kReport = QStringLiteral("REPORT");

// The first entry of CRITERIA that names no layer QGIS can open (a file that is not there, a
// layer not in the project), or an empty text. QGIS would only say "Incorrect parameter
// value", and parameterAsLayerList() leaves such an entry out without a word.
QString missingCriteriaLayer(const QVariantMap& parameters, QgsProcessingContext& context)
{
    // An absent CRITERIA gives an invalid variant, which the loop below skips, so the function
    // then reports nothing missing.
    const QVariant given = parameters.value(kCriteria);
    // A single value may arrive without a list around it. It is wrapped so that one loop serves
    // both forms: "a.tif" becomes a list holding just "a.tif".
    const QVariantList entries = given.type() == QVariant::List || given.type() == QVariant::StringList
                                     ? given.toList()
                                     : QVariantList{given};
    for (const QVariant& entry : entries) {
        if (entry.type() != QVariant::String || entry.toString().trimmed().isEmpty()) {
            continue; // a layer object, or nothing given: QGIS's own checks see to those
        }
        // The text is tried as a layer of the project or context first and then as a source to
        // load. A layer loaded this way is kept in the context, so looking it up again later does
        // not depend on this function holding on to it.
        if (QgsProcessingUtils::mapLayerFromString(entry.toString(), context) == nullptr) {
            return entry.toString();
        }
    }
    return {};
}

// The three-argument arg() fills the markers in one pass, so a file name that itself contains "%2"
// stays as it was typed. Chained single calls would replace that text too.
QString missingLayerMessage(const QString& entry, const QString& parameterDescription)
{
    return QCoreApplication::translate("tavimo::processing",
                                       "The criteria layer %1 given in \"%2\" (%3) was not found: give an existing "
                                       "raster file, or a layer of the project, for each criterion")
        .arg(entry, parameterDescription, kCriteria);
}

} // namespace

QString WeightedOverlayAlgorithm::name() const
{
    return QStringLiteral("weightedoverlay");
}

QString WeightedOverlayAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "AHP weighted overlay");
}

QStringList WeightedOverlayAlgorithm::tags() const
{
    // The keywords are translated as one text and split afterwards, so a translation has to keep
    // the commas, with no spaces around them, to give the same kind of list.
    return QCoreApplication::translate(
               "tavimo::processing",
               "ahp,analytic hierarchy process,saaty,weighted sum,overlay,suitability,mcda,raster")
        .split(QLatin1Char(','));
}

QString WeightedOverlayAlgorithm::shortDescription() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "One result map: the criteria rasters summed with their AHP weights");
}

QString WeightedOverlayAlgorithm::shortHelpString() const
{
    // The limits in this text are plain words: "2 to 20" does not follow analysis::kMinCriteria,
    // which sets the minimum that initAlgorithm() declares. A change to either needs the other
    // looked at.
    return QCoreApplication::translate(
        "tavimo::processing",
        "Combines 2 to 20 criteria rasters into one result map: the sum of the criteria weighted by their AHP "
        "weights, computed from pairwise judgements as the AHP wizard computes them.\n\n"
        "The criteria are integer (classified) rasters on one grid (size, cell size, origin and spatial "
        "reference): nothing is resampled. Their descriptors are the layer names unless given, separated by "
        "commas, in the layers' order.\n\n"
        "Give the judgements in one of three ways: a table, one pair per row (row criterion, column criterion, "
        "how many times more important the row is: 1 to 9, a reciprocal such as 0.2 or a fraction such as 1/3); "
        "a preference matrix file, its rows in the criteria's order; or an analysis file as `tavimo run` reads "
        "it, whose descriptors and judgements are used over the layers given (one per criterion, in the file's "
        "order).\n\n"
        "The criteria are combined by their weighted sum unless another method is chosen: the weighted product "
        "(a score of 0 makes the cell 0), the ordered weighted average (OWA) with a risk attitude given as the "
        "quantifier exponent alpha or the orness (alpha 1, orness 0.5: the weighted sum; alpha above 1 leans to "
        "the worst score), or TOPSIS (the closeness to the ideal cell, each criterion's highest score on the "
        "grid, against the anti-ideal, each criterion's lowest).\n\n"
        "Cells may be left out of the study: those of an exclusion raster holding some values or lying in a "
        "range, those of exclusion features (a file OGR reads; optionally only the features matching an "
        "attribute condition in OGR's grammar, and a buffer in metres around them), and those where a "
        "criterion lies above or below a value. An excluded cell is no-data in the result; Classify "
        "suitability tells it apart when given the same exclusions.\n\n"
        "The result is a Float32 GeoTIFF, no-data wherever a criterion is no-data. The optional report is the "
        "wizard's report for the same criteria, its numbers written with \".\".\n\n"
        "Advanced: GDAL creation options over the compressed defaults (such as COMPRESS=ZSTD), a cloud-optimised "
        "GeoTIFF, and whether internal overviews are built.");
}

QString WeightedOverlayAlgorithm::helpSection() const
{
    return QStringLiteral("processing-overlay");
}

// Processing works on fresh copies obtained from here, and the caller owns them. A class derived
// from this one needs its own override, or its copies would be plain weighted overlays.
QgsProcessingAlgorithm* WeightedOverlayAlgorithm::createInstance() const
{
    return new WeightedOverlayAlgorithm();
}

void WeightedOverlayAlgorithm::initAlgorithm(const QVariantMap&)
{
    auto criteria = std::make_unique<QgsProcessingParameterMultipleLayers>(
        kCriteria, QCoreApplication::translate("tavimo::processing", "Criteria rasters"), QgsProcessing::TypeRaster);
    // The minimum has to be set on the concrete parameter type before the object is handed over,
    // hence the local pointer. The check against it happens in the base class's
    // checkParameterValues().
    criteria->setMinimumNumberInputs(analysis::kMinCriteria);
    addParameter(withHelp(criteria.release()));
    // Optional: left empty, the names come from the analysis file if one is given and otherwise
    // from the layers, as overlayAnalysis() decides.
    addParameter(withHelp(new QgsProcessingParameterString(
        QStringLiteral("DESCRIPTORS"),
        QCoreApplication::translate("tavimo::processing", "Descriptors (separated by commas)"), QVariant(), false,
        true)));
    addJudgementParameters();
    // A derived class can return false to leave these parameters out of its dialog. addDecisions()
    // calls combinationValues() in both cases.
    if (offersCombinationMethods()) {
        for (QgsProcessingParameterDefinition* parameter : combinationParameters()) {
            addParameter(withHelp(parameter));
        }
    }
    for (QgsProcessingParameterDefinition* parameter : exclusionParameters(true)) {
        addParameter(withHelp(parameter));
    }
    addOutputFormatParameters();
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kOutput, QCoreApplication::translate("tavimo::processing", "AHP result"))));
    // Optional and not created by default, so without a chosen destination the path comes back
    // empty and overlayAnalysis() sets no report.
    addParameter(withHelp(new QgsProcessingParameterFileDestination(
        kReport, QCoreApplication::translate("tavimo::processing", "Report"),
        QCoreApplication::translate("tavimo::processing", "Text files (*.txt)"), QVariant(), true, false)));
    // The raster and the report get their outputs from their destination parameters. These three
    // values have no parameter, so they are declared here for models to pick up, under the same
    // keys that overlayOutputs() fills.
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("LAMBDA_MAX"),
                                            QCoreApplication::translate("tavimo::processing", "λmax")));
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("CR"),
                                            QCoreApplication::translate("tavimo::processing", "Consistency ratio CR")));
    addOutput(new QgsProcessingOutputString(QStringLiteral("SUMMARY"),
                                            QCoreApplication::translate("tavimo::processing", "Summary")));
}

bool WeightedOverlayAlgorithm::checkParameterValues(const QVariantMap& parameters, QgsProcessingContext& context,
                                                    QString* message) const
{
    // This runs before the base class's checks, because their general message would otherwise be
    // the one the user sees.
    if (const QString missing = missingCriteriaLayer(parameters, context); !missing.isEmpty()) {
        // The caller may pass no message, which is the default; the result is still false.
        if (message) {
            *message = missingLayerMessage(missing, parameterDefinition(kCriteria)->description());
        }
        return false;
    }
    return TavimoAlgorithm::checkParameterValues(parameters, context, message);
}

// Builds the analysis in a fixed order: criteria and judgements first, then the decisions, and the
// outputs last. The later steps overwrite what an analysis file brought along, so they must stay
// after analysisOf().
analysis::Analysis WeightedOverlayAlgorithm::overlayAnalysis(const QVariantMap& parameters,
                                                             QgsProcessingContext& context,
                                                             std::vector<std::string>& layerNames) const
{
    CriteriaSource criteria;
    layerNames.clear();
    // Asked again because running an algorithm does not by itself call checkParameterValues(). A
    // dropped entry would shift the rest: of "a.tif", "gone.tif" and "c.tif" only two would
    // remain, and the third raster would take the second criterion's place.
    if (const QString missing = missingCriteriaLayer(parameters, context); !missing.isEmpty()) {
        throw QgsProcessingException(missingLayerMessage(missing, parameterDefinition(kCriteria)->description()));
    }
    // Both lists grow together, so entry i of layerNames belongs to raster i.
    for (const QgsMapLayer* layer : parameterAsLayerList(parameters, kCriteria, context)) {
        criteria.rasters.push_back(criterionRasterFile(layer));
        layerNames.push_back(layer->name().toStdString());
    }
    criteria.descriptors = splitDescriptors(parameterAsString(parameters, QStringLiteral("DESCRIPTORS"), context));
    const JudgementSource judgements = judgementSource(parameters, context);
    // Layer names stand in only when no descriptors were typed and no analysis file is given. With
    // a file the list stays empty, which leaves the naming to analysisOf().
    if (criteria.descriptors.empty() && judgements.analysisFile.isEmpty()) {
        criteria.descriptors = layerNames;
    }

    // Resolves the destination to a real path, including a temporary one when the user chose no
    // file.
    const QString output = rasterOutputPath(kOutput, parameterAsOutputLayer(parameters, kOutput, context));
    const QString report = outputPath(parameterAsFileOutput(parameters, kReport, context));
    analysis::Analysis analysis = analysisOf(criteria, judgements);
    addDecisions(analysis, parameters, context);
    const algebra::OutputFormat format = outputFormatOf(parameters, context);
    // Starts from empty outputs, so no path or option written in an analysis file survives; only
    // the destinations chosen in QGIS are written.
    analysis.outputs = {};
    analysis.outputs.format = study::outputFileOptionsOf(format);
    // The parameter's name comes first and the same path fills both remaining places.
    // overlayOutputs() later reads the path member back as the result's location.
    analysis.outputs.raster = {kOutput.toStdString(), output.toStdString(), output.toStdString()};
    if (!report.isEmpty()) {
        analysis.outputs.report = analysis::AnalysisPath{kReport.toStdString(), report.toStdString(),
                                                         report.toStdString()};
    }
    return analysis;
}

void WeightedOverlayAlgorithm::addDecisions(analysis::Analysis& analysis, const QVariantMap& parameters,
                                            QgsProcessingContext& context) const
{
    // Only the descriptors and the judgements of an analysis file count: what else it asks for
    // would write files that are no output of this algorithm.
    analysis.constraints.clear();
    analysis.combination = {};
    analysis.classes.reset();
    analysis.sites.reset();
    // Read once and used twice: for the analysis itself and for the grid comparison further down.
    const ExclusionValues exclusions = exclusionValues(*this, parameters, context);
    try {
        readOverlayDecisions(analysis, exclusions, combinationValues(*this, parameters, context),
                             displayName().toStdString());
    } catch (const ParameterRefusal& refusal) {
        // Processing reports a QgsProcessingException as the algorithm's error, so the refusal is
        // reworded around its parameter and rethrown as that type.
        throw QgsProcessingException(refusalText(refusal, *this));
    }
    // Named by its parameter, where the run would name the field of an analysis file.
    if (exclusions.raster) {
        const auto nameOf = [this](const QString& parameter) { return shownParameter(*this, parameter).toStdString(); };
        try {
            // Only the first criterion's grid is compared with the exclusion raster here; this
            // step does not compare the criteria with each other. It needs at least one criterion,
            // since front() on an empty list is undefined.
            algebra::checkAlignment({{nameOf(kCriteria), analysis.criteria.front().raster.path.string()},
                                     {nameOf(QStringLiteral("EXCLUDE_RASTER")), *exclusions.raster}});
        } catch (const algebra::EngineError& error) {
            throw QgsProcessingException(displayName() + QStringLiteral(": ") + QString::fromStdString(error.what()));
        }
    }
}

// Takes the paths from the analysis and the figures from the run, so the map names the same files
// that the analysis was given. Without a report the REPORT key is absent instead of holding an
// empty text.
QVariantMap WeightedOverlayAlgorithm::overlayOutputs(const analysis::Analysis& analysis,
                                                     const ExecutedAnalysis& executed)
{
    QVariantMap outputs{{kOutput, QString::fromStdString(analysis.outputs.raster.path.string())},
                        {QStringLiteral("LAMBDA_MAX"), executed.lambdaMax},
                        {QStringLiteral("CR"), executed.consistencyRatio},
                        {QStringLiteral("SUMMARY"), executed.summary}};
    if (analysis.outputs.report) {
        outputs.insert(kReport, QString::fromStdString(analysis.outputs.report->path.string()));
    }
    return outputs;
}

QVariantMap WeightedOverlayAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                                       QgsProcessingFeedback* feedback)
{
    // Filled by overlayAnalysis() and passed on to the run. It holds the QGIS layer names even
    // when typed descriptors or an analysis file name the criteria differently.
    std::vector<std::string> layerNames;
    const analysis::Analysis analysis = overlayAnalysis(parameters, context, layerNames);
    // Processing replaces its destinations, as every algorithm of the Toolbox does; the
    // layers are what the user chose in QGIS, wherever QGIS reads them from.
    const ExecutedAnalysis executed = executeAnalysis(analysis, {true, {}}, true, feedback, layerNames);
    styleResultWhenLoaded(context, parameterAsOutputLayer(parameters, kOutput, context));
    return overlayOutputs(analysis, executed);
}

} // namespace tavimo::qgis::processing

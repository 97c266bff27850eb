/*
 * Adds a sensitivity run on top of the weighted overlay it inherits from: the base declares and
 * reads the criteria and judgements, and the code here adds the sampling settings and up to three
 * further maps. A run first builds the overlay analysis, then fills a sensitivity block with
 * validated numbers and resolved output paths, attaches it and executes everything in one call. A
 * map that was not asked for travels as an empty optional, which the pairing of threshold and
 * exceedance and the final result map both test. The limits given when the parameters are declared
 * are repeated when they are read, so both places must change together.
 */
#include "qgis/processing/sensitivity_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "analysis/weight_sampling.h"
#include "qgis/processing/analysis_parameters.h"
#include "qgis/processing/output_path.h"
#include "qgis/processing/result_output_style.h"

#include <qgsexception.h>
#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <memory>

namespace tavimo::qgis::processing {
namespace {

// These keys link the declaration of a parameter to its reading; the last three also name the
// entries of the returned map. Scripts and models pass them too, so a renamed key breaks their
// calls.
const QString kSamples = QStringLiteral("SAMPLES");
const QString kSpread = QStringLiteral("SPREAD");
const QString kSeed = QStringLiteral("SEED");
const QString kThreshold = QStringLiteral("THRESHOLD");
const QString kDeviation = QStringLiteral("DEVIATION");
const QString kSensitivity = QStringLiteral("SENSITIVITY");
const QString kExceedance = QStringLiteral("EXCEEDANCE");

// Turns one output parameter into the analysis's own path type. An empty path means the output is
// switched off and gives nullopt, which later steps read as "do not make this map".
std::optional<analysis::AnalysisPath> destination(const QString& name, const QString& path)
{
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // Resolved once, and the same string fills both path fields, so the file written and the file
    // reported back to Processing cannot drift apart. The parameter's name goes along as the first
    // field.
    const std::string absolute = rasterOutputPath(name, path).toStdString();
    return analysis::AnalysisPath{name.toStdString(), absolute, absolute};
}

} // namespace

// Part of the id by which scripts and models call the algorithm, so it is neither translated nor
// free to change, unlike displayName().
QString SensitivityAlgorithm::name() const
{
    return QStringLiteral("sensitivity");
}

QString SensitivityAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "AHP sensitivity");
}

// One translatable string cut at each comma: a translation has to keep the commas and put no space
// after them, because split() does not trim the pieces.
QStringList SensitivityAlgorithm::tags() const
{
    return QCoreApplication::translate(
               "tavimo::processing",
               "ahp,analytic hierarchy process,saaty,sensitivity,uncertainty,standard deviation,monte carlo,weighted "
               "overlay,raster")
        .split(QLatin1Char(','));
}

QString SensitivityAlgorithm::shortDescription() const
{
    return QCoreApplication::translate(
        "tavimo::processing",
        "How much the result map moves when the AHP weights move: deviation, most sensitive criterion, share above a threshold");
}

QString SensitivityAlgorithm::shortHelpString() const
{
    return QCoreApplication::translate(
        "tavimo::processing",
        "How much to trust an AHP weighted overlay: its result, as AHP weighted overlay computes it, and how "
        "far that result could move if each judgement had been a few steps different on Saaty's scale.\n\n"
        "The criteria and judgements are given as for AHP weighted overlay. From the judgements, the given "
        "number of samples is drawn: each judgement moves by a whole number of steps along Saaty's 17-step "
        "scale (1/9 ... 1, ... 9), drawn uniformly from minus to plus the spread and clamped at its ends; "
        "the same seed gives the same samples on every machine.\n\n"
        "Standard deviation: per cell, the standard deviation of the result over the samples' weights "
        "(Float32). Most sensitive criterion: per cell, the criterion whose weight moves the result most, "
        "one at a time with the other weights renormalised (Byte; the criteria's descriptors in its raster "
        "attribute table; 0 where no weight moves it). Share above the threshold, when a threshold is given: "
        "per cell, the fraction of the samples whose result is above it. The maps cost one pass over the "
        "criteria, however many samples; a cell where a criterion is no-data is no-data in every map. A cell "
        "the exclusions leave out is no-data in the standard deviation and the share above the threshold, as in "
        "the result, and 254 in the most sensitive criterion, as in the class raster of Classify suitability.");
}

QString SensitivityAlgorithm::helpSection() const
{
    return QStringLiteral("processing-sensitivity");
}

QgsProcessingAlgorithm* SensitivityAlgorithm::createInstance() const
{
    return new SensitivityAlgorithm();
}

// Order matters to the user as well: the dialog shows parameters in the order they are added, so
// the overlay's own come first.
void SensitivityAlgorithm::initAlgorithm(const QVariantMap& configuration)
{
    WeightedOverlayAlgorithm::initAlgorithm(configuration);
    // The limits of `tavimo run`'s sensitivity block.
    addParameter(withHelp(
        new QgsProcessingParameterNumber(kSamples, QCoreApplication::translate("tavimo::processing", "Samples"),
                                         QgsProcessingParameterNumber::Integer, 1000, false, 2, 100000)));
    // A spread of 0 is allowed and leaves each judgement where it is. The upper limit of 16 is the
    // whole length of the 17-step scale: a judgement of 1/9 moved up 16 steps arrives at 9.
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kSpread, QCoreApplication::translate("tavimo::processing", "Spread (steps of Saaty's scale each way)"),
        QgsProcessingParameterNumber::Integer, 1, false, 0, 16)));
    // The parameter class takes its limits as doubles, hence the cast; the exact integer limit is
    // applied when the seed is read.
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kSeed, QCoreApplication::translate("tavimo::processing", "Seed"), QgsProcessingParameterNumber::Integer, 1,
        false, 0, static_cast<double>(analysis::kLargestSeed))));
    // Optional with an empty default, so that "no threshold" stays distinct from a threshold of 0.
    addParameter(withHelp(
        new QgsProcessingParameterNumber(kThreshold, QCoreApplication::translate("tavimo::processing", "Threshold"),
                                         QgsProcessingParameterNumber::Double, QVariant(), true)));
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kDeviation, QCoreApplication::translate("tavimo::processing", "Standard deviation"))));
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kSensitivity, QCoreApplication::translate("tavimo::processing", "Most sensitive criterion"))));
    // Optional and, by the last argument, not created by default. Otherwise a run with the default
    // settings would ask for this map without a threshold and be refused.
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kExceedance, QCoreApplication::translate("tavimo::processing", "Share of the samples above the threshold"),
        QVariant(), true, false)));
}

// Works in a fixed order: build the overlay, read the sampling numbers, resolve the outputs,
// settle threshold against exceedance, and only then execute. Refusals about these settings
// therefore come before any raster is computed here.
QVariantMap SensitivityAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                                   QgsProcessingFeedback* feedback)
{
    // Handed to overlayAnalysis() and then to executeAnalysis(), so the vector must outlive both
    // calls.
    std::vector<std::string> layerNames;
    analysis::Analysis analysis = overlayAnalysis(parameters, context, layerNames);
    analysis::AnalysisSensitivity sensitivity;
    // Read as the analysis file reads them: QGIS's own reading turns 2.5 into 2 and a seed
    // beyond 2^31 - 1 into 0.
    sensitivity.samples = static_cast<int>(wholeNumberParameter(parameters, kSamples, 1000, 2, 100000));
    sensitivity.spread = static_cast<int>(wholeNumberParameter(parameters, kSpread, 1, 0, 16));
    // The check runs on a signed 64-bit number with a lower limit of 0, so the cast to unsigned
    // cannot wrap a negative seed round to a huge one.
    sensitivity.seed = static_cast<std::uint64_t>(
        wholeNumberParameter(parameters, kSeed, 1, 0, static_cast<std::int64_t>(analysis::kLargestSeed)));
    const QVariant threshold = parameters.value(kThreshold);
    // An unset threshold can arrive as a missing key, a null value or an empty string. Each must
    // leave the optional empty; reading it as a number would turn "not given" into a real
    // threshold.
    if (threshold.isValid() && !threshold.isNull() && !threshold.toString().isEmpty()) {
        sensitivity.threshold = parameterAsDouble(parameters, kThreshold, context);
    }
    sensitivity.deviation = destination(kDeviation, parameterAsOutputLayer(parameters, kDeviation, context));
    sensitivity.sensitivity = destination(kSensitivity, parameterAsOutputLayer(parameters, kSensitivity, context));
    sensitivity.exceedance = destination(kExceedance, parameterAsOutputLayer(parameters, kExceedance, context));
    // Refused as `tavimo run` refuses it in its sensitivity block.
    if (sensitivity.exceedance && !sensitivity.threshold) {
        throw QgsProcessingException(QCoreApplication::translate(
            "tavimo::processing", "The output \"Share of the samples above the threshold\" needs a "
                                  "\"Threshold\": the result value whose exceedance it maps"));
    }
    // A threshold kept in the dialog from an earlier run, with its output switched off, is
    // no reason to refuse the rest, as QGIS's own algorithms run without an output left out.
    if (sensitivity.threshold && !sensitivity.exceedance) {
        feedback->pushInfo(QCoreApplication::translate(
            "tavimo::processing", "\"Threshold\" is used only by the output \"Share of the samples above the "
                                  "threshold\", which is not asked for: the threshold is left out."));
        // From here on threshold and exceedance are either both set or both empty.
        sensitivity.threshold.reset();
    }
    // Attached only after the checks above, so the analysis receives the settled threshold and not
    // the one first read.
    analysis.sensitivity = sensitivity;
    const ExecutedAnalysis executed = executeAnalysis(analysis, {true, {}}, true, feedback, layerNames);
    // OUTPUT is the overlay's result raster, declared by the base class; the three sensitivity
    // maps are not styled by this call.
    styleResultWhenLoaded(context, parameterAsOutputLayer(parameters, QStringLiteral("OUTPUT"), context));
    // Starts from the overlay's own outputs and adds to them, so a caller of the plain overlay
    // finds the same keys here.
    QVariantMap outputs = overlayOutputs(analysis, executed);
    // Only maps that were asked for get an entry. With the exceedance switched off, for example,
    // the map gains DEVIATION and SENSITIVITY but no EXCEEDANCE key.
    for (const auto& [name, path] :
         {std::pair{kDeviation, sensitivity.deviation}, std::pair{kSensitivity, sensitivity.sensitivity},
          std::pair{kExceedance, sensitivity.exceedance}}) {
        if (path) {
            outputs.insert(name, QString::fromStdString(path->path.string()));
        }
    }
    return outputs;
}

} // namespace tavimo::qgis::processing

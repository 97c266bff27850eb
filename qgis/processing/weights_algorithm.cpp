/*
 * Computes criteria weights from pairwise judgements and writes them as a table without geometry,
 * one row per criterion. processAlgorithm() reads the judgements, computes the weights and only
 * then creates the output table, so judgements that are refused leave no empty table behind. λmax,
 * CR and the summary do not go into the table; they are returned beside it under the keys that
 * initAlgorithm() declares.
 */
#include "qgis/processing/weights_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "core/ahp.h"
#include "qgis/processing/algorithm_texts.h"
#include "qgis/processing/analysis_execution.h"
#include "qgis/processing/analysis_parameters.h"

#include <qgsexception.h>
#include <qgsfeature.h>
#include <qgsfeaturesink.h>
#include <qgsfields.h>
#include <qgsprocessingparameters.h>
#include <qgsprocessingoutputs.h>

#include <QCoreApplication>

#include <memory>

namespace tavimo::qgis::processing {

QString WeightsAlgorithm::name() const
{
    // Part of the algorithm's id and therefore not translated, unlike displayName().
    return QStringLiteral("ahpweights");
}

QString WeightsAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "AHP weights");
}

QStringList WeightsAlgorithm::tags() const
{
    // Split after translation, so the commas must survive in each translated text.
    return QCoreApplication::translate(
               "tavimo::processing", "ahp,analytic hierarchy process,saaty,pairwise,weights,consistency,criteria,mcda")
        .split(QLatin1Char(','));
}

QString WeightsAlgorithm::shortDescription() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "Criteria weights, λmax and CR from pairwise judgements, as a table");
}

QString WeightsAlgorithm::shortHelpString() const
{
    // The 0.1 is advice to the reader: processAlgorithm() compares CR with no limit and returns it
    // as computed.
    return QCoreApplication::translate(
        "tavimo::processing",
        "Computes the weights of criteria from pairwise judgements with Saaty's Analytic Hierarchy Process: the "
        "eigenvector of the preference matrix's largest eigenvalue (λmax), normalised to sum 1, and the "
        "consistency ratio CR. Revising the judgements is recommended when CR is above 0.1.\n\n"
        "Give the judgements either as a table, one pair per row (row criterion, column criterion, and how many "
        "times more important the row criterion is: 1 to 9, a reciprocal such as 0.2, or a fraction such as 1/3; "
        "filled in as the wizard's grid fills in, the mirror cell getting the reciprocal), or as a preference "
        "matrix file as `tavimo weights` reads it (one row per line, used as written), or as the criteria and "
        "judgements of an analysis file as `tavimo run` reads it.\n\n"
        "The weights come out as a table with one row per criterion, and λmax and CR as numbers.");
}

QString WeightsAlgorithm::helpSection() const
{
    return QStringLiteral("processing-weights");
}

QgsProcessingAlgorithm* WeightsAlgorithm::createInstance() const
{
    return new WeightsAlgorithm();
}

void WeightsAlgorithm::initAlgorithm(const QVariantMap&)
{
    // The judgement inputs come from the shared base class, the same call the weighted overlay
    // makes, so a change there shows in both dialogs.
    addJudgementParameters();
    addParameter(withHelp(new QgsProcessingParameterFeatureSink(
        QStringLiteral("OUTPUT"), QCoreApplication::translate("tavimo::processing", "Weights"),
        QgsProcessing::TypeVector)));
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("LAMBDA_MAX"),
                                            QCoreApplication::translate("tavimo::processing", "λmax")));
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("CR"),
                                            QCoreApplication::translate("tavimo::processing", "Consistency ratio CR")));
    addOutput(new QgsProcessingOutputString(QStringLiteral("SUMMARY"),
                                            QCoreApplication::translate("tavimo::processing", "Summary")));
}

QVariantMap WeightsAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                               QgsProcessingFeedback* feedback)
{
    const JudgementSource judgements = judgementSource(parameters, context);
    // The empty first argument stands for no rasters and no descriptors, so the criteria have to
    // come from the judgements; the weighted overlay passes its layers here instead.
    analysis::Analysis analysis = analysisOf({}, judgements);
    const ExecutedAnalysis executed = computeAnalysisWeights(analysis, feedback);

    QgsFields fields;
    // The order matters: the loop below sets attribute 0 as the criterion and attribute 1 as its
    // weight.
    fields.append(QgsField(QStringLiteral("criterion"), QVariant::String));
    fields.append(QgsField(QStringLiteral("weight"), QVariant::Double));
    QString destination;
    // Creates the table and sets destination to the text by which Processing finds it again. The
    // caller owns the sink, and a null one means that it could not be created.
    std::unique_ptr<QgsFeatureSink> sink(
        parameterAsSink(parameters, QStringLiteral("OUTPUT"), context, destination, fields, QgsWkbTypes::NoGeometry));
    if (!sink) {
        throw QgsProcessingException(invalidSinkError(parameters, QStringLiteral("OUTPUT")));
    }
    // Kept as int because core::weightIndex() is called with it, while the vector needs the index
    // cast back to an unsigned type.
    const int n = static_cast<int>(analysis.criteria.size());
    for (int i = 0; i < n; ++i) {
        QgsFeature feature(fields);
        feature.setAttribute(0, QString::fromStdString(analysis.criteria[static_cast<std::size_t>(i)].descriptor));
        // The position of a weight within the results depends on the number of criteria as well as
        // on i, so go through weightIndex() and do not index with i directly.
        feature.setAttribute(1, executed.computed.result(core::weightIndex(n, i)));
        // The first row that cannot be written ends the run with an error, so a shortened table is
        // not returned as a success.
        if (!sink->addFeature(feature, QgsFeatureSink::FastInsert)) {
            throw QgsProcessingException(writeFeatureError(sink.get(), parameters, QStringLiteral("OUTPUT")));
        }
    }
    // Destroying the sink writes out rows that are still buffered. It has to happen before the
    // destination is returned, or a reader could open an incomplete table.
    sink.reset();
    return {{QStringLiteral("OUTPUT"), destination},
            {QStringLiteral("LAMBDA_MAX"), executed.lambdaMax},
            {QStringLiteral("CR"), executed.consistencyRatio},
            {QStringLiteral("SUMMARY"), executed.summary}};
}

} // namespace tavimo::qgis::processing

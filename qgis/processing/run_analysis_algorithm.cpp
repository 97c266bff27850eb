/*
 * Offers a saved analysis file as a Processing algorithm. initAlgorithm() declares the file, two
 * switches and the outputs; processAlgorithm() reads the file, hands the analysis to
 * executeAnalysis() and turns the outcome into the output map. The result paths come from the
 * file, not from parameters, so the algorithm itself queues the raster for loading and then asks
 * for its style.
 */
#include "qgis/processing/run_analysis_algorithm.h"
#include "qgis/processing/parameter_help.h"

#include "study/analysis_file.h"
#include "qgis/processing/algorithm_texts.h"
#include "qgis/processing/analysis_execution.h"
#include "qgis/processing/result_output_style.h"

#include <qgsexception.h>
#include <qgsprocessingcontext.h>
#include <qgsprocessingoutputs.h>
#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <QFileInfo>

#include <memory>

namespace tavimo::qgis::processing {
namespace {

const QString kAnalysis = QStringLiteral("ANALYSIS");
// Names the output in its declaration, in the result map and in the details of the loaded layer,
// which must agree.
const QString kOutput = QStringLiteral("OUTPUT");
const QString kOverwrite = QStringLiteral("OVERWRITE");

QString overwriteCaption()
{
    return QCoreApplication::translate("tavimo::processing", "Replace existing outputs");
}

// A refused output names the check box of the dialog, and its name for qgis_process and Python.
study::OutputReplacement outputReplacement(bool allowed)
{
    // Reads: tick "Replace existing outputs" (OVERWRITE). The caption comes from the same function
    // as the check box, so the message and the dialog cannot drift apart.
    return {allowed, QCoreApplication::translate("tavimo::processing", "tick \"%1\" (%2)")
                         .arg(overwriteCaption(), kOverwrite)
                         .toStdString()};
}

} // namespace

QString RunAnalysisAlgorithm::name() const
{
    return QStringLiteral("runanalysis");
}

QString RunAnalysisAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "Run analysis file");
}

QStringList RunAnalysisAlgorithm::tags() const
{
    // Translated as one string and split afterwards, so a translation has to keep the commas.
    // Spaces stay inside a tag: "weighted sum" is one.
    return QCoreApplication::translate("tavimo::processing", "ahp,analysis,json,batch,weighted sum,suitability")
        .split(QLatin1Char(','));
}

QString RunAnalysisAlgorithm::shortDescription() const
{
    return QCoreApplication::translate(
        "tavimo::processing", "Runs a saved analysis file as tavimo run does: its weights, result map and report");
}

QString RunAnalysisAlgorithm::shortHelpString() const
{
    return QCoreApplication::translate(
        "tavimo::processing",
        "Runs a whole AHP analysis from one analysis file, as `tavimo run` does: the criteria weights from the "
        "pairwise judgements, then the weighted sum of the criteria rasters, with the report and the quicklook "
        "picture if the file asks for them. The outputs go where the file's \"output\" fields say (paths "
        "relative to the file's folder).\n\n"
        "Everything is checked before a cell is read. Outputs that exist already are refused unless "
        "\"Replace existing outputs\" is ticked; a failed or cancelled run leaves nothing behind.");
}

QString RunAnalysisAlgorithm::helpSection() const
{
    return QStringLiteral("processing-run");
}

QgsProcessingAlgorithm* RunAnalysisAlgorithm::createInstance() const
{
    // A fresh object for the caller, which owns it; no state is carried over.
    return new RunAnalysisAlgorithm();
}

void RunAnalysisAlgorithm::initAlgorithm(const QVariantMap&)
{
    addParameter(withHelp(
        new QgsProcessingParameterFile(kAnalysis, QCoreApplication::translate("tavimo::processing", "Analysis file"),
                                       QgsProcessingParameterFile::File, QStringLiteral("json"))));
    addParameter(withHelp(new QgsProcessingParameterBoolean(kOverwrite, overwriteCaption(), false)));
    // An analysis file may come from someone else: reading its rasters off a server is for
    // the user to allow, as `tavimo run --allow-network` does.
    auto network = std::make_unique<QgsProcessingParameterBoolean>(
        QStringLiteral("ALLOW_NETWORK"),
        QCoreApplication::translate("tavimo::processing", "Read rasters over the network"), false);
    // Added to the existing flags, so those the parameter has by default are kept. The unique_ptr
    // holds the parameter until release() hands it on to addParameter.
    network->setFlags(network->flags() | QgsProcessingParameterDefinition::FlagAdvanced);
    addParameter(withHelp(network.release()));
    // Declared as a plain output without a destination parameter, since the file says where the
    // raster goes.
    addOutput(
        new QgsProcessingOutputRasterLayer(kOutput, QCoreApplication::translate("tavimo::processing", "AHP result")));
    addOutput(new QgsProcessingOutputFile(QStringLiteral("REPORT"),
                                          QCoreApplication::translate("tavimo::processing", "Report")));
    addOutput(new QgsProcessingOutputFile(QStringLiteral("QUICKLOOK"),
                                          QCoreApplication::translate("tavimo::processing", "Quicklook")));
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("LAMBDA_MAX"),
                                            QCoreApplication::translate("tavimo::processing", "λmax")));
    addOutput(new QgsProcessingOutputNumber(QStringLiteral("CR"),
                                            QCoreApplication::translate("tavimo::processing", "Consistency ratio CR")));
    addOutput(new QgsProcessingOutputString(QStringLiteral("SUMMARY"),
                                            QCoreApplication::translate("tavimo::processing", "Summary")));
}

QVariantMap RunAnalysisAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                                   QgsProcessingFeedback* feedback)
{
    const QString file = parameterAsFile(parameters, kAnalysis, context);
    const bool overwrite = parameterAsBoolean(parameters, kOverwrite, context);
    analysis::Analysis analysis;
    try {
        // Only AnalysisError is turned into a QgsProcessingException, which Processing shows as
        // the reason the algorithm failed.
        analysis = study::readAnalysisFile(file.toStdString());
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    }
    // Copied before the analysis is moved into executeAnalysis() below; afterwards the moved
    // object can no longer be relied on for the paths.
    const analysis::AnalysisOutputs written = analysis.outputs;
    const bool allowNetwork = parameterAsBoolean(parameters, QStringLiteral("ALLOW_NETWORK"), context);
    // An exception from here leaves the method at once, so no output is listed and no layer is
    // queued.
    const ExecutedAnalysis executed = executeAnalysis(std::move(analysis), outputReplacement(overwrite), allowNetwork,
                                                      feedback);

    const QString raster = QString::fromStdString(written.raster.path.string());
    QVariantMap outputs{{kOutput, raster},
                        {QStringLiteral("LAMBDA_MAX"), executed.lambdaMax},
                        {QStringLiteral("CR"), executed.consistencyRatio},
                        {QStringLiteral("SUMMARY"), executed.summary}};
    // A report the file does not ask for has no key in the map at all, rather than an empty path;
    // the quicklook is treated alike.
    if (written.report) {
        outputs.insert(QStringLiteral("REPORT"), QString::fromStdString(written.report->path.string()));
    }
    if (written.quicklook) {
        outputs.insert(QStringLiteral("QUICKLOOK"), QString::fromStdString(written.quicklook->path.string()));
    }
    // A context without a project has nowhere to load the layer; the outputs are returned all the
    // same.
    if (context.project()) {
        // Has to come before styleResultWhenLoaded(), which does nothing for a path that is not
        // queued. The layer is named after the file without its last suffix: "north.v2.tif" gives
        // "north.v2".
        context.addLayerToLoadOnCompletion(
            raster,
            QgsProcessingContext::LayerDetails(QFileInfo(raster).completeBaseName(), context.project(), kOutput));
        styleResultWhenLoaded(context, raster);
    }
    return outputs;
}

} // namespace tavimo::qgis::processing

/*
 * Runs an analysis for a Processing algorithm, with progress, warnings and notes going to the
 * feedback and failures rethrown as QgsProcessingException, which Processing shows as the
 * algorithm's error. Both entry points compute and log the weights through weighed: one straight
 * from the preference grid, the other after a full check. The second then samples the sensitivity
 * if the analysis asks for it, and writes the outputs last, so that a failure before that point
 * can say nothing was written.
 */
#include "qgis/processing/analysis_execution.h"

#include "qgis/processing/feedback_progress.h"
#include "study/analysis_sensitivity.h"
#include "analysis/weights_output.h"
#include "study/weights_soundness.h"
#include "core/ahp.h"
#include "gdal/network_guard.h"

#include <qgsexception.h>
#include <qgsprocessingfeedback.h>

#include <exception>

namespace tavimo::qgis::processing {
namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The step both entry points share: computes the weights from a finished grid, fills in the key
// figures and logs the summary. A failed computation is reported under the analysis's file name.
ExecutedAnalysis weighed(const analysis::Analysis& analysis, const analysis::JudgementGrid& grid,
                         QgsProcessingFeedback* feedback)
{
    ExecutedAnalysis executed;
    study::ComputedWeights computed;
    try {
        computed = study::computeWeights(grid);
    } catch (const std::exception& error) {
        throw QgsProcessingException(
            text(analysis.fileName + ": " + study::computationFailureText(error) + ". Nothing was written."));
    }
    executed.computed = computed;
    // The place of the consistency ratio in the result depends on n, so n must be the number of
    // criteria the grid was built from.
    const int n = static_cast<int>(analysis.criteria.size());
    executed.lambdaMax = analysis::lambdaMax({executed.computed.result, n, true});
    executed.consistencyRatio = executed.computed.result(core::consistencyRatioIndex(n));
    // Trimmed first, so that the split yields no empty last line: "a\nb\n" gives two lines, not
    // three.
    executed.summary = text(study::runSummaryText(analysis, computed)).trimmed();
    for (const auto& line : executed.summary.split(QLatin1Char('\n'))) {
        feedback->pushInfo(line);
    }
    return executed;
}

} // namespace

ExecutedAnalysis computeAnalysisWeights(const analysis::Analysis& analysis, QgsProcessingFeedback* feedback)
{
    analysis::JudgementGrid grid;
    try {
        grid = analysis::buildPreferenceGrid(analysis);
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(text(error.what()));
    }
    // Passed on before the computation, so the user sees them even if it fails.
    for (const auto& warning : grid.warnings) {
        feedback->pushWarning(text(warning));
    }
    return weighed(analysis, grid, feedback);
}

// Takes the analysis by value because the check consumes it; from then on only checked->analysis
// may be read.
ExecutedAnalysis executeAnalysis(analysis::Analysis analysis, const study::OutputReplacement& replacement,
                                 bool allowNetwork, QgsProcessingFeedback* feedback,
                                 const std::optional<std::vector<std::string>>& layerNames)
{
    // For the whole run, also for the paths GDAL finds inside the files; GDAL's configuration
    // is the process's, so QGIS's own GDAL layers read no server meanwhile either.
    std::optional<gdal::NoNetworkAccess> offline;
    if (!allowNetwork) {
        // The guard lives in the function's scope, so it ends on every way out, exceptions
        // included.
        offline.emplace();
    }
    std::optional<study::CheckedAnalysis> checked;
    try {
        const study::CheckMessages messages{
            [feedback](const std::string& warning) { feedback->pushWarning(text(warning)); },
            [feedback](const std::string& note) { feedback->pushInfo(text(note)); }};
        // Layers the user added to QGIS may be read wherever QGIS reads them.
        checked.emplace(study::checkAnalysis(std::move(analysis), replacement, allowNetwork, messages));
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(text(error.what()));
    }
    // No value keeps the names from the check; a given list replaces them whole, even when it is
    // empty.
    if (layerNames) {
        checked->layerNames = *layerNames;
    }
    ExecutedAnalysis executed = weighed(checked->analysis, checked->grid, feedback);
    // The analysis's sensitivity samples, for its maps and the report's last section.
    std::optional<analysis::WeightSensitivity> sensitivity;
    if (checked->analysis.sensitivity) {
        try {
            // Samples around the weights just computed, and polls the feedback so that Cancel also
            // works during this step.
            sensitivity = study::sampleAnalysisWeights(*checked, executed.computed.result, 0,
                                                       [feedback] { return feedback->isCanceled(); });
        } catch (const algebra::EngineCancelled&) {
            // Must stand before the general handler, so that a cancel is reported as a cancelled
            // run and not as a failure of the analysis.
            throw cancelledRun();
        } catch (const std::exception& error) {
            throw QgsProcessingException(
                text(checked->analysis.fileName + ": " + error.what() + " Nothing was written."));
        }
        std::vector<std::string> names;
        for (const auto& criterion : checked->analysis.criteria) {
            names.push_back(criterion.descriptor);
        }
        for (const auto& line :
             text(analysis::weightIntervalLines(names, *sensitivity)).trimmed().split(QLatin1Char('\n'))) {
            feedback->pushInfo(line);
        }
    }

    study::OutputSettings settings;
    // Borrows the local samples, which must therefore outlive the write below; null means the
    // analysis asked for none.
    settings.sensitivity = sensitivity ? &*sensitivity : nullptr;
    settings.overwrite = replacement.allowed;
    settings.progress = feedbackProgress(feedback);
    settings.cancelled = [feedback] { return feedback->isCanceled(); };
    try {
        study::writeAnalysisOutputs(*checked, executed.computed, settings);
    } catch (const algebra::EngineCancelled&) {
        throw cancelledRun();
    } catch (const study::CommitError& error) {
        // Shown as it stands: the assurance that nothing was written is added only to the other
        // failures below.
        throw QgsProcessingException(text(error.what()));
    } catch (const std::exception& error) {
        throw QgsProcessingException(text(study::followedBy(error.what(), "Nothing was written.")));
    }
    return executed;
}

} // namespace tavimo::qgis::processing

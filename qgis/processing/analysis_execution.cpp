#include "qgis/processing/analysis_execution.h"

#include "cli/analysis_sensitivity.h"
#include "cli/weights_output.h"
#include "cli/weights_soundness.h"
#include "core/ahp.h"

#include <qgsexception.h>
#include <qgsprocessingfeedback.h>

#include <QCoreApplication>

#include <exception>

namespace tavimo::qgis::processing {
namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

ExecutedAnalysis weighed(const cli::Analysis& analysis, const cli::JudgementGrid& grid, QgsProcessingFeedback* feedback)
{
    ExecutedAnalysis executed;
    cli::ComputedWeights computed;
    try {
        computed = cli::computeWeights(grid);
    } catch (const std::exception& error) {
        throw QgsProcessingException(
            text(analysis.fileName + ": " + cli::computationFailureText(error) + ". Nothing was written."));
    }
    executed.computed = computed;
    const int criteria = static_cast<int>(analysis.criteria.size());
    if (!cli::weightsArePositive(computed.result, criteria)) {
        throw QgsProcessingException(
            text(analysis.fileName + ": " + cli::notPositiveWeightsText() + ". Nothing was written."));
    }
    const int n = static_cast<int>(analysis.criteria.size());
    executed.lambdaMax = cli::lambdaMax({executed.computed.result, n, true});
    executed.consistencyRatio = executed.computed.result(core::consistencyRatioIndex(n));
    executed.summary = text(cli::runSummaryText(analysis, computed)).trimmed();
    for (const auto& line : executed.summary.split(QLatin1Char('\n'))) {
        feedback->pushInfo(line);
    }
    return executed;
}

} // namespace

ExecutedAnalysis computeAnalysisWeights(const cli::Analysis& analysis, QgsProcessingFeedback* feedback)
{
    cli::JudgementGrid grid;
    try {
        grid = cli::buildPreferenceGrid(analysis);
    } catch (const cli::AnalysisError& error) {
        throw QgsProcessingException(text(error.what()));
    }
    for (const auto& warning : grid.warnings) {
        feedback->pushWarning(text(warning));
    }
    return weighed(analysis, grid, feedback);
}

ExecutedAnalysis executeAnalysis(cli::Analysis analysis, bool overwrite, bool allowNetwork,
                                 QgsProcessingFeedback* feedback,
                                 const std::optional<std::vector<std::string>>& layerNames)
{
    std::optional<cli::CheckedAnalysis> checked;
    try {
        const cli::CheckMessages messages{
            [feedback](const std::string& warning) { feedback->pushWarning(text(warning)); },
            [feedback](const std::string& note) { feedback->pushInfo(text(note)); }};
        // Layers the user added to QGIS may be read wherever QGIS reads them.
        checked.emplace(cli::checkAnalysis(std::move(analysis), overwrite, allowNetwork, messages));
    } catch (const cli::AnalysisError& error) {
        throw QgsProcessingException(text(error.what()));
    }
    if (layerNames) {
        checked->layerNames = *layerNames;
    }
    ExecutedAnalysis executed = weighed(checked->analysis, checked->grid, feedback);
    // The analysis's sensitivity samples, for its maps and the report's last section.
    std::optional<cli::WeightSensitivity> sensitivity;
    if (checked->analysis.sensitivity) {
        try {
            sensitivity = cli::sampleAnalysisWeights(*checked, executed.computed.result, 0);
        } catch (const std::exception& error) {
            throw QgsProcessingException(
                text(checked->analysis.fileName + ": " + error.what() + " Nothing was written."));
        }
        std::vector<std::string> names;
        for (const auto& criterion : checked->analysis.criteria) {
            names.push_back(criterion.descriptor);
        }
        for (const auto& line :
             text(cli::weightIntervalLines(names, *sensitivity)).trimmed().split(QLatin1Char('\n'))) {
            feedback->pushInfo(line);
        }
    }

    cli::OutputSettings settings;
    settings.sensitivity = sensitivity ? &*sensitivity : nullptr;
    settings.overwrite = overwrite;
    settings.progress = [feedback](double fraction) {
        feedback->setProgress(100.0 * fraction);
        return !feedback->isCanceled();
    };
    settings.cancelled = [feedback] { return feedback->isCanceled(); };
    try {
        cli::writeAnalysisOutputs(*checked, executed.computed, settings);
    } catch (const algebra::EngineCancelled&) {
        throw QgsProcessingException(
            QCoreApplication::translate("tavimo::processing", "Cancelled. Nothing was written."));
    } catch (const cli::CommitError& error) {
        throw QgsProcessingException(text(error.what()));
    } catch (const std::exception& error) {
        throw QgsProcessingException(text(cli::followedBy(error.what(), "Nothing was written.")));
    }
    return executed;
}

} // namespace tavimo::qgis::processing

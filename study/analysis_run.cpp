/*
 * Carries one analysis from its parsed form to finished files in three calls: checkAnalysis
 * refuses or prepares the input, computeWeights turns the judgement grid into weights, and
 * writeAnalysisOutputs computes the rasters and texts. The CheckedAnalysis of the first call and
 * the ComputedWeights of the second are only read later on, so the last step sees the criteria's
 * raster paths as preparation left them. Outputs are filled under staged names, and commitAll
 * gives them their final names once the last one is complete. Failures travel as exceptions, while
 * warnings and notes go through callbacks.
 */
#include "study/analysis_run.h"

#include "analysis/ahp_result_view.h"
#include "analysis/criterion_scoring.h"
#include "analysis/number_text.h"
#include "analysis/preparation_report.h"
#include "analysis/report_file.h"
#include "analysis/weights_accuracy.h"
#include "analysis/report_text.h"
#include "analysis/weighted_sum.h"
#include "study/analysis_file.h"
#include "study/analysis_outputs.h"
#include "study/analysis_quicklook.h"
#include "study/analysis_rasters.h"
#include "study/analysis_sensitivity.h"
#include "study/combination_step.h"
#include "study/decision_step.h"
#include "study/study_grid.h"
#include "study/study_language.h"
#include "study/weights_soundness.h"
#include "analysis/guidance_output.h"
#include "analysis/number_format.h"
#include "analysis/virtual_path.h"
#include "analysis/weights_output.h"
#include "core/ahp.h"
#include "files/stage_hook.h"
#include "gdal/dataset_sources.h"
#include "files/staged_file.h"
#include "hosting/map_algebra_operation.h"
#include "raster/layer_name.h"
#include "raster/raster.h"
#include "host/api/host_error.h"
#include "input/printable_text.h"
#include "state/criterion_record.h"

#include <QLocale>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

namespace tavimo::study {
namespace {

// For the printed summary alone: a weight of one third reads 0.3333 there, while the report's
// numbers go through batchNumberText.
constexpr int kSummaryDecimals = 4;

// An analysis file may come from someone else: reading a raster off a server (and telling
// the server that this file was opened) is for the user to allow.
void refuseNetworkPaths(const analysis::Analysis& analysis)
{
    // Points into analysis instead of copying, so the entries hold only while its criteria stay
    // where they are. Each path carries the field name that the messages quote.
    std::vector<const analysis::AnalysisPath*> paths;
    for (const auto& criterion : analysis.criteria) {
        paths.push_back(&criterion.raster);
    }
    if (analysis.gridLike) {
        paths.push_back(&*analysis.gridLike);
    }
    // Every path's own text is tested before the first file is looked into, so a path that is
    // itself on the network is refused before firstSourceRefused is called on any of them.
    for (const analysis::AnalysisPath* path : paths) {
        if (analysis::isNetworkPath(path->text)) {
            throw analysis::AnalysisError(
                translated(QT_TRANSLATE_NOOP("tavimo::study", "%1: %2: \"%3\" would be read over the network, and "
                                                              "network access is switched off for this run; allow it "
                                                              "(tavimo run --allow-network, or Processing's "
                                                              "ALLOW_NETWORK) if you trust the analysis file and the "
                                                              "server"),
                           {analysis.fileName, path->field, input::echoed(path->text)}));
        }
    }
    // What the files read in turn (a VRT's sources, and theirs), refused before a cell is
    // read: the network guard would stop the read anyway, but only midway through the work.
    for (const analysis::AnalysisPath* path : paths) {
        // The same predicate judges the nested sources. The first one it refuses comes back by
        // name for the message; an empty result lets the path pass.
        const auto remote = gdal::firstSourceRefused(path->path.string(), analysis::isNetworkPath);
        if (remote) {
            throw analysis::AnalysisError(translated(
                QT_TRANSLATE_NOOP("tavimo::study",
                                  "%1: %2: \"%3\" would read its source \"%4\" over the network, and network access "
                                  "is switched off for this run; allow it (tavimo run --allow-network, or "
                                  "Processing's ALLOW_NETWORK) if you trust the analysis file and the server"),
                {analysis.fileName, path->field, input::echoed(path->text), input::echoed(*remote)}));
        }
    }
}

// A weighted sum of a 0..1 membership and a 1..5 score is rarely meant: says so when the
// standardised criteria end on different scales. Plain rasters hold scores already, on a
// scale only their cells would tell, and are left out of the comparison.
std::optional<std::string> scaleWarning(const analysis::Analysis& analysis)
{
    std::vector<std::pair<std::string, analysis::CriterionScoring::Interval>> scales;
    for (const auto& criterion : analysis.criteria) {
        if (criterion.scoring) {
            scales.emplace_back(criterion.descriptor, analysis::scoringScale(*criterion.scoring));
        }
    }
    // Comparing with the first scale is enough, since two scales that differ cannot both equal it:
    // with 0..1, 0..1 and 1..5 the third sets the flag. Both ends are compared exactly. With no
    // scored criterion the loop does not run, so front() is never called on an empty list.
    bool differ = false;
    for (const auto& [descriptor, scale] : scales) {
        differ = differ || scale != scales.front().second;
    }
    if (!differ) {
        return std::nullopt;
    }
    // Lists every scored criterion and not just the odd one out, as in "slope 0..1, roads 1..5",
    // because the code cannot tell which scale was meant.
    std::string list;
    for (const auto& [descriptor, scale] : scales) {
        list += (list.empty() ? "" : ", ") + input::echoed(descriptor) + " " + batchNumberText(scale.first) + ".." +
                batchNumberText(scale.second);
    }
    return translated(QT_TRANSLATE_NOOP("tavimo::study",
                                        "%1: the standardised criteria end on different scales (%2); their weighted "
                                        "sum mixes them: give each \"standardise\" the same scale, with \"range\" "
                                        "for a fuzzy membership"),
                      {analysis.fileName, list});
}

// The progress of the map algebra, handed to the caller's callback.
class CallbackProgress : public hosting::ProgressMonitor {
public:
    explicit CallbackProgress(algebra::ProgressCallback callback) : m_callback(std::move(callback)) {}
    // Without a callback the answer is true, so a run that nobody watches goes on to its end.
    // Otherwise the callback's false is passed on as the request to stop.
    bool report(double fractionDone) override { return !m_callback || m_callback(fractionDone); }

private:
    algebra::ProgressCallback m_callback;
};

// The result map as the wizard's "Ok" computes it, through the embedded GIS's map
// algebra, written to the staged name.
algebra::ResultStatistics writeWeightedSum(const analysis::Analysis& analysis, const core::Vector& result,
                                           const std::string& stagedPath, const OutputSettings& settings)
{
    // Opened in the order of the criteria, which is also the order of the weights in result:
    // raster k has to meet weight k.
    std::vector<std::shared_ptr<host::IRaster>> rasters;
    for (const auto& criterion : analysis.criteria) {
        rasters.push_back(raster::Raster::open(criterion.raster.path.string()));
    }
    auto host = std::make_shared<hosting::HostSettings>();
    // Holds settings by reference, which works because the operation runs and ends within this
    // call. Each monitor gets its own copy of the progress callback.
    host->progressMonitors = [&settings](const std::string&) {
        return std::make_unique<CallbackProgress>(settings.progress);
    };
    // The run reads nothing back from the result: the operation opens no raster of it.
    hosting::MapAlgebraOperation operation([](const std::string&) { return nullptr; }, host);
    operation.setStagedOutputFile(stagedPath);
    operation.setThreads(settings.threads);
    operation.setOutputFormat(outputFormatOf(analysis.outputs.format));
    try {
        // Passes the stem of the final path, "suit" for out/suit.tif, and not that of the staged
        // file, whose name is gone after the commit.
        analysis::runWeightedSum(operation, rasters, result, analysis.outputs.raster.path.stem().string(),
                                 scoredOperands(analysis));
    } catch (const host::HostError&) {
        // A HostError alone does not say whether the user stopped the run, so the cancelled
        // callback decides. When it answers true the error becomes EngineCancelled, the type front
        // ends know a cancel by.
        if (settings.cancelled && settings.cancelled()) {
            throw algebra::EngineCancelled("Interrupted");
        }
        // Rethrows the same exception object, so the caller still sees its own type and text. This
        // is also the way out when no cancelled callback was given.
        throw;
    }
    return operation.statistics();
}

} // namespace

// The removal goes through each file's folder as it was opened, never by path: a folder moved
// meanwhile (the likely reason the next output failed) may have another in its old place,
// holding the user's own files.
void commitAll(const std::vector<files::StagedFile*>& outputs, bool overwrite)
{
    // An entry is added only after commit() has returned its path, so the output that failed is
    // not in the list and is neither withdrawn nor reported as placed.
    std::vector<std::pair<files::StagedFile*, std::string>> committed;
    for (files::StagedFile* output : outputs) {
        try {
            committed.emplace_back(output, output->commit());
            // Reached once at most, and only when more outputs follow: the moment at which one
            // file stands under its final name and the others do not yet.
            if (committed.size() == 1 && outputs.size() > 1) {
                files::stageReached("first output placed");
            }
        } catch (const std::exception& failure) {
            std::string replaced;
            for (const auto& [placed, path] : committed) {
                // If the third output fails without overwrite, the first two are withdrawn again.
                // With overwrite they stay, and the message names both.
                if (overwrite) {
                    replaced += (replaced.empty() ? "" : ", ") + path;
                } else {
                    placed->withdraw();
                }
            }
            // The list is empty after withdrawals, and also when the very first commit failed with
            // overwrite on. In both cases no new file is left in place, so one sentence serves
            // them.
            throw CommitError(
                followedBy(failure.what(),
                           replaced.empty()
                               ? translated(QT_TRANSLATE_NOOP("tavimo::study", "Nothing was written."))
                               : translated(QT_TRANSLATE_NOOP("tavimo::study", "Already replaced: %1."), {replaced})));
        }
    }
}

CheckedAnalysis checkAnalysis(analysis::Analysis analysis, const OutputReplacement& replacement, bool allowNetwork,
                              const CheckMessages& messages)
{
    // The parameter is moved from here on, so all that follows must read checked.analysis. The two
    // empty lists and the null pointer are filled in below as the checks get that far.
    CheckedAnalysis checked{std::move(analysis), {}, {}, nullptr};
    // Has to come first, because later checks open the rasters, and opening is already what is
    // being refused.
    if (!allowNetwork) {
        refuseNetworkPaths(checked.analysis);
    }
    checked.grid = analysis::buildPreferenceGrid(checked.analysis);
    for (const auto& warning : checked.grid.warnings) {
        messages.warning(warning);
    }
    checkCombination(checked.analysis);
    // Only a warning: the run goes on with the mixed scales, since the sum can still be computed.
    if (const auto warning = scaleWarning(checked.analysis)) {
        messages.warning(*warning);
    }
    // With nothing to prepare, the files named in the analysis are the ones combined, so all
    // remaining checks can run at once. The prepared pointer stays null on this route, which is
    // why writeAnalysisOutputs tests it.
    if (!needsPreparation(checked.analysis)) {
        CriteriaRasters rasters = checkCriteriaRasters(checked.analysis);
        checked.layerNames = std::move(rasters.layerNames);
        for (const auto& note : rasters.bandNotes) {
            messages.note(note);
        }
        checkDecisions(checked.analysis);
        checkOutputs(checked.analysis, replacement);
        return checked;
    }
    // Preparing reads cells: everything that can be refused without is refused first.
    const StudyGrid grid = studyGridOf(checked.analysis);
    checkOutputs(checked.analysis, replacement);
    // Collected before prepareCriteria, which points raster.path at the prepared files. Taken
    // afterwards, the names would be those of the prepared files and not of the user's.
    std::vector<std::string> layerNames;
    for (const auto& criterion : checked.analysis.criteria) {
        layerNames.push_back(raster::layerNameFromPath(criterion.raster.path.string()));
    }
    checked.prepared = prepareCriteria(checked.analysis, grid);
    // Judges the prepared files, since these are what will be combined. Only the band notes are
    // used from its answer; the layer names it found are dropped for the ones collected above.
    const CriteriaRasters rasters = checkCriteriaRasters(checked.analysis);
    // The report names each criterion's layer after the file it was made from.
    checked.layerNames = std::move(layerNames);
    for (const auto& note : rasters.bandNotes) {
        messages.note(note);
    }
    // On the prepared criteria's grid.
    checkDecisions(checked.analysis);
    return checked;
}

ComputedWeights computeWeights(const analysis::JudgementGrid& grid)
{
    core::Matrix matrix = analysis::preferenceMatrix(grid.preferences);
    ComputedWeights computed;
    // Must stay ahead of CalcAhpWeights, which would leave it no judgements to search.
    computed.guidance = analysis::findConsistencyGuidance(matrix);
    const core::Matrix judgements = matrix; // CalcAhpWeights consumes its matrix
    core::Int16 eigenvectorStatus = core::STATUS_OK;
    core::CalcAhpWeights(matrix, computed.result, eigenvectorStatus);
    // A status other than STATUS_OK does not end the run. It becomes a flag, which weightsInDoubt
    // takes into account together with the original judgements.
    computed.eigenvectorConverged = eigenvectorStatus == core::STATUS_OK;
    computed.weightsInDoubt = analysis::weightsInDoubt(judgements, computed.result, computed.eigenvectorConverged);
    // The row count is all that is still read from matrix after the calculation; its cells may no
    // longer be the judgements.
    const int n = matrix.rows();
    // Throws WeightsFault before a weight is handed on to the people's results or to the caller.
    expectPositiveWeights(computed.result, n);
    std::vector<double> groupWeights;
    for (int i = 0; i < n; ++i) {
        // The vector holds 3n + 1 numbers, 13 for four criteria, of which only n are the group's
        // weights; weightIndex gives the place of each.
        groupWeights.push_back(computed.result(core::weightIndex(n, i)));
    }
    // Each person's matrix is evaluated separately and set against the group's weights. Without
    // people the loop does nothing and the list stays empty.
    for (const auto& person : grid.people) {
        computed.people.push_back(analysis::evaluatePerson(person.name, person.weight, person.preferences.texts(),
                                                           analysis::preferenceMatrix(person.preferences),
                                                           groupWeights));
    }
    return computed;
}

std::string runSummaryText(const analysis::Analysis& analysis, const ComputedWeights& computed)
{
    const core::Vector& result = computed.result;
    const int n = static_cast<int>(analysis.criteria.size());
    const analysis::AhpResultView view(result);
    std::ostringstream text;
    for (int i = 0; i < n; ++i) {
        // Weight i belongs to criterion i, so the analysis must be the one whose grid gave these
        // weights.
        text << input::echoed(analysis.criteria[static_cast<std::size_t>(i)].descriptor) << ": "
             << analysis::fixedText(view.weight(i), kSummaryDecimals) << '\n';
    }
    const analysis::WeightsResult weights{result, n, true};
    const double cr = view.consistencyRatio();
    text << "\u03bbmax: " << analysis::fixedText(analysis::lambdaMax(weights), kSummaryDecimals) << '\n'
         << "CR: " << analysis::fixedText(cr, kSummaryDecimals) << '\n';
    // Compares the ratio itself and not its rounded text: 0.10004 is printed as 0.1000 and still
    // brings the advice, while exactly 0.1 does not.
    if (cr > analysis::kConsistencyRatioLimit) {
        text << translated(
                    QT_TRANSLATE_NOOP("tavimo::study", "(Revision of preference values is recommended if CR > 0.1)"))
             << '\n';
    }
    // Passed through input::echoed like the descriptors above, because they come from the analysis
    // file and end up in the same printed text.
    std::vector<std::string> names;
    for (const auto& criterion : analysis.criteria) {
        names.push_back(input::echoed(criterion.descriptor));
    }
    analysis::writeGuidanceSummary(computed.guidance, names, text);
    analysis::writeEigenvectorNotice(computed.weightsInDoubt, text);
    analysis::writePeopleSummary(computed.people, text);
    return text.str();
}

std::string batchNumberText(double value)
{
    // Handed by name to the report writers, so their numbers and those in the warnings take one
    // form; a change here changes them all.
    return analysis::reportNumberText(value);
}

std::string analysisReportText(const CheckedAnalysis& checked, const ComputedWeights& computed)
{
    const core::Vector& result = computed.result;
    std::vector<state::CriterionRecord> criteria;
    // Relies on layerNames having one entry for each criterion in the same order, as checkAnalysis
    // leaves it. The record's index counts from 0.
    for (std::size_t i = 0; i < checked.analysis.criteria.size(); ++i) {
        criteria.push_back(
            {static_cast<std::int16_t>(i), checked.analysis.criteria[i].descriptor, checked.layerNames[i]});
    }
    std::vector<std::string> descriptors;
    for (const auto& criterion : checked.analysis.criteria) {
        descriptors.push_back(criterion.descriptor);
    }
    // After the sections of the wizard's report, which stays as it is for one person.
    return analysis::formatReport(criteria, checked.grid.preferences.texts(), result, batchNumberText) +
           analysis::formatPersonSections(computed.people, descriptors, batchNumberText);
}

std::string followedBy(const std::string& description, const std::string& sentence)
{
    // "disk full" becomes "disk full. Nothing was written.", while a text that ends in a full stop
    // gets no second one. The test for empty comes first, because back() may not be called on an
    // empty string.
    if (description.empty() || description.back() == '.') {
        return description + " " + sentence;
    }
    return description + ". " + sentence;
}

WrittenStudy writeAnalysisOutputs(const CheckedAnalysis& checked, const ComputedWeights& computed,
                                  const OutputSettings& settings)
{
    const core::Vector& result = computed.result;
    const analysis::Analysis& analysis = checked.analysis;

    const auto existing = settings.overwrite ? files::Existing::Replace : files::Existing::Refuse;
    // The staged files are made before the first cell is computed. They are locals, so any
    // exception below destroys them on its way out.
    files::StagedFile raster(analysis.outputs.raster.path.string(), existing);
    std::optional<files::StagedFile> report;
    std::optional<files::StagedFile> quicklook;
    if (analysis.outputs.report) {
        report.emplace(analysis.outputs.report->path.string(), existing);
    }
    if (analysis.outputs.quicklook) {
        quicklook.emplace(analysis.outputs.quicklook->path.string(), existing);
    }
    StagedUncertaintyMaps maps(analysis, existing);
    StudyDecisions decisions(analysis, existing);
    // Every output, in the order they are moved into place.
    std::vector<files::StagedFile*> outputs{&raster};
    // The list holds plain pointers into the locals above and into maps and decisions, so none of
    // these may be moved or reset before commitAll returns. The result raster comes first and the
    // decisions' files last.
    for (auto* output : {&report, &quicklook}) {
        if (*output) {
            outputs.push_back(&**output);
        }
    }
    for (files::StagedFile* map : maps.staged()) {
        outputs.push_back(map);
    }
    for (files::StagedFile* decision : decisions.staged()) {
        outputs.push_back(decision);
    }
    // Preparation stages files of its own, so its leftovers are reported along with those of the
    // outputs. The pointer is null when no criterion was prepared.
    std::vector<std::string> leftovers = checked.prepared ? checked.prepared->leftoversRemoved()
                                                          : std::vector<std::string>{};
    for (const files::StagedFile* staged : outputs) {
        leftovers.insert(leftovers.end(), staged->leftoversRemoved().begin(), staged->leftoversRemoved().end());
    }
    for (const std::string& leftover : leftovers) {
        if (settings.leftoverRemoved) {
            settings.leftoverRemoved(leftover);
        }
    }

    // Has to run before exclusions() is first asked, since its answer both picks the way to
    // combine below and goes into the later passes.
    decisions.prepareExclusions();
    std::optional<algebra::ResultStatistics> combined;
    // One of three routes fills the same staged raster. Any combination other than the weighted
    // sum goes through writeCombinedResult, with or without exclusions; a weighted sum with
    // exclusions has its own function; a plain one leaves combined empty.
    if (!combinesByWeightedSum(analysis)) {
        combined = writeCombinedResult(analysis, result, raster.path(), settings.threads, settings.progress,
                                       decisions.exclusions());
    } else if (!decisions.exclusions().empty()) {
        combined = writeExcludingWeightedSum(analysis, result, scoredOperands(analysis), raster.path(),
                                             settings.threads, settings.progress, decisions.exclusions());
    }
    // The map algebra runs only if neither branch above did, so the raster is written once. It is
    // given no exclusions, which is right only because there are none on this route.
    const algebra::ResultStatistics statistics = combined ? *combined
                                                          : writeWeightedSum(analysis, result, raster.path(), settings);
    // Works on the staged raster together with its statistics, so it cannot move ahead of the
    // combination.
    decisions.classify(raster.path(), statistics, settings.threads, settings.progress);

    if (maps.any() && settings.sensitivity) {
        const int n = static_cast<int>(analysis.criteria.size());
        std::vector<double> weights;
        // Lines the weights up with the criteria, as maps.write pairs weight k with raster k.
        for (int k = 0; k < n; ++k) {
            weights.push_back(result(core::weightIndex(n, k)));
        }
        maps.write(weights, *settings.sensitivity, settings, decisions.exclusions());
    }

    // deviationPath() answers as soon as the map is staged, filled or not. Repeating the condition
    // of the pass above keeps the site search from being given a map that was not written.
    const auto deviation = maps.any() && settings.sensitivity ? maps.deviationPath() : std::nullopt;
    decisions.findSites(raster.path(),
                        deviation ? std::optional<std::string>(deviation->string()) : std::optional<std::string>());

    if (report) {
        // Put together only now, so that decisions.reportSection() is asked after both the classes
        // and the sites have been worked out.
        std::string text = analysisReportText(checked, computed);
        if (settings.sensitivity) {
            text += sensitivityReportSection(analysis, *settings.sensitivity);
        }
        text += combinationReportSection(analysis);
        text += decisions.reportSection();
        // Last, so that a study without preparation keeps its report as it was.
        text += analysis::preparationReportSection(analysis);
        analysis::WriteReportFile(report->path(), text);
    }
    if (quicklook) {
        QuicklookDecisions drawn;
        if (const auto classRaster = decisions.classRasterPath()) {
            drawn.classRaster = *classRaster;
            // Relies on a class raster path being present only when the analysis has classes;
            // otherwise this would read an empty optional.
            drawn.labels = analysis.classes->labels;
            drawn.excluded = !analysis.constraints.empty();
        }
        if (const auto sites = decisions.sitesPath()) {
            drawn.sites = *sites;
        }
        // Draws from the staged rasters, so it follows every pass whose file it shows and still
        // comes before the commit, being an output itself.
        writeQuicklook(raster.path(), quicklook->path(), maps.deviationPath(), drawn);
    }
    // A cancel after the engine's last block still means: leave nothing.
    if (settings.cancelled && settings.cancelled()) {
        throw algebra::EngineCancelled("Interrupted");
    }
    // From here on a cancel is no longer asked about: once files start moving into place, the run
    // ends in success or in a CommitError.
    files::stageReached("outputs written");
    commitAll(outputs, settings.overwrite);
    // Every output is in place by now: a failure here must not end in "Nothing was written".
    try {
        // Opens the sensitivity map under its final name, which exists only since commitAll
        // returned; this step cannot be done on the staged file.
        maps.nameClasses();
        decisions.nameClasses();
    } catch (const std::exception& failure) {
        throw CommitError(followedBy(
            failure.what(), translated(QT_TRANSLATE_NOOP(
                                "tavimo::study", "Every output was written; only the names of that map's classes are "
                                                 "missing."))));
    }
    return {statistics, decisions.breaks(), decisions.areaRows(), decisions.sites()};
}

} // namespace tavimo::study

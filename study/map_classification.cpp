/*
 * Classifies a finished suitability map by driving StudyDecisions through the same steps as a run.
 * The request is first wrapped in an Analysis whose only criterion is the map; the grids are then
 * compared, the map is copied without its excluded cells, and the classes and sites are drawn from
 * that copy. The order matters: prepareExclusions fills the rules the copy applies, and the copy's
 * statistics feed classify. The outputs move into place together at the end.
 */
#include "study/map_classification.h"

#include "algebra/output_format.h"
#include "files/staged_file.h"
#include "study/analysis_run.h"
#include "study/study_language.h"

#include <filesystem>

namespace tavimo::study {

namespace {

// The analysis StudyDecisions works from: the map stands as its only criterion (the grid the
// constraints are burnt onto) and names its result, beside which the scratch files are staged.
analysis::Analysis analysisOfMap(const MapDecisions& decisions)
{
    analysis::Analysis analysis;
    analysis.fileName = decisions.label;
    analysis::AnalysisCriterion map;
    map.descriptor = "suitability";
    map.raster = {"map", decisions.map, decisions.map};
    analysis.criteria.push_back(map);
    // The scratch name lies in the class raster's folder and differs from the raster's own:
    // out/classes.tif gives out/classes.map.tif.
    const std::filesystem::path classes = decisions.classes.raster.path;
    const std::string scratch = (classes.parent_path() / (classes.stem().string() + ".map.tif")).string();
    analysis.outputs.raster = {"map", scratch, scratch};
    analysis.constraints = decisions.constraints;
    analysis.classes = decisions.classes;
    analysis.sites = decisions.sites;
    return analysis;
}

// Compares the map with one other raster at a time and stops at the first that is off its grid.
// Constraints from other sources are skipped here, as their features are burnt onto the map's grid
// later.
void checkOnTheMapsGrid(const MapDecisions& decisions)
{
    std::vector<algebra::BoundRaster> others;
    for (const analysis::AnalysisConstraint& constraint : decisions.constraints) {
        if (constraint.source == analysis::AnalysisConstraint::Source::Raster) {
            others.push_back({decisions.exclusionName, constraint.raster->path.string()});
        }
    }
    if (decisions.deviation) {
        others.push_back({decisions.deviationName, *decisions.deviation});
    }
    for (const algebra::BoundRaster& other : others) {
        try {
            algebra::checkAlignment({{decisions.mapName, decisions.map}, other});
        } catch (const algebra::EngineError& error) {
            // The error carries two texts, one led by the caller's label and one with the bare
            // message.
            throw analysis::AnalysisError(decisions.label + ": " + error.what(), error.what());
        }
    }
}

} // namespace

ClassifiedMap classifyMap(const MapDecisions& decisions, const MapDecisionSettings& settings)
{
    // StudyDecisions keeps a reference to this object, so it must outlive steps.
    const analysis::Analysis analysis = analysisOfMap(decisions);
    checkOnTheMapsGrid(decisions);
    const auto existing = settings.overwrite ? files::Existing::Replace : files::Existing::Refuse;
    StudyDecisions steps(analysis, existing);
    steps.prepareExclusions();

    // The map with the excluded cells left out, as a run's own result has them: its
    // statistics place the classes' breaks, and its cells are the sites' scores. A scratch
    // file, never committed.
    files::StagedFile masked(analysis.outputs.raster.path.string(), files::Existing::Replace);
    algebra::OutputTarget target;
    target.path = masked.path();
    target.staged = true;
    target.format.overviews = false;
    algebra::ExecuteOptions options;
    options.threads = settings.threads;
    options.progress = settings.progress;
    // The expression is just S, bound to the map, so values pass through as they are and only the
    // exclusion rules take cells out.
    const algebra::ExecuteResult copy = algebra::executeExcluding("[S]", {{"S", decisions.map}}, steps.exclusions(),
                                                                  target, options);
    steps.classify(masked.path(), copy.statistics, settings.threads, settings.progress);
    steps.findSites(masked.path(), decisions.deviation);
    // An unset callback counts as not cancelled. This is the last point to stop at: the next step
    // moves the outputs.
    if (settings.cancelled && settings.cancelled()) {
        throw algebra::EngineCancelled("Interrupted");
    }
    commitAll(steps.staged(), settings.overwrite);
    try {
        // The outputs are already in place here, so a failure is reported as a CommitError that
        // adds what was written to the original message.
        steps.nameClasses();
    } catch (const std::exception& failure) {
        throw CommitError(followedBy(
            failure.what(), translated(QT_TRANSLATE_NOOP("tavimo::study", "Every output was written; only the names "
                                                                          "of that map's classes are missing."))));
    }
    return {steps.areaRows(), steps.sites()};
}

} // namespace tavimo::study

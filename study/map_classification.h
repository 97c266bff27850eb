#pragma once

// The decision steps of a study on a suitability map made elsewhere (a weighted overlay run
// earlier, another program's map): the cells its constraints leave out, its classes with
// their areas and its candidate sites, by the same steps and with the same results as the
// run of a whole analysis (StudyDecisions), so that classifying a study's result later gives
// the class raster, the area table and the sites its analysis file would have given.

#include "analysis/analysis_file.h"
#include "algebra/candidate_sites.h"
#include "algebra/engine.h"
#include "study/decision_step.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::study {

struct MapDecisions {
    std::string map;                      // the suitability map, band 1
    std::optional<std::string> deviation; // its uncertainty map, for the sites' mean deviation
    // The rules of "constraints" on the map's grid (no criterion rules: there are no criteria),
    // "classes" (its raster is written; its table as well, when given) and "sites" (its
    // GeoPackage is written), as the analysis file's reader reads them.
    std::vector<analysis::AnalysisConstraint> constraints;
    analysis::AnalysisClasses classes;
    std::optional<analysis::AnalysisSites> sites;
    std::string label; // names the caller's input in messages, where a run names its file
    // How a raster off the map's grid is named in the refusal: the map, the uncertainty map,
    // the rasters of the constraints.
    std::string mapName = "map";
    std::string deviationName = "deviation";
    std::string exclusionName = "exclusion raster";
};

struct MapDecisionSettings {
    bool overwrite = false;
    unsigned threads = 0;
    algebra::ProgressCallback progress;
    std::function<bool()> cancelled; // asked once more before the outputs move into place
};

struct ClassifiedMap {
    std::vector<AreaRow> areas;
    std::vector<algebra::CandidateSite> sites;
};

// Checks the rasters' grids, writes the outputs under staged names and moves them into place
// together. Throws AnalysisError (a raster off the map's grid, an output that exists),
// EngineCancelled, CommitError or another std::exception; nothing is left behind then.
ClassifiedMap classifyMap(const MapDecisions& decisions, const MapDecisionSettings& settings);

} // namespace tavimo::study

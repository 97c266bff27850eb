/*
 * Builds the run's JSON report as one tree and prints it as indented text. runSummaryJson starts
 * with the judgement fields, which it gets by having analysis::writeJson print them and parsing
 * that text back, then sets the other top-level fields one after another, leaving criteria,
 * combination, classes and sites to the helpers. The helpers share no state: each returns its own
 * piece of the tree or a word for it. The JSON type keeps insertion order, so the order of the
 * statements is the order of the fields in the document.
 */
#include "cli/run_summary_json.h"

#include "analysis/ahp_result_view.h"
#include "analysis/combination_method.h"
#include "analysis/criterion_scoring.h"
#include "analysis/weights_accuracy.h"
#include "analysis/weights_output.h"
#include "core/ahp.h"
#include "study/analysis_outputs.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace tavimo::cli {
namespace {

using Json = nlohmann::ordered_json;

const char* sourceName(analysis::CriterionSource source)
{
    // Without a default label, a compiler can warn when a new source is not handled here. Raster
    // leaves the switch, so the function still ends in a return for every value.
    switch (source) {
    case analysis::CriterionSource::Slope:
        return "slope";
    case analysis::CriterionSource::Distance:
        return "distance";
    case analysis::CriterionSource::Raster:
        break;
    }
    return "raster";
}

const char* methodName(analysis::CriterionScoring::Method method)
{
    switch (method) {
    case analysis::CriterionScoring::Method::Fuzzy:
        return "fuzzy";
    case analysis::CriterionScoring::Method::Piecewise:
        return "piecewise";
    case analysis::CriterionScoring::Method::Reclass:
        break;
    }
    return "reclass";
}

template <typename T>
Json orNull(const std::optional<T>& value)
{
    // Both branches are spelled as Json because a conditional needs one common type, and the
    // value's type and nullptr have none.
    return value ? Json(*value) : Json(nullptr);
}

// How the criterion's cells were made and scored, in the analysis file's own words.
Json criterionJson(const analysis::AnalysisCriterion& criterion, double weight)
{
    Json entry;
    entry["descriptor"] = criterion.descriptor;
    entry["weight"] = weight;
    entry["source"] = sourceName(criterion.source);
    entry["file"] = criterion.raster.text; // as written: raster.path may name a prepared file
    entry["resample"] = orNull(criterion.resample);
    // Fields that belong to one kind of source are left out for the others, not set to null: a
    // slope has "units" but no "layer", and a plain raster has neither.
    if (criterion.source == analysis::CriterionSource::Slope) {
        entry["units"] = criterion.slopeInPercent ? "percent" : "degrees";
    }
    if (criterion.source == analysis::CriterionSource::Distance) {
        entry["layer"] = orNull(criterion.layer);
        entry["where"] = orNull(criterion.where);
    }
    if (criterion.scoring) {
        const auto scale = analysis::scoringScale(*criterion.scoring);
        // The library turns a braced list into an object when every element is a pair starting
        // with a string, and into an array otherwise. So the outer list becomes an object, while
        // the two numbers of the scale become an array.
        entry["standardise"] = {{"method", methodName(criterion.scoring->method)},
                                {"description", analysis::scoringDescription(*criterion.scoring)},
                                {"scale", {scale.first, scale.second}}};
    } else {
        entry["standardise"] = nullptr;
    }
    return entry;
}

Json combinationJson(const analysis::AnalysisCombination& combination)
{
    Json entry{{"method", analysis::combinationName(combination.method)}};
    // "alpha" and "orness" appear for the ordered weighted average only. Orness falls as alpha
    // grows: alpha 0 gives 1, alpha 1 gives 0.5 and alpha 3 gives 0.25.
    if (combination.method == analysis::CombinationChoice::OrderedWeightedAverage) {
        const double alpha = combination.quantifierExponent();
        entry["alpha"] = alpha;
        entry["orness"] = 1 / (1 + alpha);
    }
    return entry;
}

// The area table as the CSV has it: each class from the least suitable with its breaks
// (lower inclusive, upper exclusive; null at the open ends), then the excluded and the
// no-data cells; and the cells studied and the grid's.
Json classesJson(const analysis::AnalysisClasses& asked, const study::WrittenStudy& written)
{
    // Made an array from the start, so that a table without classes prints as [] and not as null.
    Json table = Json::array();
    const auto area = [](std::uint64_t cells, double hectares) {
        return Json{{"cells", cells}, {"hectares", hectares}};
    };
    std::uint64_t studiedCells = 0;
    double studiedHectares = 0;
    std::uint64_t gridCells = 0;
    double gridHectares = 0;
    // Both stay null when no row carries their class value, which differs from an object with zero
    // cells.
    Json excluded;
    Json noData;
    for (const study::AreaRow& row : written.areas) {
        // The grid's totals are added up before the rows are told apart, so they include excluded
        // and no-data cells. Classes of 60 and 30 cells with 8 excluded and 2 without data give 90
        // studied and 100 in the grid.
        gridCells += row.cells;
        gridHectares += row.hectares;
        if (row.value == algebra::kClassExcluded) {
            excluded = area(row.cells, row.hectares);
        } else if (row.value == algebra::kClassNoData) {
            noData = area(row.cells, row.hectares);
        } else {
            studiedCells += row.cells;
            studiedHectares += row.hectares;
            table.push_back({{"class", row.value},
                             {"label", row.label},
                             {"lower", orNull(row.lower)},
                             {"upper", orNull(row.upper)},
                             {"cells", row.cells},
                             {"hectares", row.hectares},
                             {"percent_of_studied_area", orNull(row.percentOfStudiedArea)}});
        }
    }
    return {{"method", analysis::classMethodName(asked.method)},
            {"breaks", written.breaks},
            {"table", std::move(table)},
            {"studied", area(studiedCells, studiedHectares)},
            {"excluded", std::move(excluded)},
            {"no_data", std::move(noData)},
            {"grid", area(gridCells, gridHectares)}};
}

Json sitesJson(const analysis::AnalysisSites& asked, const std::vector<algebra::CandidateSite>& sites)
{
    // An empty array means that sites were asked for and none was found; runSummaryJson writes
    // null for the whole field when they were not asked for.
    Json found = Json::array();
    for (const algebra::CandidateSite& site : sites) {
        Json entry{{"rank", site.rank},
                   {"hectares", site.area / 10000},
                   {"cells", site.cells},
                   {"mean_score", site.meanScore},
                   {"best_score", site.bestScore}};
        // Left out when unset, unlike the optional fields that go through orNull, so a reader has
        // to test for the key.
        if (site.meanDeviation) {
            entry["mean_deviation"] = *site.meanDeviation;
        }
        found.push_back(std::move(entry));
    }
    return {{"class", orNull(asked.suitableClass)},
            {"above", orNull(asked.aboveScore)},
            {"minimum_hectares", asked.minimumHectares},
            {"found", std::move(found)}};
}

} // namespace

std::string runSummaryJson(const std::string& analysisFile, const study::CheckedAnalysis& checked,
                           const study::ComputedWeights& computed, const study::WrittenStudy& written,
                           const analysis::WeightSensitivity* sensitivity)
{
    const analysis::Analysis& analysis = checked.analysis;
    // Signed, because it takes part in the subtraction for "ci" and in the index passed to the
    // view.
    const int n = static_cast<int>(analysis.criteria.size());

    // What `tavimo weights --format json` gives for the same judgements, field for field.
    const analysis::WeightsResult weights{
        computed.result, n, computed.eigenvectorConverged, computed.guidance, computed.people, computed.weightsInDoubt};
    std::ostringstream weightsText;
    analysis::writeJson(weights, weightsText, sensitivity);
    // The file's name goes in first so that it heads the document; update then appends the parsed
    // fields after it. A key that is already present would have its value replaced, and so would a
    // parsed field whose name is assigned again further down.
    Json summary{{"analysis", analysisFile}};
    summary.update(Json::parse(weightsText.str()));
    const double lambdaMax = analysis::lambdaMax(weights);
    // The consistency index, (lambda_max - n) / (n - 1). With 3 criteria and a lambda_max of 3.1
    // it is 0.1 / 2 = 0.05. A single criterion would divide by zero, so it gets 0.
    summary["ci"] = n > 1 ? (lambdaMax - n) / (n - 1) : 0.0;

    const analysis::AhpResultView view(computed.result);
    Json criteria = Json::array();
    for (int i = 0; i < n; ++i) {
        // Weight and criterion are matched by position alone: weight i has to belong to
        // criteria[i], so neither list may be reordered on its own.
        criteria.push_back(criterionJson(analysis.criteria[static_cast<std::size_t>(i)], view.weight(i)));
    }
    summary["criteria"] = std::move(criteria);
    summary["combination"] = combinationJson(analysis.combination);
    summary["constraints"] = analysis.constraints.size();

    const algebra::ResultStatistics& statistics = written.statistics;
    // With no valid cell there is no range to report, so minimum and maximum become null while
    // "valid_cells" still says 0.
    const bool anyCell = statistics.validCells > 0;
    summary["result"] = {{"raster", analysis.outputs.raster.path.string()},
                         {"minimum", anyCell ? Json(statistics.minimum) : Json(nullptr)},
                         {"maximum", anyCell ? Json(statistics.maximum) : Json(nullptr)},
                         {"valid_cells", statistics.validCells}};
    Json outputs = Json::array();
    for (const analysis::AnalysisPath& output : study::requestedOutputs(analysis)) {
        outputs.push_back({{"field", output.field}, {"path", output.path.string()}});
    }
    summary["outputs"] = std::move(outputs);
    // Needs both the request and a filled area table; classes that were asked for but have no area
    // rows also end up as null.
    summary["classes"] = analysis.classes && !written.areas.empty() ? classesJson(*analysis.classes, written)
                                                                    : Json(nullptr);
    summary["sites"] = analysis.sites ? sitesJson(*analysis.sites, written.sites) : Json(nullptr);
    // A name or path is bytes on Linux: what is not UTF-8 is replaced, so the document stays JSON.
    return summary.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace tavimo::cli

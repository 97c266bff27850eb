/*
 * Turns the decision part of an analysis held in memory back into JSON, and carries such fields
 * over from one file's text to another. withDecisions drops the four fields and adds again those
 * the model has, one helper building each; keepingDecisions copies just the fields the new text
 * lacks. The JSON type keeps its fields in order, so the untouched ones stay where they were and
 * the added ones come last. Text that is no JSON object makes the first throw, while the second
 * hands the new text back.
 */
#include "analysis/decision_text.h"

#include "analysis/path_text.h"

#include <nlohmann/json.hpp>

namespace tavimo::analysis {

namespace {

using Json = nlohmann::ordered_json;

// The source decides which members are read; raster must be set for Raster and Features, since it
// is dereferenced there.
Json constraintJson(const AnalysisConstraint& constraint, const Analysis& decisions, const std::string& folder)
{
    Json entry = Json::object();
    switch (constraint.source) {
    case AnalysisConstraint::Source::Raster:
        entry["raster"] = pathTextFrom(folder, constraint.raster->path.string());
        // A range needs both ends: from 0 and to 5 give [0.0, 5.0]. With either one missing,
        // values is written instead.
        if (constraint.from && constraint.to) {
            entry["range"] = {*constraint.from, *constraint.to};
        } else {
            entry["values"] = constraint.values;
        }
        break;
    case AnalysisConstraint::Source::Criterion:
        // at() throws std::out_of_range when the index lies outside decisions.criteria.
        entry["criterion"] = decisions.criteria.at(constraint.criterion).descriptor;
        if (constraint.above) {
            entry["above"] = *constraint.above;
        }
        if (constraint.below) {
            entry["below"] = *constraint.below;
        }
        break;
    case AnalysisConstraint::Source::Features:
        entry["features"] = pathTextFrom(folder, constraint.raster->path.string());
        if (!constraint.layer.empty()) {
            entry["layer"] = constraint.layer;
        }
        if (!constraint.where.empty()) {
            entry["where"] = constraint.where;
        }
        if (constraint.buffer > 0) {
            entry["buffer"] = constraint.buffer;
        }
        break;
    }
    return entry;
}

Json combinationJson(const AnalysisCombination& combination)
{
    // The bare method name is enough unless an ordered weighted average carries a parameter; then
    // an object holds both, and alpha wins over orness.
    if (combination.method != CombinationChoice::OrderedWeightedAverage ||
        (!combination.alpha && !combination.orness)) {
        return combinationName(combination.method);
    }
    // A list of one pair that starts with a string becomes an object, so the parameter can be
    // added by key.
    Json entry = {{"method", combinationName(combination.method)}};
    if (combination.alpha) {
        entry["alpha"] = *combination.alpha;
    } else {
        entry["orness"] = *combination.orness;
    }
    return entry;
}

Json classesJson(const AnalysisClasses& classes, const std::string& folder)
{
    Json entry = Json::object();
    // Breaks settle the number of classes (0.3 and 0.6 make three), so count is written just for
    // the other methods.
    if (classes.method == AnalysisClasses::Method::Breaks) {
        entry["breaks"] = classes.breaks;
    } else {
        entry["method"] = classMethodName(classes.method);
        entry["count"] = classes.count;
    }
    entry["labels"] = classes.labels;
    entry["raster"] = pathTextFrom(folder, classes.raster.path.string());
    if (classes.table) {
        entry["table"] = pathTextFrom(folder, classes.table->path.string());
    }
    return entry;
}

Json sitesJson(const AnalysisSites& sites, const std::string& folder)
{
    Json entry = Json::object();
    // A score takes precedence over a class; with neither, no field is written and the reader's
    // default applies.
    if (sites.aboveScore) {
        entry["above"] = *sites.aboveScore;
    } else if (sites.suitableClass) {
        entry["class"] = *sites.suitableClass;
    }
    entry["minimum_hectares"] = sites.minimumHectares;
    entry["file"] = pathTextFrom(folder, sites.file.path.string());
    return entry;
}

constexpr const char* kDecisionFields[] = {"combine", "constraints", "classes", "sites"};

} // namespace

std::string withDecisions(const std::string& analysisText, const Analysis& decisions, const std::string& folder)
{
    // With exceptions off, malformed text parses to a discarded value, which is no object either,
    // so one test covers both cases.
    Json document = Json::parse(analysisText, nullptr, false);
    if (!document.is_object()) {
        throw AnalysisError(decisions.fileName + ": the analysis file is no JSON object",
                            "the analysis file is no JSON object");
    }
    // Erasing first keeps a field that the model no longer has from surviving in the file; erasing
    // an absent one does nothing.
    for (const char* field : kDecisionFields) {
        document.erase(field);
    }
    if (decisions.combination.method != CombinationChoice::WeightedSum) {
        document["combine"] = combinationJson(decisions.combination);
    }
    if (!decisions.constraints.empty()) {
        Json list = Json::array();
        for (const AnalysisConstraint& constraint : decisions.constraints) {
            list.push_back(constraintJson(constraint, decisions, folder));
        }
        document["constraints"] = list;
    }
    if (decisions.classes) {
        document["classes"] = classesJson(*decisions.classes, folder);
    }
    if (decisions.sites) {
        document["sites"] = sitesJson(*decisions.sites, folder);
    }
    return document.dump(2) + "\n";
}

std::string keepingDecisions(const std::string& newText, const std::string& replacedText)
{
    const Json replaced = Json::parse(replacedText, nullptr, false);
    Json document = Json::parse(newText, nullptr, false);
    if (!replaced.is_object() || !document.is_object()) {
        return newText;
    }
    bool kept = false;
    for (const char* field : kDecisionFields) {
        // A field present in the new text wins, even when its value is null.
        if (replaced.contains(field) && !document.contains(field)) {
            document[field] = replaced.at(field);
            kept = true;
        }
    }
    // Without a copied field the text goes back byte for byte, not reformatted by dump.
    return kept ? document.dump(2) + "\n" : newText;
}

} // namespace tavimo::analysis

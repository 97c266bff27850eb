/*
 * Writes a criterion as compact JSON text and compares two such texts. criterionFieldsText lays
 * down the source, then resampling, then the scoring that standardiseJson nests under
 * "standardise". sameCriterionFields depends on that writer: it parses both texts, writes them
 * again and compares the strings, so whatever is normalised in writing no longer counts as a
 * difference. The ordered JSON type keeps fields in the order they are added here, which also
 * fixes their order in the text.
 */
#include "analysis/criterion_fields.h"

#include "analysis/path_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tavimo::analysis {
namespace {

using Json = nlohmann::ordered_json;

// A score as the reader takes it: a number, or "nodata".
Json scoreJson(double score)
{
    // JSON has no NaN, and the library would write it as null, so a no-data score travels as a
    // word.
    return std::isnan(score) ? Json("nodata") : Json(score);
}

Json interval(const CriterionScoring::Interval& pair)
{
    return Json::array({pair.first, pair.second});
}

Json standardiseJson(const CriterionScoring& scoring)
{
    Json standardise = Json::object();
    switch (scoring.method) {
    case CriterionScoring::Method::Fuzzy: {
        Json fuzzy = {{"shape", scoring.shape == CriterionScoring::Shape::Linear      ? "linear"
                                : scoring.shape == CriterionScoring::Shape::Sigmoidal ? "sigmoidal"
                                                                                      : "j-shaped"}};
        if (scoring.rising) {
            fuzzy["rising"] = interval(*scoring.rising);
        }
        if (scoring.falling) {
            fuzzy["falling"] = interval(*scoring.falling);
        }
        standardise["fuzzy"] = fuzzy;
        if (scoring.range) {
            standardise["range"] = interval(*scoring.range);
        }
        break;
    }
    case CriterionScoring::Method::Piecewise: {
        Json points = Json::array();
        for (const auto& point : scoring.points) {
            points.push_back(interval(point));
        }
        standardise["piecewise"] = points;
        break;
    }
    case CriterionScoring::Method::Reclass: {
        Json table = Json::array();
        for (const auto& row : scoring.table) {
            Json entry = Json::object();
            if (row.value) {
                entry["value"] = *row.value;
            }
            if (row.from) {
                entry["from"] = *row.from;
            }
            if (row.to) {
                entry["to"] = *row.to;
            }
            entry["score"] = scoreJson(row.score);
            table.push_back(entry);
        }
        // "other" is written even when the scoring has none, so leaving it out and stating
        // "nodata" give the same text and compare as equal.
        Json reclass = {{"table", table}};
        reclass["other"] = scoring.other ? scoreJson(*scoring.other) : Json("nodata");
        standardise["reclass"] = reclass;
        break;
    }
    }
    // Written only when set, so that "round": false and no "round" also compare as equal.
    if (scoring.round) {
        standardise["round"] = true;
    }
    return standardise;
}

} // namespace

std::string criterionFieldsText(const AnalysisCriterion& criterion, const std::filesystem::path& folder)
{
    Json fields = Json::object();
    // criterion.raster.path holds the source whatever its kind: the raster itself, the elevation
    // model of a slope or the features of a distance.
    const std::string source = pathTextFrom(folder.string(), criterion.raster.path.string());
    switch (criterion.source) {
    case CriterionSource::Raster:
        fields["raster"] = source;
        break;
    case CriterionSource::Slope:
        fields["slope"] = {{"dem", source}, {"units", criterion.slopeInPercent ? "percent" : "degrees"}};
        break;
    case CriterionSource::Distance: {
        Json distance = {{"features", source}};
        if (criterion.layer) {
            distance["layer"] = *criterion.layer;
        }
        if (criterion.where) {
            distance["where"] = *criterion.where;
        }
        fields["distance"] = distance;
        break;
    }
    }
    if (criterion.resample) {
        fields["resample"] = *criterion.resample;
    }
    if (criterion.scoring) {
        fields["standardise"] = standardiseJson(*criterion.scoring);
    }
    return fields.dump();
}

bool sameCriterionFields(const std::string& first, const std::string& second)
{
    // Parsing and writing again removes differences of spacing, field order and number form.
    // Relative paths in both texts resolve from the same root, "/".
    const auto canonical = [](const std::string& text) {
        AnalysisCriterion criterion = parseCriterionFields(text, "", "/");
        std::error_code failed;
        // The overload with an error code does not throw when the path cannot be resolved; the
        // path then stays as it was read. A filesystem exception would pass the catch below, which
        // takes AnalysisError alone.
        const auto path = std::filesystem::weakly_canonical(criterion.raster.path, failed);
        if (!failed) {
            criterion.raster.path = path;
        }
        return criterionFieldsText(criterion);
    };
    try {
        return canonical(first) == canonical(second);
    } catch (const AnalysisError&) {
        return false;
    }
}

bool isPrepared(const AnalysisCriterion& criterion)
{
    // False for one case: a plain raster with neither scoring nor resampling.
    return criterion.scoring || criterion.source != CriterionSource::Raster || criterion.resample;
}

} // namespace tavimo::analysis

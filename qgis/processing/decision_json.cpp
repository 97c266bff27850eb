/*
 * Builds a JSON document from plain parameter values, has the analysis file's reader parse it, and
 * copies the decisions out of the result. While the small builders write their fields, they record
 * in one shared ParameterFields which parameter each came from; when the reader refuses,
 * readDocument looks the fault up there and throws a ParameterRefusal. The builders must therefore
 * run before readDocument, with the same ParameterFields. Values that are missing or do not fit
 * are mostly written as they stand, so that the reader does the refusing.
 */
#include "qgis/processing/decision_json.h"

#include "analysis/combination_method.h"
#include "study/analysis_file.h"

#include <QLocale>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tavimo::qgis::processing {
namespace {

using Json = nlohmann::json;

// The COMBINE choices, in the order of the analysis file's methods.
constexpr analysis::CombinationChoice kCombinations[] = {
    analysis::CombinationChoice::WeightedSum, analysis::CombinationChoice::WeightedProduct,
    analysis::CombinationChoice::OrderedWeightedAverage, analysis::CombinationChoice::Topsis};

// The CLASS_METHOD choices after the first, given breaks.
const char* const kClassMethods[] = {"equal-interval", "quantile", "natural-breaks"};

// The values are the indices of SiteValues::of, so their order matters. BestClass has no branch in
// sitesJson: neither "class" nor "above" is then written.
enum SitesOf { BestClass, OneClass, AboveScore };

// Which parameter each field of the JSON comes from.
class ParameterFields {
public:
    // The field is stored without quotes, as a path from the document's root; of() puts the
    // opening quote in front when it searches.
    void add(std::string field, const char* parameter) { m_fields.emplace_back(std::move(field), parameter); }

    // The parameter of the longest field the fault names ("constraints[0].range[1]" before
    // "constraints[0]").
    QString of(const std::string& fault) const
    {
        // Points into m_fields, which does not change during the search. Of two matching fields of
        // equal length the one added first stays, since the comparison is strict.
        const std::pair<std::string, QString>* named = nullptr;
        for (const auto& entry : m_fields) {
            const std::string quoted = "\"" + entry.first;
            const std::size_t at = fault.find(quoted);
            const std::size_t after = at + quoted.size();
            // The character after the match must end the name or go one level deeper. So
            // "constraints[0].range" matches a fault about "constraints[0].range[1]", but
            // "classes.count" would not match "classes.counter". When nothing was found, the sum
            // in after is meaningless, and the test for npos comes first to keep it from being
            // used.
            const bool names = at != std::string::npos && after < fault.size() &&
                               (fault[after] == '"' || fault[after] == '.' || fault[after] == '[');
            if (names && (named == nullptr || entry.first.size() > named->first.size())) {
                named = &entry;
            }
        }
        return named ? named->second : QString();
    }

private:
    std::vector<std::pair<std::string, QString>> m_fields;
};

// "1, 4, 7": each a number (with "." whatever the locale), or the text itself, so that the
// reader's refusal names the entry.
Json numbersOf(const QString& text)
{
    // Empty parts are dropped: "1,,7" gives [1, 7]. A part of blanks is not empty to split, so "1,
    // ,7" keeps an empty text in the middle. "1, x, 7" gives [1, "x", 7].
    Json list = Json::array();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const double number = QLocale::c().toDouble(part.trimmed(), &isNumber);
        list.push_back(isNumber ? Json(number) : Json(part.trimmed().toStdString()));
    }
    return list;
}

Json textsOf(const QString& text)
{
    // Unlike numbersOf, empty parts stay, so that the later labels keep their positions:
    // "low,,high" gives three entries, the second empty.
    Json list = Json::array();
    for (const QString& part : text.split(QLatin1Char(','))) {
        list.push_back(part.trimmed().toStdString());
    }
    return list;
}

Json optionalNumber(const std::optional<double>& value)
{
    // A default Json is null, which stands for an open end in a range and for a score left empty
    // in the sites.
    return value ? Json(*value) : Json();
}

Json constraintsJson(const ExclusionValues& given, ParameterFields& fields)
{
    Json constraints = Json::array();
    // The index is the size of the array at the moment of the call, so fields must be registered
    // before their rule is pushed. With a raster and a criterion but no features, the criterion's
    // fields start with "constraints[1]".
    const auto field = [&constraints](const char* name) {
        return "constraints[" + std::to_string(constraints.size()) + "]" + name;
    };
    if (given.raster) {
        Json rule{{"raster", *given.raster}};
        fields.add(field(""), "EXCLUDE_RASTER");
        if (given.values) {
            rule["values"] = numbersOf(*given.values);
            fields.add(field(".values"), "EXCLUDE_VALUES");
        }
        // One bound is enough: from 5 without an upper bound gives [5, null]. A fault about the
        // range as a whole goes to the bound that was given, the lower one if both were.
        if (given.from || given.to) {
            rule["range"] = Json::array({optionalNumber(given.from), optionalNumber(given.to)});
            fields.add(field(".range"), given.from ? "EXCLUDE_FROM" : "EXCLUDE_TO");
            fields.add(field(".range[0]"), "EXCLUDE_FROM");
            fields.add(field(".range[1]"), "EXCLUDE_TO");
        }
        constraints.push_back(rule);
    }
    if (given.features) {
        Json rule{{"features", *given.features}};
        fields.add(field(""), "EXCLUDE_FEATURES");
        // No field is registered for the layer. A fault about "constraints[0].layer" falls back to
        // the entry "constraints[0]" and so names EXCLUDE_FEATURES, where the layer came from.
        if (given.layer && !given.layer->empty()) {
            rule["layer"] = *given.layer;
        }
        if (given.where) {
            rule["where"] = given.where->toStdString();
            fields.add(field(".where"), "EXCLUDE_WHERE");
        }
        if (given.buffer) {
            rule["buffer"] = *given.buffer;
            fields.add(field(".buffer"), "EXCLUDE_BUFFER");
        }
        constraints.push_back(rule);
    }
    if (given.criterion) {
        Json rule{{"criterion", given.criterion->trimmed().toStdString()}};
        fields.add(field(""), "EXCLUDE_CRITERION");
        fields.add(field(".criterion"), "EXCLUDE_CRITERION");
        if (given.above) {
            rule["above"] = *given.above;
            fields.add(field(".above"), "EXCLUDE_ABOVE");
        }
        if (given.below) {
            rule["below"] = *given.below;
            fields.add(field(".below"), "EXCLUDE_BELOW");
        }
        constraints.push_back(rule);
    }
    return constraints;
}

Json combineJson(const CombinationValues& given, ParameterFields& fields)
{
    // Null tells readOverlayDecisions to leave "combine" out. An alpha or orness given along with
    // the weighted sum is still written, which leaves the verdict on that pairing to the reader.
    if (given.choice <= 0 && !given.alpha && !given.orness) {
        return Json(); // the weighted sum, as the overlay has always computed it
    }
    // The clamp keeps the index inside the table: -1 becomes 0 and 9 becomes 3.
    const auto method = kCombinations[std::clamp(given.choice, 0, static_cast<int>(std::size(kCombinations)) - 1)];
    Json combine{{"method", analysis::combinationName(method)}};
    fields.add("combine", "COMBINE");
    fields.add("combine.method", "COMBINE");
    if (given.alpha) {
        combine["alpha"] = *given.alpha;
        fields.add("combine.alpha", "OWA_ALPHA");
    }
    if (given.orness) {
        combine["orness"] = *given.orness;
        fields.add("combine.orness", "OWA_ORNESS");
    }
    return combine;
}

Json classesJson(const ClassValues& given, ParameterFields& fields)
{
    Json classes{{"raster", given.raster}};
    // Given breaks without any: the reader asks for them, naming BREAKS.
    if (given.method == 0 || given.breaks) {
        // Breaks are written whenever they are given, even beside a computed method, so that the
        // reader sees both and the typed text is not dropped in silence.
        classes["breaks"] = given.breaks ? numbersOf(*given.breaks) : Json::array();
    }
    if (given.method > 0) {
        // The table lacks the given breaks, hence the shift by one: choice 1 is "equal-interval"
        // and 3 "natural-breaks". A larger choice is held at 3.
        classes["method"] = kClassMethods[std::min(given.method, 3) - 1];
        classes["count"] = given.count;
    }
    if (given.labels) {
        classes["labels"] = textsOf(*given.labels);
    }
    // The first element spells out std::pair to fix the element type of the list; the braces after
    // it are converted to that type.
    for (const auto& [field, parameter] : {std::pair{"classes", "CLASS_METHOD"},
                                           {"classes.method", "CLASS_METHOD"},
                                           {"classes.breaks", "BREAKS"},
                                           {"classes.count", "CLASS_COUNT"},
                                           {"classes.labels", "LABELS"},
                                           {"classes.raster", "OUTPUT"}}) {
        fields.add(field, parameter);
    }
    return classes;
}

Json sitesJson(const SiteValues& given, ParameterFields& fields)
{
    Json sites{{"file", given.file}};
    // One class or a score left empty: the reader asks for it, naming its parameter.
    if (given.of == OneClass) {
        sites["class"] = given.suitableClass ? Json(*given.suitableClass) : Json();
    } else if (given.of == AboveScore) {
        sites["above"] = optionalNumber(given.above);
    }
    // Left out rather than written as null when empty, unlike the class and the score, which the
    // chosen kind of site needs.
    if (given.minimumHectares) {
        sites["minimum_hectares"] = *given.minimumHectares;
    }
    for (const auto& [field, parameter] : {std::pair{"sites", "SITES_OF"},
                                           {"sites.class", "SITES_CLASS"},
                                           {"sites.above", "SITES_ABOVE"},
                                           {"sites.minimum_hectares", "MINIMUM_HECTARES"}}) {
        fields.add(field, parameter);
    }
    return sites;
}

// Read by the analysis file's own reader, over the criteria given and a placeholder pair of
// judgements; the caller's outputs stand where the file's would.
analysis::Analysis readDocument(const Json& criteria, const Json& decisions, const ParameterFields& fields,
                                const std::string& label)
{
    // The criteria must hold at least two entries, because the pair of judgements is made from the
    // descriptors of the first two. The judgement of 1 and the output name just fill their places;
    // callers must not use what the reader makes of them.
    Json document{
        {"criteria", criteria},
        {"judgements",
         {{"pairs", {{{"row", criteria[0].at("descriptor")}, {"col", criteria[1].at("descriptor")}, {"value", 1}}}}}},
        {"output", {{"raster", "result.tif"}}}};
    // Adds the decisions at the top level; a key that is already there would be replaced.
    document.update(decisions);
    try {
        return study::parseAnalysis(document.dump(), label, std::filesystem::current_path());
    } catch (const analysis::AnalysisError& error) {
        // The field names are looked up here, while the ParameterFields are at hand. Other kinds
        // of exception pass through unchanged.
        throw ParameterRefusal(error, fields.of(error.fault()));
    }
}

} // namespace

void readOverlayDecisions(analysis::Analysis& analysis, const ExclusionValues& exclusions,
                          const CombinationValues& combination, const std::string& label)
{
    ParameterFields fields;
    const Json constraints = constraintsJson(exclusions, fields);
    const Json combine = combineJson(combination, fields);
    // Returning before the reader is called leaves the analysis untouched, whatever constraints
    // and combination it already holds.
    if (constraints.empty() && combine.is_null()) {
        return;
    }
    // The analysis's own descriptors go into the document so that an exclusion by criterion is
    // read against the criteria it can refer to.
    Json criteria = Json::array();
    for (const analysis::AnalysisCriterion& criterion : analysis.criteria) {
        criteria.push_back({{"descriptor", criterion.descriptor}, {"raster", criterion.raster.path.string()}});
    }
    Json decisions{{"constraints", constraints}};
    if (!combine.is_null()) {
        decisions["combine"] = combine;
    }
    const analysis::Analysis read = readDocument(criteria, decisions, fields, label);
    // Just these two members are taken over, since the rest of the parsed result rests on the
    // filler judgements. Both are replaced together: with exclusions alone, the combination
    // becomes what the reader gives for a document without "combine".
    analysis.constraints = read.constraints;
    analysis.combination = read.combination;
}

study::MapDecisions readMapDecisions(const std::string& mapFile, const ExclusionValues& exclusions,
                                     const ClassValues& classes, const std::optional<SiteValues>& sites,
                                     const std::string& label)
{
    ParameterFields fields;
    Json decisions{{"constraints", constraintsJson(exclusions, fields)}, {"classes", classesJson(classes, fields)}};
    if (sites) {
        decisions["sites"] = sitesJson(*sites, fields);
    }
    // Two entries because readDocument needs a pair; both point to the same map, and neither
    // reaches the result. As each entry is itself an object, the JSON library makes an array of
    // them.
    const Json criteria{{{"descriptor", "suitability"}, {"raster", mapFile}},
                        {{"descriptor", "placeholder"}, {"raster", mapFile}}};
    const analysis::Analysis read = readDocument(criteria, decisions, fields, label);
    study::MapDecisions map;
    map.map = mapFile;
    map.label = label;
    map.constraints = read.constraints;
    // Dereferenced without a test because "classes" was written into the document unconditionally
    // above.
    map.classes = *read.classes;
    map.sites = read.sites;
    return map;
}

} // namespace tavimo::qgis::processing

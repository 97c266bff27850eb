/*
 * Reads the "constraints", "classes" and "sites" of an analysis from JSON into structs, refusing
 * what does not fit with a message that names the field. The three public functions share
 * FieldChecks, which tests types and field names, while the DecisionFieldReader they are given
 * turns paths into inputs and outputs and raises the refusal. The first fault ends the reading.
 * Order matters between the parts: constraints look up criteria that have already been read, and
 * sites need the class count that readClasses settles.
 */
#include "analysis/decision_fields.h"

#include "analysis/geotiff_name.h"
#include "analysis/message_language.h"
#include "input/printable_text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace tavimo::analysis {

namespace {

using Json = nlohmann::json;

// A count of 250 is itself accepted. Breaks are tested against it with >=, as they make one class
// more than their number.
constexpr std::size_t kMostClasses = 250; // the class raster's Byte values below its own two

std::string quoted(const std::string& text)
{
    return "\"" + input::echoed(text) + "\"";
}

// Typed access to JSON values: a method returns the value in the type asked for or refuses through
// the reader, so callers use the result without another test. It keeps a reference to the reader,
// which must outlive it; the public functions create one for the length of a single call.
class FieldChecks {
public:
    explicit FieldChecks(const DecisionFieldReader& reader) : m_reader(reader) {}

    // Callers go on as if the faulty case were gone, for example dereferencing an iterator just
    // tested against end(). The throw keeps the promise of [[noreturn]] should the reader's fail
    // come back, since returning from such a function is undefined behaviour.
    [[noreturn]] void fail(const std::string& fault) const
    {
        m_reader.fail(fault);
        throw std::logic_error(fault); // fail does not return
    }

    // Refuses misspelt or misplaced names rather than ignoring them. The list of known names is
    // put together first for the message; an entry "colour" in "sites" is reported as
    // "sites.colour". Callers make sure that object is a JSON object.
    void onlyFields(const Json& object, const std::string& field, std::initializer_list<const char*> known) const
    {
        std::string list;
        for (const char* name : known) {
            list += (list.empty() ? "" : ", ") + quoted(name);
        }
        for (const auto& entry : object.items()) {
            // A name of its own, not a structured binding: clang 14, which the naming check
            // compiles every file with, cannot capture a binding in a lambda.
            const std::string& key = entry.key();
            if (std::none_of(known.begin(), known.end(), [&key](const char* name) { return key == name; })) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "unknown field %1; the fields here are %2"),
                                {quoted(field + "." + key), list}));
            }
        }
    }

    double number(const Json& value, const std::string& field) const
    {
        // Text such as "5" is refused, not converted. Keeping NaN and infinity out lets the later
        // comparisons, such as lowest against highest or the sorting test of the breaks, rely on
        // ordinary ordering.
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be a number"), {quoted(field)}));
        }
        return value.get<double>();
    }

    // least is a lower bound; a caller that needs an exact length tests it afterwards, as the
    // "range" of a constraint does. A fault inside the list is reported with its position from 0,
    // such as "classes.breaks[2]".
    std::vector<double> numbers(const Json& value, const std::string& field, std::size_t least) const
    {
        if (!value.is_array() || value.size() < least) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be a list of at least %2 numbers"),
                            {quoted(field), std::to_string(least)}));
        }
        std::vector<double> list;
        for (std::size_t i = 0; i < value.size(); ++i) {
            list.push_back(number(value[i], field + "[" + std::to_string(i) + "]"));
        }
        return list;
    }

    std::string text(const Json& value, const std::string& field) const
    {
        if (!value.is_string()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be a text"), {quoted(field)}));
        }
        return value.get<std::string>();
    }

    const DecisionFieldReader& reader() const { return m_reader; }

private:
    const DecisionFieldReader& m_reader;
};

// The source is settled first, and each kind of source then has its own set of permitted fields.
// So "buffer" beside "raster" is refused instead of being dropped without notice.
AnalysisConstraint readConstraint(const Json& value, const std::string& field,
                                  const std::vector<AnalysisCriterion>& criteria, const FieldChecks& checks)
{
    // A value that is not an object counts 0 sources, so the one test below refuses it together
    // with objects that name none or several.
    const int sources = static_cast<int>(value.is_object() && value.contains("raster")) +
                        static_cast<int>(value.is_object() && value.contains("criterion")) +
                        static_cast<int>(value.is_object() && value.contains("features"));
    if (sources != 1) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field %1 must be an object with one of \"raster\", \"criterion\" "
                                                 "and \"features\""),
                               {quoted(field)}));
    }
    AnalysisConstraint constraint;
    constraint.field = field;
    if (value.contains("raster")) {
        checks.onlyFields(value, field, {"raster", "values", "range"});
        constraint.source = AnalysisConstraint::Source::Raster;
        constraint.raster = checks.reader().input(value.at("raster"), field + ".raster", "the raster's path");
        // Equal when both are present or both are absent; exactly one of them has to be given.
        if (value.contains("values") == value.contains("range")) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                     "field %1 needs either \"values\" (the values to leave out) or "
                                                     "\"range\" ([lowest, highest] to leave out)"),
                                   {quoted(field)}));
        }
        if (value.contains("values")) {
            constraint.values = checks.numbers(value.at("values"), field + ".values", 1);
        } else {
            // numbers() has refused fewer than two entries, so the size test here catches three or
            // more. Equal ends pass: [4, 4] has the same number as both its lowest and highest.
            const std::vector<double> range = checks.numbers(value.at("range"), field + ".range", 2);
            if (range.size() != 2 || range[0] > range[1]) {
                checks.fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be [lowest, highest], the lowest first"),
                    {quoted(field + ".range")}));
            }
            constraint.from = range[0];
            constraint.to = range[1];
        }
    } else if (value.contains("criterion")) {
        checks.onlyFields(value, field, {"criterion", "above", "below"});
        constraint.source = AnalysisConstraint::Source::Criterion;
        const std::string descriptor = checks.text(value.at("criterion"), field + ".criterion");
        // Names are compared by descriptorKey on both sides rather than as plain text. With
        // several matches the first criterion is taken.
        const auto named = std::find_if(criteria.begin(), criteria.end(), [&](const AnalysisCriterion& criterion) {
            return descriptorKey(criterion.descriptor) == descriptorKey(descriptor);
        });
        if (named == criteria.end()) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 names no criterion: %2"),
                                   {quoted(field + ".criterion"), quoted(descriptor)}));
        }
        // Kept as a position in criteria, so the constraint stays meaningful only as long as the
        // list keeps its order.
        constraint.criterion = static_cast<std::size_t>(named - criteria.begin());
        // One limit is enough, and both may be given together.
        if (!value.contains("above") && !value.contains("below")) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                     "field %1 needs \"above\" or \"below\" (the raw values to "
                                                     "leave out)"),
                                   {quoted(field)}));
        }
        if (value.contains("above")) {
            constraint.above = checks.number(value.at("above"), field + ".above");
        }
        if (value.contains("below")) {
            constraint.below = checks.number(value.at("below"), field + ".below");
        }
    } else {
        checks.onlyFields(value, field, {"features", "layer", "where", "buffer"});
        constraint.source = AnalysisConstraint::Source::Features;
        // The path of the features goes into the same member as a raster's path; constraint.source
        // tells which of the two it is.
        constraint.raster = checks.reader().input(value.at("features"), field + ".features", "the features' path");
        if (value.contains("layer")) {
            constraint.layer = checks.text(value.at("layer"), field + ".layer");
        }
        if (value.contains("where")) {
            constraint.where = checks.text(value.at("where"), field + ".where");
        }
        // Without "buffer" the member keeps its initial value. Zero is accepted, a negative
        // distance is not.
        if (value.contains("buffer")) {
            constraint.buffer = checks.number(value.at("buffer"), field + ".buffer");
            if (constraint.buffer < 0) {
                checks.fail(
                    translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must not be negative (metres around the "
                                                                     "features)"),
                               {quoted(field + ".buffer")}));
            }
        }
    }
    return constraint;
}

} // namespace

// These names are also what readClasses compares "method" with, so a changed string here changes
// which analysis files are accepted. The return after the switch covers a value outside the four
// enumerators.
std::string classMethodName(AnalysisClasses::Method method)
{
    switch (method) {
    case AnalysisClasses::Method::Breaks:
        return "breaks";
    case AnalysisClasses::Method::EqualInterval:
        return "equal-interval";
    case AnalysisClasses::Method::Quantile:
        return "quantile";
    case AnalysisClasses::Method::NaturalBreaks:
        return "natural-breaks";
    }
    return "breaks";
}

// Keeps the order of the list, and an empty list gives no constraints. Faults are located by
// position from 0: the second entry is "constraints[1]". The criteria must be complete by now,
// because a constraint may name one of them.
std::vector<AnalysisConstraint> readConstraints(const Json& value, const std::vector<AnalysisCriterion>& criteria,
                                                const DecisionFieldReader& reader)
{
    const FieldChecks checks(reader);
    if (!value.is_array()) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"constraints\" must be a list of objects, each with one of "
                                                 "\"raster\", \"criterion\" and \"features\"")));
    }
    std::vector<AnalysisConstraint> constraints;
    for (std::size_t i = 0; i < value.size(); ++i) {
        constraints.push_back(readConstraint(value[i], "constraints[" + std::to_string(i) + "]", criteria, checks));
    }
    return constraints;
}

// Fixes classes.count first, from the breaks or from "count", because the number of labels is
// tested against it and readSites later bounds its class by it. The output paths come last.
AnalysisClasses readClasses(const Json& value, const DecisionFieldReader& reader)
{
    const FieldChecks checks(reader);
    if (!value.is_object()) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"classes\" must be an object with \"raster\" and either "
                                                 "\"breaks\" or \"method\" and \"count\"")));
    }
    checks.onlyFields(value, "classes", {"breaks", "method", "count", "labels", "raster", "table"});
    AnalysisClasses classes;
    // True when both or neither are there, so past this point exactly one of the two is present
    // and the else branch below can read "method" without a test.
    if (value.contains("breaks") == value.contains("method")) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"classes\" needs either \"breaks\" or \"method\" "
                                                 "(\"equal-interval\", \"quantile\" or \"natural-breaks\")")));
    }
    if (value.contains("breaks")) {
        classes.breaks = checks.numbers(value.at("breaks"), "classes.breaks", 1);
        // 249 breaks make 250 classes and pass; 250 breaks would make 251 and are refused.
        if (!std::is_sorted(classes.breaks.begin(), classes.breaks.end()) || classes.breaks.size() >= kMostClasses) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                     "field \"classes.breaks\" must ascend and make at most %1 "
                                                     "classes"),
                                   {std::to_string(kMostClasses)}));
        }
        // Breaks lie between classes, so there is one class more: [2, 4] makes three.
        classes.count = classes.breaks.size() + 1;
        // The number already follows from the breaks; a separate count could contradict them.
        if (value.contains("count")) {
            checks.fail(translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis", "field \"classes.count\" comes with \"method\"; breaks make their own classes")));
        }
    } else {
        const std::string method = checks.text(value.at("method"), "classes.method");
        bool known = false;
        // Breaks is left out on purpose of the choices: "method": "breaks" is refused, as that
        // method is chosen by giving the list itself.
        for (const auto choice : {AnalysisClasses::Method::EqualInterval, AnalysisClasses::Method::Quantile,
                                  AnalysisClasses::Method::NaturalBreaks}) {
            if (method == classMethodName(choice)) {
                classes.method = choice;
                known = true;
            }
        }
        if (!known) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                     "field \"classes.method\" is %1; write \"equal-interval\", "
                                                     "\"quantile\" or \"natural-breaks\""),
                                   {quoted(method)}));
        }
        // A missing count becomes a null value, which fails the integer test and gets the same
        // message as a wrong one. The conditional yields a temporary, whose life the const
        // reference extends to the end of this block.
        const Json& count = value.contains("count") ? value.at("count") : Json();
        // The type is tested before the conversions, so 5.0 or "5" is refused without reaching
        // them. An unsigned number too large for int64 turns negative when converted and falls to
        // the lower bound.
        if (!count.is_number_integer() || count.get<std::int64_t>() < 2 ||
            count.get<std::int64_t>() > static_cast<std::int64_t>(kMostClasses)) {
            checks.fail(translated(
                QT_TRANSLATE_NOOP("tavimo::analysis", "field \"classes.count\" must be a whole number from 2 to %1"),
                {std::to_string(kMostClasses)}));
        }
        classes.count = count.get<std::size_t>();
    }
    if (value.contains("labels")) {
        const Json& labels = value.at("labels");
        // Labels are matched to classes by position, so there must be exactly as many as the count
        // settled above.
        if (!labels.is_array() || labels.size() != classes.count) {
            checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                     "field \"classes.labels\" must list %1 texts, one a class from "
                                                     "the least suitable"),
                                   {std::to_string(classes.count)}));
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            classes.labels.push_back(checks.text(labels[i], "classes.labels[" + std::to_string(i) + "]"));
        }
    } else {
        // Numbered from 1, like the number that "sites.class" takes: three classes become "class
        // 1", "class 2" and "class 3".
        for (std::size_t k = 1; k <= classes.count; ++k) {
            classes.labels.push_back("class " + std::to_string(k));
        }
    }
    if (!value.contains("raster")) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field %1"), {quoted("classes.raster")}));
    }
    classes.raster = reader.output(value.at("raster"), "classes.raster", "the class raster's path");
    // A problem comes back as text and is placed in the refusal after the field's name; an empty
    // optional lets the path through.
    if (const auto problem = geoTiffNameProblem(classes.raster.text)) {
        checks.fail(
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1: %2"), {quoted("classes.raster"), *problem}));
    }
    if (value.contains("table")) {
        classes.table = reader.output(value.at("table"), "classes.table", "the area table's path");
    }
    return classes;
}

// Chooses the regions either by a score ("above") or by a class. classes is empty when the
// analysis has none, which is refused unless a score is given. An analysis that has them must pass
// the outcome of readClasses, since both the bound and the default of the class come from its
// count.
AnalysisSites readSites(const Json& value, const std::optional<AnalysisClasses>& classes,
                        const DecisionFieldReader& reader)
{
    const FieldChecks checks(reader);
    if (!value.is_object()) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"sites\" must be an object with \"file\" and optionally "
                                                 "\"class\" or \"above\" and \"minimum_hectares\"")));
    }
    checks.onlyFields(value, "sites", {"file", "class", "above", "minimum_hectares"});
    AnalysisSites sites;
    if (value.contains("class") && value.contains("above")) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"sites\" gives both \"class\" and \"above\"; give one "
                                                 "of them")));
    }
    // The order of these branches matters: a score needs no classes, so it is looked at first, and
    // the refusal that follows ensures that the last two branches can dereference classes.
    if (value.contains("above")) {
        sites.aboveScore = checks.number(value.at("above"), "sites.above");
    } else if (!classes) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "field \"sites\" finds the regions of a class, and there is no "
                                                 "\"classes\"; add \"classes\" or give \"sites.above\", a score")));
    } else if (value.contains("class")) {
        const Json& number = value.at("class");
        // Classes count from 1, so with five of them 0 and 6 are refused. The integer test comes
        // first here too, ahead of the conversions.
        if (!number.is_number_integer() || number.get<std::int64_t>() < 1 ||
            number.get<std::int64_t>() > static_cast<std::int64_t>(classes->count)) {
            checks.fail(
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field \"sites.class\" must be a class from 1 to %1"),
                           {std::to_string(classes->count)}));
        }
        sites.suitableClass = number.get<std::size_t>();
    } else {
        // With no class named, the highest one is taken. Labels run from the least suitable, so
        // the last is the most suitable: class 5 of five.
        sites.suitableClass = classes->count;
    }
    // Optional; without it the minimum area keeps its initial value. Zero is accepted.
    if (value.contains("minimum_hectares")) {
        sites.minimumHectares = checks.number(value.at("minimum_hectares"), "sites.minimum_hectares");
        if (sites.minimumHectares < 0) {
            checks.fail(translated(
                QT_TRANSLATE_NOOP("tavimo::analysis", "field \"sites.minimum_hectares\" must not be negative")));
        }
    }
    // "file" is the one field that "sites" must have in either form. It is looked at last, so a
    // fault in the choice of regions is reported before a missing file.
    if (!value.contains("file")) {
        checks.fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field %1"), {quoted("sites.file")}));
    }
    sites.file = reader.output(value.at("file"), "sites.file", "the GeoPackage of the candidate sites");
    return sites;
}

} // namespace tavimo::analysis

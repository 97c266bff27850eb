/*
 * Turns the JSON text of an analysis into an Analysis, or throws an AnalysisError about the first
 * fault met. readAnalysisFile loads the text and hands it, with the file's own folder, to
 * parseAnalysis, which parses it strictly and lets an AnalysisReader walk the document. The reader
 * goes from the outside in: the shape of a value, then unknown names, then the fields themselves,
 * with the dotted name of the current field passed down for messages. Order matters at the top,
 * since judgements are checked against the criteria, and sensitivity against the kind of
 * judgements. A criterion's fields or its scoring can also be parsed alone, by the same code and
 * so under the same rules.
 */
#include "analysis/analysis_file.h"

#include "analysis/weight_sampling.h"

#include "analysis/combination_field.h"
#include "analysis/criterion_fields.h"
#include "analysis/decision_fields.h"
#include "analysis/geotiff_name.h"
#include "analysis/judgement_value.h"
#include "analysis/message_language.h"
#include "analysis/virtual_path.h"
#include "input/printable_text.h"
#include "input/strict_json.h"
#include "input/text_file.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>

namespace tavimo::analysis {
namespace {

using Json = nlohmann::json;

std::string inQuotes(const std::string& text)
{
    return "\"" + input::echoed(text) + "\"";
}

// Trims spaces and tabs at both ends, and nothing else. For " 1/3 " first is 1 and last is 3, so
// substr(1, 3) gives "1/3". A text of blanks alone has no first character to keep; the test for
// npos returns an empty text there, where substr would throw std::out_of_range.
std::string withoutBlanks(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Joins the names for a message, with a comma between them and the translated " and " before the
// last: three names read "a", "b" and "c". A single name gets no separator, and the blanks around
// the word belong to the translated text.
std::string listOfNames(std::initializer_list<const char*> names)
{
    std::string list;
    std::size_t i = 0;
    for (const char* name : names) {
        if (i > 0) {
            list += (i + 1 == names.size()) ? translated(QT_TRANSLATE_NOOP("tavimo::analysis", " and "))
                                            : std::string(", ");
        }
        list += inQuotes(name);
        ++i;
    }
    return list;
}

// Turns a parsed JSON document into an Analysis, field by field, so that every message
// can name the field it is about.
class AnalysisReader {
public:
    // The file name serves messages and Analysis::fileName and is not opened here; it may be any
    // label. The base folder is what relative paths in the document are joined to, so it may be
    // empty where no path will be read.
    AnalysisReader(std::string fileName, std::filesystem::path baseFolder)
        : m_fileName(std::move(fileName)),
          m_baseFolder(std::move(baseFolder))
    {
    }

    // Reads the fields in a fixed order and stops at the first fault by throwing, so a caller gets
    // either a whole Analysis or none. An optional field that is absent leaves the member at the
    // default its struct gives it.
    Analysis read(const Json& document)
    {
        if (!document.is_object()) {
            fail(translated(
                QT_TRANSLATE_NOOP("tavimo::analysis", "the analysis must be a JSON object with the fields %1"),
                {listOfNames({"criteria", "judgements", "output"})}));
        }
        // Runs before the required fields are looked up, so a misspelt "critera" is reported as an
        // unknown field with the list of right names, and not as a missing "criteria".
        refuseUnknownFields(document, "",
                            {"$schema", "version", "criteria", "grid", "judgements", "output", "sensitivity", "combine",
                             "constraints", "classes", "sites"});

        Analysis analysis;
        analysis.fileName = m_fileName;
        // The schema an editor checks the file against; the reader checks it all itself.
        if (document.contains("$schema")) {
            // The text is checked and then dropped; the Analysis keeps no trace of it.
            requireText(document.at("$schema"), "$schema",
                        translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path or address of the file's schema")));
        }
        // Read ahead of the criteria, so that a version this reader does not know is reported
        // before a value deeper in the file that it might misjudge.
        if (document.contains("version")) {
            analysis.version = readVersion(document.at("version"));
        }
        // Must come before the judgements and the constraints, which are both read against this
        // list.
        analysis.criteria = readCriteria(required(document, "", "criteria"));
        if (document.contains("grid")) {
            const Json& grid = document.at("grid");
            requireObject(grid, "grid",
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"like\": a raster on the study grid")));
            refuseUnknownFields(grid, "grid", {"like"});
            analysis.gridLike = readPath(
                required(grid, "grid", "like"), "grid.like",
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of a raster on the study grid")));
        }
        // Pairs name criteria by descriptor and a matrix is sized by their number, so the list
        // passed here has to be complete and already checked for duplicates.
        analysis.judgements = readJudgements(required(document, "", "judgements"), analysis.criteria);
        analysis.outputs = readOutputs(required(document, "", "output"));
        if (document.contains("sensitivity")) {
            // The flag says whether the judgements came as a group, which is why they are read
            // first: a sensitivity whose source is "group" is refused without one.
            analysis.sensitivity = readSensitivity(document.at("sensitivity"),
                                                   std::holds_alternative<JudgementGroup>(analysis.judgements));
        }
        if (document.contains("combine")) {
            // readCombination stands outside this class and reports through the callback. The
            // callback does not return, because fail throws, so a fault there ends the reading as
            // one found here does.
            analysis.combination = readCombination(document.at("combine"),
                                                   [this](const std::string& fault) { fail(fault); });
        }
        // Lends this reader's fault reporting and path rules to the functions that read
        // constraints, classes and sites, so that their messages carry the same file name and
        // their paths are resolved against the same folder. The callbacks hold this, so the object
        // must not outlive the call.
        const DecisionFieldReader decisions{
            [this](const std::string& fault) { fail(fault); },
            [this](const Json& path, const std::string& field, const std::string& meaning) {
                return readPath(path, field, meaning);
            },
            [this](const Json& path, const std::string& field, const std::string& meaning) {
                return readOutputPath(path, field, meaning);
            }};
        if (document.contains("constraints")) {
            analysis.constraints = readConstraints(document.at("constraints"), analysis.criteria, decisions);
        }
        if (document.contains("classes")) {
            analysis.classes = readClasses(document.at("classes"), decisions);
        }
        if (document.contains("sites")) {
            // Sites are read against the classes, so the classes must be filled in first; where
            // the file has none, the default value is passed.
            analysis.sites = readSites(document.at("sites"), analysis.classes, decisions);
        }
        return analysis;
    }

    // One criterion's "standardise" on its own, read as the file's criteria have it.
    CriterionScoring readStandardise(const Json& value, const std::string& field) const
    {
        return readScoring(value, field);
    }

    // One criterion's fields but its descriptor, read as the file's criteria have them.
    AnalysisCriterion readCriterionFields(const Json& value) const
    {
        // The empty parent makes child() name the fields bare, "slope.dem" for example, where the
        // same field in a file would be "criteria[0].slope.dem".
        requireObject(value, "",
                      translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"raster\", \"slope\" or \"distance\"")));
        // "descriptor" is not in this list, so a text that includes one is refused as having an
        // unknown field.
        refuseUnknownFields(value, "", {"raster", "slope", "distance", "resample", "standardise"});
        AnalysisCriterion criterion;
        // Also refuses a slope or a distance that comes without "standardise", so below the field
        // can be missing only for a plain raster.
        readSource(value, "", criterion);
        if (value.contains("standardise")) {
            criterion.scoring = readScoring(value.at("standardise"), "standardise");
        }
        return criterion;
    }

private:
    // The fault is given twice, with the file's name in front and bare, so that whoever catches it
    // can show either. Since the function is marked noreturn, required and criterionNamed may end
    // in it without returning a value.
    [[noreturn]] void fail(const std::string& what) const { throw AnalysisError(m_fileName + ": " + what, what); }

    // Builds the dotted name used in messages: child("grid", "like") is "grid.like". At the top
    // level the parent is empty and the name stands alone, without a leading dot.
    static std::string child(const std::string& parent, const std::string& name)
    {
        return parent.empty() ? name : parent + "." + name;
    }

    // The index counts from 0 as in the file's list, so the third criterion is "criteria[2]", and
    // its raster, through child, "criteria[2].raster".
    static std::string element(const std::string& parent, std::size_t index)
    {
        return parent + "[" + std::to_string(index) + "]";
    }

    // Returns a reference into the parsed document, which must therefore outlive its use. Callers
    // check with requireObject first: nlohmann's find on a value that is no object simply finds
    // nothing, and the message would then speak of a missing field where the shape is wrong.
    const Json& required(const Json& object, const std::string& parent, const char* name) const
    {
        const auto found = object.find(name);
        if (found == object.end()) {
            fail(
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field %1"), {inQuotes(child(parent, name))}));
        }
        return *found;
    }

    // A misspelt optional field would otherwise be skipped without a word ("quicklok"
    // and no quicklook): every field the file holds must be one the reader knows.
    void refuseUnknownFields(const Json& object, const std::string& parent,
                             std::initializer_list<const char*> known) const
    {
        // nlohmann::json keeps an object's keys sorted, so of several unknown fields the first in
        // that order is reported, not the first one written.
        for (const auto& [key, value] : object.items()) {
            bool isKnown = false;
            for (const char* name : known) {
                isKnown = isKnown || key == name;
            }
            if (!isKnown) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "unknown field %1; the fields here are %2"),
                                {inQuotes(child(parent, key)), listOfNames(known)}));
            }
        }
    }

    void requireObject(const Json& value, const std::string& field, const std::string& holding) const
    {
        if (!value.is_object()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be an object with %2"),
                            {inQuotes(field), holding}));
        }
    }

    // Hands out the array inside the document itself, not a copy. An empty list passes; a caller
    // that needs entries tests for that itself, as readGroup does and as readCriteria does through
    // its lower limit.
    const Json::array_t& requireArray(const Json& value, const std::string& field, const std::string& holding) const
    {
        if (!value.is_array()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be a list of %2"),
                            {inQuotes(field), holding}));
        }
        return value.get_ref<const Json::array_t&>();
    }

    // Gives back a text of at least one character. A wrong type and an empty text get different
    // messages, since the second has the right form and lacks only its content.
    std::string requireText(const Json& value, const std::string& field, const std::string& meaning) const
    {
        if (!value.is_string()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be a text (%2)"),
                            {inQuotes(field), meaning}));
        }
        const auto& text = value.get_ref<const std::string&>();
        if (text.empty()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is empty; give %2"),
                            {inQuotes(field), meaning}));
        }
        return text;
    }

    // Keeps three things together: the field's name for later messages, the text as the analyst
    // wrote it, and the path it resolves to. Nothing is opened here, so a file that does not exist
    // is not noticed at this point.
    AnalysisPath readPath(const Json& value, const std::string& field, const std::string& meaning) const
    {
        AnalysisPath path;
        path.field = field;
        path.text = requireText(value, field, meaning);
        // Decided before std::filesystem touches the text. A GDAL name such as
        // "/vsizip/a.zip/b.tif" is no path on the disk, and normalising one could change it, for
        // instance by joining two slashes into one.
        if (isGdalVirtualPath(path.text)) {
            path.path = resolvedVirtualPath(path.text, m_baseFolder);
            return path;
        }
        const std::filesystem::path written(path.text);
        // An absolute path stands by itself, a relative one starts from the base folder:
        // "../dem.tif" in /study/run becomes /study/dem.tif. The work is on the text alone, so
        // ".." is taken away without following symbolic links.
        path.path = (written.is_absolute() ? written : m_baseFolder / written).lexically_normal();
        return path;
    }

    // Results are written beside each other and moved into place in a folder: a virtual
    // file system or a server is no place for them.
    AnalysisPath readOutputPath(const Json& value, const std::string& field, const std::string& meaning) const
    {
        AnalysisPath path = readPath(value, field, meaning);
        // The tests look at the text as written, because path.path may by now have been joined to
        // the base folder and normalised, and would no longer show what kind of name it was.
        if (isGdalVirtualPath(path.text) || isNetworkPath(path.text)) {
            fail(translated(
                QT_TRANSLATE_NOOP("tavimo::analysis",
                                  "field %1 is %2; an output is a file in a folder, not a GDAL virtual path or a URL"),
                {inQuotes(field), inQuotes(path.text)}));
        }
        return path;
    }

    std::vector<AnalysisCriterion> readCriteria(const Json& value) const
    {
        const auto& list = requireArray(
            value, "criteria",
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "objects with \"descriptor\" and \"raster\"")));
        // The limits are checked before any entry is read, so a list of the wrong length is
        // reported as such even when its entries have faults too. The casts keep the comparison
        // between unsigned values.
        if (list.size() < static_cast<std::size_t>(kMinCriteria) ||
            list.size() > static_cast<std::size_t>(kMaxCriteria)) {
            // Singular and plural are two whole sentences and not one with a changing word, so
            // that each can be translated as it stands.
            fail(translated(list.size() == 1
                                ? QT_TRANSLATE_NOOP("tavimo::analysis",
                                                    "\"criteria\" lists %1 criterion; an analysis needs %2 to %3")
                                : QT_TRANSLATE_NOOP("tavimo::analysis",
                                                    "\"criteria\" lists %1 criteria; an analysis needs %2 to %3"),
                            {std::to_string(list.size()), std::to_string(kMinCriteria), std::to_string(kMaxCriteria)}));
        }
        std::vector<AnalysisCriterion> criteria;
        // Maps each descriptor's comparison key to the index of the criterion that holds it, so a
        // clash can name both places.
        std::map<std::string, std::size_t> indexOfDescriptor;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto field = element("criteria", i);
            requireObject(list[i], field,
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"descriptor\" and \"raster\"")));
            refuseUnknownFields(list[i], field,
                                {"descriptor", "raster", "slope", "distance", "resample", "standardise"});

            AnalysisCriterion criterion;
            const auto descriptorField = child(field, "descriptor");
            criterion.descriptor = requireText(
                required(list[i], field, "descriptor"), descriptorField,
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the criterion's name")));
            // The report is made of TAB-separated lines; a descriptor holding either would
            // shift its columns or split its lines.
            if (criterion.descriptor.find_first_of("\t\r\n") != std::string::npos) {
                fail(translated(
                    QT_TRANSLATE_NOOP(
                        "tavimo::analysis",
                        "field %1 holds a tab or a line break; the report cannot hold it, rename the criterion"),
                    {inQuotes(descriptorField)}));
            }
            // emplace leaves an existing entry alone and returns it, so for a duplicate
            // earlier->second is the index of the first criterion with that name. With "Slope" at
            // 0 and "Slope " at 2, the keys are equal and the message names criteria[0] and
            // criteria[2].
            const auto [earlier, isNew] = indexOfDescriptor.emplace(descriptorKey(criterion.descriptor), i);
            if (!isNew) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "%1 and %2 have the same descriptor %3; give each criterion its own"),
                                {element("criteria", earlier->second), field, inQuotes(criterion.descriptor)}));
            }
            // Comes before the scoring is read because it fills in the kind of source and, from
            // that, decides whether "standardise" may be left out.
            readSource(list[i], field, criterion);
            if (list[i].contains("standardise")) {
                criterion.scoring = readScoring(list[i].at("standardise"), child(field, "standardise"));
            }
            criteria.push_back(std::move(criterion));
        }
        return criteria;
    }

    // "raster", "slope" or "distance", and "resample" where a grid is to be changed.
    void readSource(const Json& value, const std::string& field, AnalysisCriterion& criterion) const
    {
        const std::string sources = listOfNames({"raster", "slope", "distance"});
        // Counts the sources present, so that none and more than one can be told apart: none is a
        // missing field, several are a contradiction.
        const int given = static_cast<int>(value.contains("raster")) + static_cast<int>(value.contains("slope")) +
                          static_cast<int>(value.contains("distance"));
        if (given == 0) {
            // Called for its throw: "raster" is known to be absent here. Without it a criterion
            // with no source would fall through to the last branch below and be treated as a
            // distance.
            required(value, field, "raster"); // "missing field", as for any required field
        }
        if (given > 1) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must hold exactly one of %2"),
                            {inQuotes(field), sources}));
        }
        // This branch sets no source and relies on the struct's default being
        // CriterionSource::Raster; the check at the end of the function would otherwise demand
        // "standardise" of a plain raster.
        if (value.contains("raster")) {
            criterion.raster = readPath(
                value.at("raster"), child(field, "raster"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the criterion's raster")));
        } else if (value.contains("slope")) {
            criterion.source = CriterionSource::Slope;
            const auto slopeField = child(field, "slope");
            const Json& slope = value.at("slope");
            requireObject(slope, slopeField,
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"dem\" and optionally \"units\"")));
            refuseUnknownFields(slope, slopeField, {"dem", "units"});
            // For a slope, raster holds the path of the terrain model the slope is derived from,
            // not that of a finished slope map; criterion.source tells the two apart.
            criterion.raster = readPath(
                required(slope, slopeField, "dem"), child(slopeField, "dem"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the terrain model")));
            if (slope.contains("units")) {
                const std::string units = requireText(slope.at("units"), child(slopeField, "units"),
                                                      listOfNames({"degrees", "percent"}));
                // The comparison is exact, so "Percent" is refused. When the field is absent,
                // slopeInPercent keeps its default.
                if (units != "degrees" && units != "percent") {
                    fail(translated(
                        QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; write one of %3"),
                        {inQuotes(child(slopeField, "units")), inQuotes(units), listOfNames({"degrees", "percent"})}));
                }
                criterion.slopeInPercent = units == "percent";
            }
        } else {
            criterion.source = CriterionSource::Distance;
            const auto distanceField = child(field, "distance");
            const Json& distance = value.at("distance");
            requireObject(distance, distanceField,
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                       "\"features\" and optionally \"layer\" and \"where\"")));
            refuseUnknownFields(distance, distanceField, {"features", "layer", "where"});
            // For a distance, raster holds the path of the vector features and not of a raster.
            // Code that opens this path has to look at criterion.source first.
            criterion.raster = readPath(
                required(distance, distanceField, "features"), child(distanceField, "features"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the features (lines, points, areas)")));
            if (distance.contains("layer")) {
                criterion.layer = requireText(distance.at("layer"), child(distanceField, "layer"),
                                              translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the layer's name")));
            }
            // The filter is stored as written. Its syntax is not examined here, only that it is a
            // text and not empty.
            if (distance.contains("where")) {
                criterion.where = requireText(
                    distance.at("where"), child(distanceField, "where"),
                    translated(QT_TRANSLATE_NOOP("tavimo::analysis", "an attribute filter such as TYPE = 'river'")));
            }
        }
        if (value.contains("resample")) {
            const auto resampleField = child(field, "resample");
            const std::string methods = listOfNames({"nearest", "bilinear", "cubic", "average", "mode"});
            // Tested before the method is read, so for a distance the advice to leave the field
            // out comes even when its value is wrong as well.
            if (criterion.source == CriterionSource::Distance) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "field %1: a distance is computed on the study grid itself; "
                                                  "leave it out"),
                                {inQuotes(resampleField)}));
            }
            const std::string method = requireText(value.at("resample"), resampleField, methods);
            // The accepted words stand twice, here and in the list made for the messages above. A
            // method added to one must be added to the other, or the message will not match what
            // is accepted.
            if (method != "nearest" && method != "bilinear" && method != "cubic" && method != "average" &&
                method != "mode") {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; write one of %3"),
                                {inQuotes(resampleField), inQuotes(method), methods}));
            }
            criterion.resample = method;
        }
        // A slope or a distance is no score; a weighted sum of degrees and metres means nothing.
        if (criterion.source != CriterionSource::Raster && !value.contains("standardise")) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                              "%1 makes %2 of raw values, not scores; add %3 to say how they are "
                                              "scored"),
                            {inQuotes(field),
                             criterion.source == CriterionSource::Slope
                                 ? translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a slope"))
                                 : translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a distance")),
                             inQuotes(child(field, "standardise"))}));
        }
    }

    double readNumber(const Json& value, const std::string& field, const std::string& meaning) const
    {
        // The type is tested first, since get<double>() on a text or a list would throw nlohmann's
        // own exception, which knows nothing of the field. A number that passes is finite, which
        // readScore depends on.
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; give a number (%3)"),
                            {inQuotes(field), value.dump(), meaning}));
        }
        return value.get<double>();
    }

    // Checks the count and that both are numbers, but not how they relate: [9, 1] passes. Callers
    // that need two different or ordered numbers must see to it themselves. A fault in an entry
    // names its place, such as "range[1]" after the parent's name.
    CriterionScoring::Interval readTwoNumbers(const Json& value, const std::string& field,
                                              const std::string& meaning) const
    {
        if (!value.is_array() || value.size() != 2) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; give a list of two numbers (%3)"),
                            {inQuotes(field), value.dump(), meaning}));
        }
        return {readNumber(value[0], element(field, 0), meaning), readNumber(value[1], element(field, 1), meaning)};
    }

    // A score, or "nodata" where no-data may stand (as NaN).
    double readScore(const Json& value, const std::string& field, bool mayBeNoData) const
    {
        // Only this exact word gives NaN. As readNumber refuses whatever is not finite, a NaN
        // score can mean nothing but no-data to the code that receives it.
        if (mayBeNoData && value.is_string() && value.get_ref<const std::string&>() == "nodata") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        return readNumber(value, field,
                          mayBeNoData ? translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a score, or \"nodata\""))
                                      : translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a score")));
    }

    // The method and its parameters as written. Whether the control points ascend is the
    // study's check, with the scoring functions' own rules (study/analysis_file.h).
    CriterionScoring readScoring(const Json& value, const std::string& field) const
    {
        const std::string methods = listOfNames({"reclass", "fuzzy", "piecewise"});
        requireObject(
            value, field,
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "one of %1, and optionally \"range\""), {methods}));
        refuseUnknownFields(value, field, {"reclass", "fuzzy", "piecewise", "range", "round"});
        const int given = static_cast<int>(value.contains("reclass")) + static_cast<int>(value.contains("fuzzy")) +
                          static_cast<int>(value.contains("piecewise"));
        // None and several get the same message here, unlike in readSource, because no one of the
        // three methods is the usual one to call missing.
        if (given != 1) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must hold exactly one of %2"),
                            {inQuotes(field), methods}));
        }
        CriterionScoring scoring;
        // Kept with the scoring so that a check made after the reading can still name the field at
        // fault.
        scoring.field = field;
        if (value.contains("reclass")) {
            scoring.method = CriterionScoring::Method::Reclass;
            readReclass(value.at("reclass"), child(field, "reclass"), scoring);
        } else if (value.contains("fuzzy")) {
            scoring.method = CriterionScoring::Method::Fuzzy;
            readFuzzy(value.at("fuzzy"), child(field, "fuzzy"), scoring);
        } else {
            scoring.method = CriterionScoring::Method::Piecewise;
            const auto pointsField = child(field, "piecewise");
            // The points are stored in the order written: [[0, 1], [500, 9]] becomes the pairs (0,
            // 1) and (500, 9). An empty list passes this function.
            const auto& points = requireArray(
                value.at("piecewise"), pointsField,
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "points [x, score] in ascending x")));
            for (std::size_t i = 0; i < points.size(); ++i) {
                scoring.points.push_back(
                    readTwoNumbers(points[i], element(pointsField, i),
                                   translated(QT_TRANSLATE_NOOP("tavimo::analysis", "x and its score"))));
            }
        }
        if (value.contains("range")) {
            const auto rangeField = child(field, "range");
            // The method has been settled above, so this test can rely on it. A range beside a
            // table or a curve is refused and not ignored, so that nobody believes it had an
            // effect.
            if (scoring.method != CriterionScoring::Method::Fuzzy) {
                fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis",
                                      "field %1 maps a fuzzy membership's 0 to 1 onto another scale; a table or a "
                                      "curve gives its scores as written, so leave it out"),
                    {inQuotes(rangeField)}));
            }
            // The first number belongs to membership 0 and the second to membership 1. They need
            // not ascend: [9, 1] gives the full members the low score.
            scoring.range = readTwoNumbers(
                value.at("range"), rangeField,
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the scores of membership 0 and of membership 1")));
            if (scoring.range->first == scoring.range->second) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "field %1 maps every cell onto one score; give two different scores"),
                                {inQuotes(rangeField)}));
            }
        }
        // Read for each of the three methods, and false when the field is left out. The longer
        // readFlag is used because the parent is this scoring and not "output".
        scoring.round = readFlag(
            value, field, "round",
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "round each score to a whole number")), false);
        return scoring;
    }

    // Adds the rows to scoring.table in the order written. Rows are not compared with one another
    // here, so overlapping ranges are not reported by this function.
    void readReclass(const Json& value, const std::string& field, CriterionScoring& scoring) const
    {
        requireObject(value, field,
                      translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"table\" and optionally \"other\"")));
        refuseUnknownFields(value, field, {"table", "other"});
        const auto tableField = child(field, "table");
        const auto& rows = requireArray(
            required(value, field, "table"), tableField,
            translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis", "rows {\"value\": v, \"score\": s} or {\"from\": a, \"to\": b, \"score\": s}")));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto rowField = element(tableField, i);
            requireObject(rows[i], rowField,
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                       "\"score\" and either \"value\" or \"from\" and/or \"to\"")));
            refuseUnknownFields(rows[i], rowField, {"value", "from", "to", "score"});
            CriterionScoring::ReclassRow row;
            // An absent bound comes back as an empty optional, not as 0, because 0 is an ordinary
            // value of a raster. The lambda refers to the current row through i and rowField and
            // is used only within this pass of the loop.
            const auto bound = [&](const char* name) -> std::optional<double> {
                if (!rows[i].contains(name)) {
                    return std::nullopt;
                }
                return readNumber(rows[i].at(name), child(rowField, name),
                                  translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a value of the raster")));
            };
            row.value = bound("value");
            row.from = bound("from");
            row.to = bound("to");
            // The optionals are tested for presence, not for their number, so a row with "value":
            // 0 counts as giving a value.
            if (row.value && (row.from || row.to)) {
                fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis", "%1 gives both \"value\" and a range; keep one of them"),
                    {inQuotes(rowField)}));
            }
            // One end is enough for a range: {"from": 10, "score": 3} passes with row.to left
            // empty, which leaves that side without a limit in the file. Only a row with none of
            // the three fields is refused.
            if (!row.value && !row.from && !row.to) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "%1 gives no \"value\" and no \"from\" or \"to\"; give the values "
                                                  "the row scores"),
                                {inQuotes(rowField)}));
            }
            // A row may send its values to no-data, in which case the score is stored as NaN.
            row.score = readScore(required(rows[i], rowField, "score"), child(rowField, "score"), true);
            scoring.table.push_back(row);
        }
        if (value.contains("other")) {
            const double other = readScore(value.at("other"), child(field, "other"), true);
            // Writing "other": "nodata" has the same effect as leaving the field out:
            // scoring.other stays unset. The NaN is not stored, so code that uses other has one
            // form of "nothing given" to handle and not two.
            if (!std::isnan(other)) {
                scoring.other = other;
            }
        }
    }

    // Fills in the shape and one or both slopes of the membership. "rising" alone gives a curve
    // that only climbs, "falling" alone one that only drops, and both together describe a rise and
    // a later fall. The order of the four numbers is not checked here.
    void readFuzzy(const Json& value, const std::string& field, CriterionScoring& scoring) const
    {
        requireObject(value, field,
                      translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                   "\"shape\" and \"rising\": [a, b], \"falling\": [c, d] or both")));
        refuseUnknownFields(value, field, {"shape", "rising", "falling"});
        const auto shapeField = child(field, "shape");
        const std::string shapes = listOfNames({"linear", "sigmoidal", "j-shaped"});
        const std::string shape = requireText(required(value, field, "shape"), shapeField, shapes);
        // The last branch throws, so past this chain the shape is one of the three named here. A
        // new shape needs a branch and an entry in the list of names above.
        if (shape == "linear") {
            scoring.shape = CriterionScoring::Shape::Linear;
        } else if (shape == "sigmoidal") {
            scoring.shape = CriterionScoring::Shape::Sigmoidal;
        } else if (shape == "j-shaped") {
            scoring.shape = CriterionScoring::Shape::JShaped;
        } else {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; write one of %3"),
                            {inQuotes(shapeField), inQuotes(shape), shapes}));
        }
        if (value.contains("rising")) {
            scoring.rising = readTwoNumbers(
                value.at("rising"), child(field, "rising"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a and b, where the membership rises from 0 to 1")));
        }
        if (value.contains("falling")) {
            scoring.falling = readTwoNumbers(
                value.at("falling"), child(field, "falling"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "c and d, where the membership falls from 1 to 0")));
        }
        // Checked after both fields were read, so that either one satisfies it; the message names
        // both, since neither is required by itself.
        if (!scoring.rising && !scoring.falling) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field %1 (or %2)"),
                            {inQuotes(child(field, "rising")), inQuotes(child(field, "falling"))}));
        }
    }

    // A judgement is a JSON number or a text holding a number or a fraction "a/b".
    double readJudgementValue(const Json& value, const std::string& field) const
    {
        // Stays empty for a wrong type as well as for a text that cannot be read, so that the
        // single test below covers these cases together with zero, negative and non-finite
        // numbers.
        std::optional<double> number;
        if (value.is_number()) {
            number = value.get<double>();
        } else if (value.is_string()) {
            double read = 0;
            // Blanks around the text are removed first, so " 1/3 " is read like "1/3". Any reading
            // other than a number leaves the optional empty.
            if (parseCellValue(withoutBlanks(value.get<std::string>()), read) == CellReading::Number) {
                number = read;
            }
        }
        if (!number || !std::isfinite(*number) || !(*number > 0)) {
            fail(translated(
                QT_TRANSLATE_NOOP(
                    "tavimo::analysis",
                    "%1: %2 is not a positive number; a judgement is a value of the 1 to 9 scale, its reciprocal, or a fraction such as \"1/3\""),
                {field, value.dump()}));
        }
        return *number;
    }

    // Returns the position in the criteria list. Descriptors are compared by their keys, so blanks
    // at the ends do not matter; readCriteria has already refused equal keys, so no more than one
    // criterion can match and the order of the search is of no account.
    std::size_t criterionNamed(const Json& value, const std::string& field,
                               const std::vector<AnalysisCriterion>& criteria) const
    {
        const auto name = requireText(value, field,
                                      translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a criterion's descriptor")));
        const auto key = descriptorKey(name);
        for (std::size_t i = 0; i < criteria.size(); ++i) {
            if (descriptorKey(criteria[i].descriptor) == key) {
                return i;
            }
        }
        fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1: %2 is not the descriptor of any criterion"),
                        {field, inQuotes(name)}));
    }

    // 1 up to the version this program writes; a later version may hold what this one
    // would misread.
    int readVersion(const Json& value) const
    {
        // A fraction is refused even when it is whole: nlohmann reads 2.0 as a float, not an
        // integer. A whole number beyond the range of long long converts to a negative one and so
        // fails the second test.
        if (!value.is_number_integer() || value.get<long long>() < 1) {
            fail(translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis",
                "field \"version\" must be a whole number from 1, the version of the analysis file")));
        }
        if (value.get<long long>() > kAnalysisFileVersion) {
            fail(translated(
                QT_TRANSLATE_NOOP(
                    "tavimo::analysis",
                    "the analysis file has version %1, newer than this program reads (up to %2); use a newer tavimo"),
                {value.dump(), std::to_string(kAnalysisFileVersion)}));
        }
        // The narrowing loses nothing, because the two tests above leave a number from 1 to
        // kAnalysisFileVersion.
        return static_cast<int>(value.get<long long>());
    }

    std::variant<JudgementPairs, JudgementMatrix, JudgementGroup>
    readJudgements(const Json& value, const std::vector<AnalysisCriterion>& criteria) const
    {
        requireObject(value, "judgements",
                      translated(QT_TRANSLATE_NOOP("tavimo::analysis", "either \"pairs\", \"matrix\" or \"group\"")));
        refuseUnknownFields(value, "judgements", {"pairs", "matrix", "group"});
        if (value.contains("group")) {
            // The names were checked above, so with "group" present any second field can only be
            // "pairs" or "matrix". Refusing it avoids having to choose which of the two sets of
            // judgements counts.
            if (value.size() > 1) {
                fail(translated(QT_TRANSLATE_NOOP(
                    "tavimo::analysis",
                    "\"judgements\" holds \"group\" beside \"pairs\" or \"matrix\"; give every person's judgements inside \"group\"")));
            }
            return readGroup(value.at("group"), criteria);
        }
        auto judgements = readOnePersonsJudgements(value, "judgements", criteria);
        // A variant of two types does not convert to one of three by itself, so the held value is
        // taken out and moved into the wider one.
        if (auto* pairs = std::get_if<JudgementPairs>(&judgements)) {
            return std::move(*pairs);
        }
        return std::get<JudgementMatrix>(std::move(judgements));
    }

    // "pairs" or "matrix" of the object at field.
    std::variant<JudgementPairs, JudgementMatrix>
    readOnePersonsJudgements(const Json& value, const std::string& field,
                             const std::vector<AnalysisCriterion>& criteria) const
    {
        const bool hasPairs = value.contains("pairs");
        const bool hasMatrix = value.contains("matrix");
        if (hasPairs && hasMatrix) {
            fail(translated(
                QT_TRANSLATE_NOOP("tavimo::analysis", "%1 holds both \"pairs\" and \"matrix\"; keep one of them"),
                {inQuotes(field)}));
        }
        if (!hasPairs && !hasMatrix) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field %1 (or %2)"),
                            {inQuotes(child(field, "pairs")), inQuotes(child(field, "matrix"))}));
        }
        if (hasPairs) {
            return readPairs(value.at("pairs"), child(field, "pairs"), criteria);
        }
        // Pairs need the criteria themselves, as they refer to them by name. A matrix goes by
        // position, row i and column i being the criterion i of the list, so it needs only their
        // number.
        return readMatrix(value.at("matrix"), child(field, "matrix"), criteria.size());
    }

    // Reads the people in the order of the list. One person is enough for a group, but an empty
    // list is refused. Each person's judgements follow the same rules as those of an analysis by
    // one person.
    JudgementGroup readGroup(const Json& value, const std::vector<AnalysisCriterion>& criteria) const
    {
        const std::string holding = translated(QT_TRANSLATE_NOOP(
            "tavimo::analysis",
            "people, each an object with \"name\", optionally \"weight\", and \"pairs\" or \"matrix\""));
        const auto& list = requireArray(value, "judgements.group", holding);
        if (list.empty()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"judgements.group\" is empty; give one or more %1"),
                            {holding}));
        }
        JudgementGroup group;
        // Keyed by the comparison form of the name, with the field of its first holder, so that a
        // repeated name can be reported with both places.
        std::map<std::string, std::string> fieldOfName;
        for (std::size_t k = 0; k < list.size(); ++k) {
            PersonJudgement person;
            person.field = element("judgements.group", k);
            requireObject(list[k], person.field,
                          translated(QT_TRANSLATE_NOOP(
                              "tavimo::analysis", "\"name\", optionally \"weight\", and \"pairs\" or \"matrix\"")));
            refuseUnknownFields(list[k], person.field, {"name", "weight", "pairs", "matrix"});
            person.name = requireText(
                required(list[k], person.field, "name"), child(person.field, "name"),
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the person's name, as the report shows it")));
            if (person.name.find_first_of("\t\r\n") != std::string::npos) {
                fail(translated(
                    QT_TRANSLATE_NOOP(
                        "tavimo::analysis",
                        "field %1 holds a tab or a line break; the report cannot hold it, rename the person"),
                    {inQuotes(child(person.field, "name"))}));
            }
            // Compared as descriptors are: "Ann " and "Ann", or a name typed with a combining
            // accent and one without, are one person.
            const auto [earlier, isNew] = fieldOfName.emplace(descriptorKey(person.name), person.field);
            if (!isNew) {
                fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "%1 and %2 have the same name %3; give each person their own"),
                                {earlier->second, person.field, inQuotes(person.name)}));
            }
            if (list[k].contains("weight")) {
                const Json& weight = list[k].at("weight");
                // The type test stands first, since get<double>() throws on anything but a number.
                // Zero is refused along with negative weights: leaving a person out is done by
                // removing the entry. An absent weight keeps the default of PersonJudgement.
                if (!weight.is_number() || !std::isfinite(weight.get<double>()) || !(weight.get<double>() > 0)) {
                    fail(translated(
                        QT_TRANSLATE_NOOP(
                            "tavimo::analysis",
                            "%1: %2 is not a positive number; a person's weight says how much their judgements count"),
                        {child(person.field, "weight"), weight.dump()}));
                }
                person.weight = weight.get<double>();
            }
            // The person's field is passed as the parent, so a fault deep inside still says whose
            // it is, as in "judgements.group[1].pairs[0].value".
            person.judgements = readOnePersonsJudgements(list[k], person.field, criteria);
            group.push_back(std::move(person));
        }
        return group;
    }

    // Turns each entry into two criterion indices and a number. Whether every pair of criteria has
    // been judged is not asked here, so a short list, even an empty one, passes.
    JudgementPairs readPairs(const Json& value, const std::string& pairsField,
                             const std::vector<AnalysisCriterion>& criteria) const
    {
        const auto& list = requireArray(
            value, pairsField,
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "objects with \"row\", \"col\" and \"value\"")));
        JudgementPairs pairs;
        // Maps each judged pair, smaller index first, to the field that judged it.
        std::map<std::pair<std::size_t, std::size_t>, std::string> fieldOfPair;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const auto field = element(pairsField, k);
            requireObject(list[k], field,
                          translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"row\", \"col\" and \"value\"")));
            refuseUnknownFields(list[k], field, {"row", "col", "value"});

            PairJudgement pair;
            pair.field = field;
            // Row and column keep the direction in which they were written; only the key used to
            // find duplicates is put in order.
            pair.row = criterionNamed(required(list[k], field, "row"), child(field, "row"), criteria);
            pair.col = criterionNamed(required(list[k], field, "col"), child(field, "col"), criteria);
            if (pair.row == pair.col) {
                fail(translated(
                    QT_TRANSLATE_NOOP(
                        "tavimo::analysis",
                        "%1 judges %2 against itself; a criterion always weighs 1 against itself, judge two different criteria"),
                    {field, inQuotes(criteria[pair.row].descriptor)}));
            }
            // Step 2 lets a later entry overwrite an earlier one; in a file two values for
            // one pair are a contradiction that only the analyst can settle.
            const auto key = std::minmax(pair.row, pair.col);
            // With the smaller index first, an entry for (2, 0) and one for (0, 2) share the key
            // (0, 2) and clash, although their values would be reciprocal. std::minmax returns
            // references to pair.row and pair.col: the map copies the numbers, but key itself must
            // not be used once pair has been moved.
            const auto [earlier, isNew] = fieldOfPair.emplace(key, field);
            if (!isNew) {
                fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis", "%1 and %2 both judge the pair (%3, %4); keep one of them"),
                    {earlier->second, field, criteria[key.first].descriptor, criteria[key.second].descriptor}));
            }
            pair.value = readJudgementValue(required(list[k], field, "value"), child(field, "value"));
            pairs.push_back(std::move(pair));
        }
        return pairs;
    }

    // Accepts a matrix with fewer rows, or rows with fewer cells, than there are criteria, but
    // never more. Each cell is taken as it is written: a judgement at [i][j] does not fill in its
    // reciprocal at [j][i].
    JudgementMatrix readMatrix(const Json& value, const std::string& matrixField, std::size_t n) const
    {
        const std::string holding = translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 rows, one per criterion"),
                                               {std::to_string(n)});
        const auto& rows = requireArray(value, matrixField, holding);
        if (rows.size() > n) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 has %2 rows; it needs %3"),
                            {inQuotes(matrixField), std::to_string(rows.size()), holding}));
        }
        // Made at full size with all cells unset, so short input leaves the rest marked as not
        // present. With three criteria and two rows given, the third row exists and is empty, and
        // code that indexes n by n stays within bounds.
        JudgementMatrix matrix(n, std::vector<MatrixJudgement>(n));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto rowField = element(matrixField, i);
            const auto& cells = requireArray(
                rows[i], rowField,
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 values, one per criterion"), {std::to_string(n)}));
            if (cells.size() > n) {
                fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis", "%1 has %2 values; it needs %3, one per criterion"),
                    {inQuotes(rowField), std::to_string(cells.size()), std::to_string(n)}));
            }
            for (std::size_t j = 0; j < cells.size(); ++j) {
                const auto& cell = cells[j];
                // Left empty, as an unset cell of the grid: reported as missing later, in
                // the grid's own order.
                if (cell.is_null() || (cell.is_string() && cell.get_ref<const std::string&>().empty())) {
                    continue;
                }
                const auto field = element(rowField, j);
                MatrixJudgement& judgement = matrix[i][j];
                // Set only for a cell that holds something. The value and the text of a cell that
                // was skipped above say nothing, so readers of the matrix must test this flag
                // first.
                judgement.present = true;
                judgement.value = readJudgementValue(cell, field);
                // A number is written as the grid would show it; a text (a fraction above
                // all) as the analyst wrote it, which reads back to the same value.
                judgement.text = cell.is_string() ? withoutBlanks(cell.get<std::string>())
                                                  : shortestText(judgement.value);
                // A diagonal cell may be left empty or hold exactly 1. Any other value would
                // contradict the meaning of the comparison, so it is refused and not replaced.
                if (i == j && judgement.value != 1) {
                    fail(translated(
                        QT_TRANSLATE_NOOP("tavimo::analysis", "%1 is %2; a criterion compared with itself is always 1"),
                        {field, cell.dump()}));
                }
                // The matrix is used as written, so a value off the scale would reach the
                // eigenvector unchanged (and give negative weights).
                if (!isOnSaatyScale(judgement.value)) {
                    fail(translated(
                        QT_TRANSLATE_NOOP(
                            "tavimo::analysis",
                            "%1: %2 is off Saaty's scale; a judgement lies from 1/9 to 9 (write a reciprocal such as \"1/9\" or 0.11)"),
                        {field, cell.dump()}));
                }
            }
        }
        return matrix;
    }

    // Only the raster is required. The paths come through readOutputPath and the rest goes into
    // outputs.format, which describes how the result is stored.
    AnalysisOutputs readOutputs(const Json& value) const
    {
        requireObject(
            value, "output",
            translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis",
                "\"raster\" and optionally \"report\", \"quicklook\", \"options\", \"cog\" and \"overviews\"")));
        refuseUnknownFields(value, "output", {"raster", "report", "quicklook", "options", "cog", "overviews"});
        AnalysisOutputs outputs;
        outputs.raster = readOutputPath(
            required(value, "output", "raster"), "output.raster",
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the result GeoTIFF")));
        // The name is checked as the analyst wrote it, and the problem found is put after the
        // field's name in the message.
        if (const auto problem = geoTiffNameProblem(outputs.raster.text)) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1: %2"),
                            {inQuotes("output.raster"), *problem}));
        }
        if (value.contains("report")) {
            outputs.report = readOutputPath(
                value.at("report"), "output.report",
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the report")));
        }
        if (value.contains("quicklook")) {
            outputs.quicklook = readOutputPath(
                value.at("quicklook"), "output.quicklook",
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the quicklook PNG")));
        }
        if (value.contains("options")) {
            const auto& options = requireArray(
                value.at("options"), "output.options",
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "GDAL creation options such as \"COMPRESS=ZSTD\"")));
            // The options are kept in their order and each only has to be a text that is not
            // empty. Whether GDAL knows an option is not decided here.
            for (std::size_t i = 0; i < options.size(); ++i) {
                outputs.format.creationOptions.push_back(requireText(
                    options[i], element("output.options", i),
                    translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a creation option such as COMPRESS=ZSTD"))));
            }
        }
        // The two flags have different defaults when left out: no cloud-optimised file, but
        // overviews built.
        outputs.format.cloudOptimised = readFlag(
            value, "cog", translated(QT_TRANSLATE_NOOP("tavimo::analysis", "write a cloud-optimised GeoTIFF")), false);
        outputs.format.overviews = readFlag(
            value, "overviews", translated(QT_TRANSLATE_NOOP("tavimo::analysis", "build internal overviews")), true);
        return outputs;
    }

    // A shorter form for the flags of "output", with that parent filled in for the message.
    bool readFlag(const Json& object, const char* name, const std::string& meaning, bool otherwise) const
    {
        return readFlag(object, "output", name, meaning, otherwise);
    }

    bool readFlag(const Json& object, const std::string& parent, const char* name, const std::string& meaning,
                  bool otherwise) const
    {
        const auto found = object.find(name);
        // Only an absent field takes the default. A field that is present must be a JSON true or
        // false, so null, 1 and "true" are all refused.
        if (found == object.end()) {
            return otherwise;
        }
        if (!found->is_boolean()) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 must be true or false (%2)"),
                            {inQuotes(child(parent, name)), meaning}));
        }
        return found->get<bool>();
    }

    // A whole number within [lowest, highest].
    std::int64_t readWholeNumber(const Json& value, const std::string& field, std::int64_t lowest,
                                 std::int64_t highest) const
    {
        const std::string range = translated(QT_TRANSLATE_NOOP("tavimo::analysis", "a whole number from %1 to %2"),
                                             {std::to_string(lowest), std::to_string(highest)});
        // nlohmann keeps a large non-negative number as unsigned, and reading 18446744073709551615
        // as a signed one would give -1. Comparing it as unsigned first keeps such a number from
        // slipping into a range that holds the wrapped value. The cast of highest requires that it
        // is not negative.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(highest))) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; give %3"),
                            {inQuotes(field), value.dump(), range}));
        }
        const auto number = value.get<std::int64_t>();
        if (number < lowest || number > highest) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1 is %2; give %3"),
                            {inQuotes(field), value.dump(), range}));
        }
        return number;
    }

    // Adds the check of the GeoTIFF name to the rules for an output path. The three sensitivity
    // maps come through here, so they obey the same naming rule as the result raster.
    AnalysisPath readMapPath(const Json& value, const std::string& field, const std::string& meaning) const
    {
        AnalysisPath path = readOutputPath(value, field, meaning);
        if (const auto problem = geoTiffNameProblem(path.text)) {
            fail(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field %1: %2"), {inQuotes(field), *problem}));
        }
        return path;
    }

    // Reads the settings of the weight sampling and the maps to be made from it. Each field is
    // optional and keeps the default of AnalysisSensitivity when absent; how the threshold and the
    // exceedance map depend on each other is checked at the end, once both have been read.
    AnalysisSensitivity readSensitivity(const Json& value, bool groupAnalysis) const
    {
        constexpr const char* kField = "sensitivity";
        requireObject(value, kField,
                      translated(QT_TRANSLATE_NOOP(
                          "tavimo::analysis",
                          "optionally \"samples\", \"spread\", \"seed\", \"source\", \"threshold\" and \"outputs\"")));
        refuseUnknownFields(value, kField, {"samples", "spread", "seed", "source", "threshold", "outputs"});
        AnalysisSensitivity sensitivity;
        if (value.contains("samples")) {
            // The upper limit of 100000 fits an int, so the cast cannot change the number.
            sensitivity.samples = static_cast<int>(
                readWholeNumber(value.at("samples"), "sensitivity.samples", 2, 100000));
        }
        if (value.contains("spread")) {
            sensitivity.spread = static_cast<int>(readWholeNumber(value.at("spread"), "sensitivity.spread", 0, 16));
        }
        if (value.contains("seed")) {
            // The lower limit of 0 makes the cast to unsigned exact. kLargestSeed has to fit a
            // signed 64-bit number, because the range is checked in that type.
            sensitivity.seed = static_cast<std::uint64_t>(
                readWholeNumber(value.at("seed"), "sensitivity.seed", 0, static_cast<std::int64_t>(kLargestSeed)));
        }
        if (value.contains("source")) {
            const std::string source = requireText(
                value.at("source"), "sensitivity.source",
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "\"judgements\" or \"group\"")));
            // Asked before the check of the word itself, because "group" is a right word in the
            // wrong place and deserves a message that says so.
            if (source == "group" && !groupAnalysis) {
                fail(translated(QT_TRANSLATE_NOOP(
                    "tavimo::analysis",
                    "field \"sensitivity.source\" is \"group\", but this analysis has one set of judgements, not the judgements of a group; leave the field out or write \"judgements\"")));
            }
            if (source != "judgements" && source != "group") {
                fail(translated(
                    QT_TRANSLATE_NOOP("tavimo::analysis",
                                      "field \"sensitivity.source\" is %1; write \"judgements\" or \"group\""),
                    {inQuotes(source)}));
            }
            sensitivity.fromGroup = source == "group";
        }
        if (value.contains("threshold")) {
            const Json& threshold = value.at("threshold");
            if (!threshold.is_number() || !std::isfinite(threshold.get<double>())) {
                fail(translated(QT_TRANSLATE_NOOP(
                    "tavimo::analysis",
                    "field \"sensitivity.threshold\" must be a number (the result value to exceed)")));
            }
            sensitivity.threshold = threshold.get<double>();
        }
        if (value.contains("outputs")) {
            const Json& outputs = value.at("outputs");
            const std::string field = "sensitivity.outputs";
            requireObject(outputs, field,
                          translated(QT_TRANSLATE_NOOP(
                              "tavimo::analysis", "one or more of \"deviation\", \"sensitivity\" and \"exceedance\"")));
            refuseUnknownFields(outputs, field, {"deviation", "sensitivity", "exceedance"});
            // Each map is wanted only if its path is given. An empty "outputs" object is accepted
            // and asks for none.
            if (outputs.contains("deviation")) {
                sensitivity.deviation = readMapPath(
                    outputs.at("deviation"), field + ".deviation",
                    translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                 "the path of the uncertainty (standard deviation) GeoTIFF")));
            }
            if (outputs.contains("sensitivity")) {
                sensitivity.sensitivity = readMapPath(
                    outputs.at("sensitivity"), field + ".sensitivity",
                    translated(
                        QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the most sensitive criterion's GeoTIFF")));
            }
            if (outputs.contains("exceedance")) {
                sensitivity.exceedance = readMapPath(
                    outputs.at("exceedance"), field + ".exceedance",
                    translated(QT_TRANSLATE_NOOP("tavimo::analysis", "the path of the exceedance GeoTIFF")));
            }
        }
        // This check and the next together make the threshold and the exceedance map come as a
        // pair: past them, either both are set or neither is. They must stay below the reading of
        // both fields.
        if (sensitivity.exceedance && !sensitivity.threshold) {
            fail(translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis",
                "field \"sensitivity.outputs.exceedance\" needs a \"sensitivity.threshold\": the result value whose exceedance it maps")));
        }
        if (sensitivity.threshold && !sensitivity.exceedance) {
            fail(translated(QT_TRANSLATE_NOOP(
                "tavimo::analysis",
                "field \"sensitivity.threshold\" is given but no \"sensitivity.outputs.exceedance\" to map it in; add that output or leave the threshold out")));
        }
        return sensitivity;
    }

    // Put in front of messages and copied into the Analysis. For a part parsed on its own it is
    // the caller's label.
    std::string m_fileName;
    // Where relative paths start. It is used as given, so a caller who wants absolute results must
    // pass an absolute folder.
    std::filesystem::path m_baseFolder;
};

} // namespace

Analysis parseAnalysis(const std::string& text, const std::string& fileName, const std::filesystem::path& baseFolder)
{
    // Declared outside the try block because the reader works on references into it until the
    // Analysis is complete.
    Json document;
    try {
        document = input::parseStrictJson(text);
    } catch (const input::RepeatedKeyError& error) {
        // A repeated key is reported with its own text and not as invalid JSON: the syntax is
        // right, but two values for one field leave open which is meant.
        throw AnalysisError(fileName + ": " + error.what(), error.what());
    } catch (const input::JsonError& error) {
        throw AnalysisError(
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 is not valid JSON: %2"), {fileName, error.what()}),
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "it is not valid JSON: %1"), {error.what()}));
    }
    return AnalysisReader(fileName, baseFolder).read(document);
}

namespace {

// A part of an analysis that a front end holds on its own, label naming it.
Json partOfAnalysis(const std::string& text, const std::string& label)
{
    try {
        return input::parseStrictJson(text);
    } catch (const input::JsonError& error) {
        throw AnalysisError(
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1 is not valid JSON: %2"), {label, error.what()}),
            translated(QT_TRANSLATE_NOOP("tavimo::analysis", "it is not valid JSON: %1"), {error.what()}));
    }
}

} // namespace

CriterionScoring parseStandardise(const std::string& text, const std::string& field, const std::string& label)
{
    // The base folder is empty because a scoring holds numbers and words but no paths. The label
    // takes the place of the file's name, and field is the name under which faults are reported,
    // so a caller can have them read as in a whole file.
    return AnalysisReader(label, {}).readStandardise(partOfAnalysis(text, label), field);
}

AnalysisCriterion parseCriterionFields(const std::string& text, const std::string& label,
                                       const std::filesystem::path& baseFolder)
{
    // Needs the folder, unlike parseStandardise, since the criterion's source is a path and may be
    // relative.
    return AnalysisReader(label, baseFolder).readCriterionFields(partOfAnalysis(text, label));
}

Analysis readAnalysisFile(const std::string& fileName)
{
    std::string text;
    try {
        text = input::readTextFile(fileName);
    } catch (const input::TextFileError& error) {
        // Failing to open and failing to read get different sentences. The second argument is the
        // bare reason, for a caller that names the file itself.
        throw AnalysisError(
            translated(error.openFailed()
                           ? QT_TRANSLATE_NOOP("tavimo::analysis", "Cannot open the analysis file %1: %2")
                           : QT_TRANSLATE_NOOP("tavimo::analysis", "Cannot read the analysis file %1: %2"),
                       {inQuotes(fileName), error.what()}),
            error.what());
    }
    // Relative paths in an analysis count from the folder of the file, not from where the program
    // was started. Made absolute here, "data/run.json" opened from /home/study gives
    // /home/study/data, and the paths stay right even if the working directory changes later.
    const auto folder = std::filesystem::absolute(std::filesystem::path(fileName)).parent_path();
    // The echoed name is for messages only; the file was opened above under the name as given.
    return parseAnalysis(text, input::echoed(fileName), folder);
}

std::string descriptorKey(const std::string& descriptor)
{
    // Gives the form used to compare names, while the text shown stays as written. Blanks are cut
    // at the ends only, and composing to NFC makes an accented letter typed as one character equal
    // to the same letter with a combining accent. Case is kept, so "Slope" and "slope" are two
    // names.
    return QString::fromStdString(descriptor).trimmed().normalized(QString::NormalizationForm_C).toStdString();
}

// The value comes from the build, which must define the macro as a string literal for this line to
// compile.
const char* const kAnalysisSchemaLocation = TAVIMO_ANALYSIS_SCHEMA;

std::vector<std::string> descriptorsOf(const Analysis& analysis)
{
    // Same order as the criteria, so an index into this list is also an index into the weights and
    // the rows of the matrix.
    std::vector<std::string> descriptors;
    for (const auto& criterion : analysis.criteria) {
        descriptors.push_back(criterion.descriptor);
    }
    return descriptors;
}

} // namespace tavimo::analysis
